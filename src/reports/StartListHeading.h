#pragma once
// The top of a start-list page, shared by the ordinary and the para-swimming layout:
// meet lines, page number, title, the event line, the previous round, the class and the
// two record lines.
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

class ReportTarget;
struct GameSetting;

namespace startlist {

struct Event;

// The two record lines of an event (upper and lower), as the heading prints them.
struct RecordLines {
    QString upper;
    QString lower;
};
RecordLines eventRecordLines(const GameSetting& gs, const Event& e);

// The event number a page shows for its event: the print number when the meet prints
// those, else the event number (Null as it stands). Nothing (no number and no caption
// for it) for an event without a print number (Null or 0, as a swim-off has) when the
// meet prints those.
std::optional<QVariant> shownEventNumber(const GameSetting& gs, const QVariant& printNo, const QVariant& eventNo);

// "競技№：" and the event number right-aligned in 4, as shownEventNumber; nothing at
// all for an event without a number to show.
QString eventNumberText(const GameSetting& gs, const Event& e);
QString eventNumberText(const GameSetting& gs, const QVariant& printNo, const QVariant& eventNo);

// A record line of a page heading for a record-line setting of the meet: "(ｸﾗｽ)" for a
// class record (1-99), else five blanks, then the record's label and time (nothing of
// them for the setting 0 or a record not stored). Database errors reach the caller.
QString recordLineText(qint16 code, qint16 classNo, qint16 sex, const QString& stroke, const QString& distance);

// The meet lines of a page (when the meet prints its names) and the page number, in the
// report font at 9 points, not bold; venue is the third meet line.
void drawMeetLines(ReportTarget& t, const GameSetting& gs, const QString& venue, qint32 page);

// Draws the heading under the title (the start list's unless another is given); the
// record lines in recordSize points. Leaves the font at that size.
void drawEventHeading(ReportTarget& t, const GameSetting& gs, const Event& e, const RecordLines& records,
                      qint32 page, double recordSize, const QString& title = QStringLiteral("スタートリスト"));

}  // namespace startlist
