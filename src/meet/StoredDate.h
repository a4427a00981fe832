#pragma once
// The one reading of a date the meet keeps as text (生年月日, 基準日, 始期間, a day of the
// programme ...): the reading of a date box (platform/text/TypedDate.h), so that a text a
// box shows as a date is that date wherever it is read. The program writes "2012/04/02";
// older meets, imports and the swimmer grid, which keeps a birth date as it was typed,
// hold "2012/4/2", "2012-04-02" and "20120402" as well. Blanks around the text do not
// count.
#include <QDate>
#include <QString>

// The date the stored text holds; an invalid date for a blank text, the empty mask
// "____/__/__", a day that does not exist or any other text.
QDate storedDate(const QString& text);

// The stored date as the program writes and shows a date, "yyyy/MM/dd"; a text that holds
// no date as it is stored, without the blanks around it.
QString storedDateText(const QString& text);

// Whether two stored texts hold one date, compared as dates ("2026/8/1" and "20260801"
// are one); texts that hold no date are one when their texts are, blanks around aside.
bool sameStoredDate(const QString& a, const QString& b);
