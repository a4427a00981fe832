#pragma once
// Procedures that the report procedures share while they draw.
#include <QDate>
#include <QString>

class ReportTarget;

// The page footer: a rule from (x, y) of the given width, today's date under its
// start and "KAVRO Miora" at x + gap. Leaves font size 9 and line width 4.
void SubDrawFOT(ReportTarget& target, qint32 x, qint32 y, qint32 width, qint32 gap);
// The same with a given date (tests).
void SubDrawFOT(ReportTarget& target, qint32 x, qint32 y, qint32 width, qint32 gap, const QDate& today);

// The no-data warning of a report: its procedure name, then "該当ﾃﾞｰﾀがありません。 ".
void SubNotFound(const QString& name);

// The record label of a record line: the record name fitted to 6 bytes (CP932; a
// longer name is cut, a double-byte character cut in half becomes a blank), then
// the suffix, the whole padded with blanks to 10 bytes.
QString funRecordLabel(const QString& recordName, const QString& suffix);

// The date as the reports print it (yyyy/mm/dd).
QString reportDateText(const QDate& date);
