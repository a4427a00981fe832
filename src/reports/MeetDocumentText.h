#pragma once
// The words and text forms the programme list and the day timetables print for the
// stored values of an event, and the remark lines of the timetables. A value that holds
// nothing (Null) prints as nothing: it never ends a report.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace meetdoc {

// 性別 in words: "男子", "女子", "混合"; a single blank for any other value.
QString sexWord(const QVariant& code);
// The same in one character ("男", "女", "混"), as the two-side timetable prints it.
QString shortSexWord(const QVariant& code);

// The round as the timetables print it: "タイム決勝" as "ﾀｲﾑ決勝", "スイムオフ" as
// "ｽｲﾑｵﾌ" (their stored texts, trailing blanks aside); any other round as stored.
QString timetableRound(const QVariant& round);

// A number right-aligned in `places` character places ("@@@@@", "@@@@"); "" for Null.
QString numberIn(const QVariant& value, int places);

// The number column of an event: with printed numbers in use (印刷用競技番号 = 1) its
// printed number, nothing for one of 0 or less (a riri-off) or none; otherwise its event
// number. Right-aligned in five places.
QString eventNumberText(bool printedNumbers, const QVariant& printNo, const QVariant& eventNo);

// The heat count as the timetables print it: "@@@@" then "組" ("   3組"); "" for Null.
QString heatsText(const QVariant& heats);

// The meet's remark as the timetables print it: at most three lines of at most 43
// characters (counted as characters, whatever their width). Line breaks at the start of
// what is left are passed over, so empty lines never print; a longer line runs on.
QStringList timetableRemarkLines(const QString& remark);

// "第 n 日目" for the day of a meet that began on `firstDay`; "" when either is no date.
QString dayNumberText(const QString& day, const QString& firstDay);
// The day in words ("2026年5月3日"); "" when it is no date.
QString dayInWords(const QString& day);

}  // namespace meetdoc
