#pragma once
// What the meet list does with meet files through the database layer: read a meet's
// name and period, open a meet as the current one, check its structure, delete it.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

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

// Files being read side by side: readers of their own start at once; results() reads
// what is left on the calling thread and waits for the others.
class MeetSummaryReading {
public:
    MeetSummaryReading(const QStringList& paths, int readers);
    ~MeetSummaryReading();
    MeetSummaryReading(const MeetSummaryReading&) = delete;
    MeetSummaryReading& operator=(const MeetSummaryReading&) = delete;

    // The summaries in the order of the paths.
    const QList<MeetSummary>& results();

private:
    void readUntilDone();

    const QStringList m_paths;
    QList<MeetSummary> m_summaries;
    std::atomic<qsizetype> m_next{0};
    std::vector<std::thread> m_readers;
};

// The meet list's files read ahead: started as soon as the program may read files (while
// the splash is up) and taken by the meet list when it is first shown, so that the list
// does not wait for its files.
class MeetListReading {
public:
    // Starts reading the meet files of the folder (blanks around it do not count).
    explicit MeetListReading(const QString& folder);

    // The summaries of files (number to path, as meetFilesIn gives them), when they are
    // the files read; nothing when the folder holds other files now, or once taken.
    std::optional<QList<MeetSummary>> take(const QMap<int, QString>& files);

private:
    const QMap<int, QString> m_files;
    MeetSummaryReading m_reading;
    bool m_taken = false;
};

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
