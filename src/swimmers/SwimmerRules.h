#pragma once
// Rules every writer and reader of the swimmers keeps: the meet's reference date
// for ages, the main affiliation slot, and the forms of a few stored values.
#include <QDate>
#include <QString>
#include <QVariantList>

// The date ages are counted at: 基準日 when it is a date, else 始期間 when it is a
// date, else today. Dates are read "yyyy/mm/dd" (also "yyyy/m/d").
QDate swimmerReferenceDate(const QString& kijun, const QString& start, const QDate& today);

// A text as a date of the "yyyy/mm/dd" form (also "yyyy/m/d"); invalid otherwise.
QDate swimmerDateOf(const QString& text);

// The age column's text: the completed years at the reference date, or an empty
// text when the birth date is blank or not a date.
QString swimmerAgeText(const QString& birth, const QDate& referenceDate);

// The affiliation slot (1-3) a swimmer's 主所属 names: 1-3 themselves, 4 the slot
// of 大会設定.選手使用所属 (useSlot); 0 when no slot results.
int mainAffiliationSlot(int mainSlot, int useSlot);

// An SQL expression (with bound values appended to params) for the main
// affiliation's column of 選手マスター: base "所属名称" gives the name,
// suffix "カナ" the reading. Null when no slot results.
QString mainAffiliationSql(int useSlot, const QString& suffix, QVariantList& params);
