#include "swimmers/SwimmerRules.h"

#include "common/AgesAndClasses.h"

QDate swimmerDateOf(const QString& text) {
    const QString t = text.trimmed();
    for (const char* form : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid()) return d;
    }
    return {};
}

QDate swimmerReferenceDate(const QString& kijun, const QString& start, const QDate& today) {
    if (const QDate d = swimmerDateOf(kijun); d.isValid()) return d;
    if (const QDate d = swimmerDateOf(start); d.isValid()) return d;
    return today;
}

QString swimmerAgeText(const QString& birth, const QDate& referenceDate) {
    const QDate d = swimmerDateOf(birth);
    if (!d.isValid() || !referenceDate.isValid()) return {};
    return QString::number(funCalcAge(d, referenceDate));
}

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
        params << useSlot;
    }
    return sql + QStringLiteral(" END");
}
