#pragma once
// The one reading of a date the meet keeps as text (生年月日, 基準日, 始期間 ...).
// The program writes "2012/04/02"; the swimmer grid keeps a birth date as it was
// typed, so "2012/4/2" and "2012/04/2" are stored as well; a date taken from a date
// value reads "2012-04-02". Blanks around the text do not count.
#include <QDate>
#include <QString>

// The date the stored text holds; an invalid date for a blank text, the empty mask
// "____/__/__", a day that does not exist or any other text.
QDate storedDate(const QString& text);
