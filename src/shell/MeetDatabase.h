#pragma once
// What the meet list does with meet files through the database layer: read a meet's
// name and period, open a meet as the current one, check its structure, delete it.
#include <QList>
#include <QString>
#include <QStringList>

struct MeetSummary {
    // InUse: another terminal holds the file (opened exclusively, or in the middle of
    // a long write), so nothing could be read now; the meet is not damaged.
    enum State { Ok, NoSettings, Unreadable, InUse };
    State state = Unreadable;
    QString name;      // 大会名１
    QString firstDay;  // 始期間, "yyyy/mm/dd"
    QString lastDay;   // 終期間
    QString error;     // why an unreadable or busy file could not be read
};

// Opens the file on a connection of its own for a moment and reads its 大会設定 row.
MeetSummary readMeetSummary(const QString& path);
// The summaries of several files, in the order of the paths. The files are read side
// by side, each on a connection of its own, so that a folder of meets is listed in
// about the time of its slowest few files.
QList<MeetSummary> readMeetSummaries(const QStringList& paths);

// Opens the meet shared as the current meet database (gdbMain); false after the
// database layer has reported the failure.
bool openMeet(const QString& path);
// Closes the current meet database, if one is open.
void closeMeet();
// True while path is the current meet database.
bool isOpenMeet(const QString& path);
// The structure check of the current meet database: 0 when current (funDBCheck).
int checkMeet();
// What the operator is told of a check result that neither opens the meet nor offers
// the upgrade; "" for 0, 1 and 2.
QString checkMeetMessage(int result);

enum class DeleteOutcome { Deleted, InUse, Failed };
// Deletes the meet file (and its journal) after taking it exclusively; InUse when a
// terminal, this one included, has the meet open.
DeleteOutcome deleteMeet(const QString& path, QString* error);
