#pragma once
// Rules every writer and reader of the swimmers keeps: the main affiliation slot and
// the forms of a few stored values.
#include <QDate>
#include <QString>
#include <QVariantList>

#include "meet/StoredDate.h"
#include "meet/SwimmerAge.h"


// The affiliation slot (1-3) a swimmer's 主所属 names: 1-3 themselves, 4 the slot
// of 大会設定.選手使用所属 (useSlot); 0 when no slot results.
int mainAffiliationSlot(int mainSlot, int useSlot);

// An SQL expression (with bound values appended to params) for the main
// affiliation's column of 選手マスター: base "所属名称" gives the name,
// suffix "カナ" the reading. Null when no slot results.
QString mainAffiliationSql(int useSlot, const QString& suffix, QVariantList& params);
