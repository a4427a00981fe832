/*
 * Works out which of a swimmer's three affiliation slots is the main one, in C++ and as an SQL
 * CASE expression, which have to follow the same rule.
 */
#include "swimmers/SwimmerRules.h"

#include "common/AgesAndClasses.h"
#include "meet/StoredDate.h"

int mainAffiliationSlot(int mainSlot, int useSlot) {
    if (mainSlot >= 1 && mainSlot <= 3) return mainSlot;
    if (mainSlot == 4 && useSlot >= 1 && useSlot <= 3) return useSlot;
    return 0;
}

QString mainAffiliationSql(int useSlot, const QString& suffix, QVariantList& params) {
    static const QString wide[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    QString sql = QStringLiteral("CASE");
    for (int n = 1; n <= 3; ++n) {
        sql += QStringLiteral(" WHEN 選手マスター.主所属 = %1 OR (選手マスター.主所属 = 4 AND ? = %1)"
                              " THEN 選手マスター.所属名称%2%3")
                   .arg(n)
                   .arg(wide[n - 1], suffix);
        // One value for each WHEN, three in all, to be bound where the expression stands in the
        // query.
        params << useSlot;
    }
    return sql + QStringLiteral(" END");
}
