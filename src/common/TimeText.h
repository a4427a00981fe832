#pragma once
// Time texts. A time is stored, shown and compared as 8 single-byte characters,
// right-aligned: " 1:23.45", "12:05.30", under one minute "   23.45", "    5.30".
// "99:99.99" means no time. The eighth character may hold a mark instead of the
// hundredths digit ("+"/"#" and "-"/"&"), which funTimeConv turns into the form each
// use needs. Lap slots and some result columns carry one blank after the time (9
// characters).
//
// Also the hundredths value of a time (0..3599999, 3600000 for a blank time, -1 for a
// text that is not a time) and the clock texts of the programme schedule.
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// The results of funTimeCheck.
enum TimeCheckResult : qint16 {
    kTimeValid = 0,    // the text was rewritten as a time text
    kTimeEmpty = 1,    // Null or blanks; unchanged
    kTimeInvalid = 2,  // not a time; unchanged
};

// Checks a time (typed, received from the timing unit or read from a file) and
// rewrites it as a time text: "1:23.45" and "123.45" become " 1:23.45", "23.4" becomes
// "   23.40". Minutes must be a whole number 0-59, seconds 0-59.99, so that every time
// it accepts has a value (funTimeValue); only without a colon do hundreds of seconds
// count as minutes ("5:100" is refused).
qint16 funTimeCheck(QString& text);
qint16 funTimeCheck(QVariant& text);

// Converts a time text of 8 or 9 characters by mode; anything from the ninth character
// on is kept. Full-width input is narrowed first. Failure gives 8 blanks (9 when the
// text has 9 or more characters): a bad mode, a character other than digits and
// ":. +-･#&", or a leading number below 1 (so every time under one second is blank).
//   1 shown:    "+"/"#" -> "0", "-"/"&" -> " ";      "99:99.99" -> blanks
//   2, 8:       blanks -> "99:99.99"
//   3 printed:  "+"/"#" -> "0", "-"/"&" -> "･";      "99:99.99" -> blanks
//   4 compared: every mark and a blank -> "0";       "99:99.99" -> blanks
//   5: " " -> "･";  6: " " -> "0";  7: unchanged;    "99:99.99" -> blanks
//   10: "#" -> "+", "&" -> "-";  11: "+" -> "#", "-" -> "&"
QString funTimeConv(int mode, QStringView text);
// funTimeConv of the 8 characters at `time`, written back in place; false (the
// characters perhaps narrowed) where funTimeConv gives blanks for a bad text or mode.
bool convertTimeInPlace(int mode, QChar* time);

// The whole number in front of the first ":" (or, without one, the first "."); 0 when
// that is not a number from -32768 to 32767.
qint16 funTimeNum(const QString& text);

// Exactly `count` bytes of the text from byte `start` (1 or more), padded with blanks.
QString funMidByte(const QString& text, int start, int count);

// True when every character is a digit or one of `allowed` (an empty `allowed` allows
// digits only); True for "".
bool funCharCheck(const QString& text, const QString& allowed);

// The clock text of a value in a unit: units 0-2 milliseconds, 3-5 hundredths, 6-8
// tenths, 9-11 seconds, 12-14 minutes; unit mod 3 gives the form (0 digits HHMMSSthm,
// 1 laid through the template, 2 the same with leading zeros blanked), and the finer
// digits are cut off. An empty template (written back) means "@@:@@:@@.@@@".
// A negative unit gives "".
QString funTimeToStr(qint32 value, int unit, QString& templ);
QString funTimeToStr(qint32 value, int unit, const QString& templ = QString());

// The value of a clock text in a unit (even units read digits, odd ones the template
// form; 0/1 milliseconds, 2/3 hundredths, 4/5 tenths, 6/7 seconds, 8/9 minutes). For
// units 2 to 9 the missing finer digits are appended to the text as zeros (written back).
qint32 funStrToTime(QString& text, int unit);
qint32 funStrToTime(const QString& text, int unit);

// Hundredths as an 11-character text H:MM:SS.hh with the leading parts blank:
// 12345 -> "    2:03.45", 0 -> "       0.00"; 11 blanks below 0 or above 3599999.
QString funTimeFormat(qint32 hundredths);

// Reads "[[h:]m:]s[.f]" into "HH:MM:SS.ff" (out; "" for a blank text) and returns 0;
// -1 when the text is not a time (out unchanged).
qint16 funTimeNormalize(const QString& text, QString& out);

// The hundredths value of a time; 3600000 for a blank text, -1 when it is not a time.
qint32 funTimeValue(const QString& text);

// The one comparison of two times, as every writer stores them (checked, with a
// trailing blank, with a mark or a blank in the place of the hundredths): the sign of
// a - b in hundredths (marks read as 0). Nothing when either is no time: blank,
// "99:99.99", or not a time.
std::optional<int> funTimeCompare(const QString& a, const QString& b);

// The one key every place rule compares: the hundredths of a final-time text with its
// marks read as 0 ("1:00.0#" ties "1:00.00"). Nothing when the text is no time: blank,
// "99:99.99", or a text funTimeConv would show as blanks. Such a result takes no place.
std::optional<qint32> resultTimeKey(const QString& goal);
