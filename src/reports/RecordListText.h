#pragma once
// What the record lists (new records, standard-record achievers, qualifying-grade
// ranking) share between their printed list and their text file: the record marks of
// a result, the first leg of a relay, the sex label of a ranking line, and how their
// text files are named and written.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class ReportTarget;

namespace recordlist {

// Draws a text at its place unless it is empty.
void textIfAny(ReportTarget& target, double x, double y, const QString& text);

// The marks of a mark column (新記録印刷マーク, 中間新記録マーク): its three 10-byte
// slots, each trimmed, from the first up to the one before the first empty slot (a mark
// behind an empty slot is neither printed nor counted). Null or blank: none.
QStringList recordMarks(const QVariant& marks);

// The first leg of a relay by the relay's distance and stroke as stored: "800m" gives
// " 200m", "400m" " 100m", "200m" "  50m", "100m" "  25m", any other five blanks;
// "メドレーリレー" gives "背泳ぎ", "リレー" "自由形", any other "".
QString firstLegDistance(const QVariant& distance);
QString firstLegStroke(const QVariant& stroke);

// The sex label in front of a qualifying grade: "男子" for 1, "女子" for 2, two
// full-width blanks for anything else, Null included.
QString gradeSexLabel(const QVariant& sex);

// A time as the record lists show it: "" for Null, blanks and "99:99.99" (no time),
// else as stored with every "#" as "0".
QString shownTime(const QVariant& time);

// A stored text cut to a byte width (CP932) and trimmed of single-byte blanks.
QString cutTrimmed(const QVariant& value, int bytes);
// The same for a field of a text file: the value made safe by the text field writer
// before it is cut, so that a comma made "，" never takes it past its width.
QString fileCutTrimmed(const QVariant& value, int bytes);

// The name of a record-list text file: the prefix, the date as yyMMdd and ".txt"
// ("NR261210.txt").
QString recordFileName(const QString& prefix, const QDate& date);

// The no-data message of a text file that has nothing to write.
void showNoFileData();

}  // namespace recordlist
