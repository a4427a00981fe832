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

// A value right-aligned in a number of character places, as the format "@@@@" (4)
// or "@@@@@" (5) prints it: blanks in front; a longer text is printed whole.
QString funFormatAt(const QString& text, int places);

// The date as the reports print it (yyyy/mm/dd).
QString reportDateText(const QDate& date);
// The date in words, as the reports print a day: "2026年5月3日".
QString reportLongDateText(const QDate& date);
// A stored day text ("2026/05/03", also "2026/5/3") as a date; an invalid date for any
// other text.

// A number as the print statement writes it: a blank in front of one that is not
// negative (the sign place), then its shortest decimal form in single precision, without
// a zero before the decimal point: " 10", " 12.5", " .5", " 0", "-.5".
QString printedNumber(double value);
