/*
 * Turns column names into SQL conditions, asks a table in one query which of them some row meets,
 * and joins the captions of the items found into one line. The answers pair with a part's items by
 * position alone, so the conditions must be given in the order of the items.
 */
#include "exchange/UncarriedData.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace uncarried {

QString isSet(const QString& column) {
    return QStringLiteral("TRIM(COALESCE(%1, '')) NOT IN ('', '99:99.99')").arg(column);
}

QString isNonZero(const QString& column) { return QStringLiteral("COALESCE(%1, 0) <> 0").arg(column); }

std::vector<bool> anyRow(Database& db, const QString& table, const QStringList& conditions) {
    QStringList columns;
    for (const QString& c : conditions) columns << QStringLiteral("MAX(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(c);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table),
                                    dbOpenSnapshot, dbReadOnly);
    std::vector<bool> found;
    // An aggregate without GROUP BY returns one row even from an empty table, with null in each
    // column; null reads as 0, hence not held.
    for (int i = 0; i < conditions.size(); ++i) found.push_back(!rs.Eof() && rs.Fields(i).Value().toInt() != 0);
    rs.Close();
    return found;
}

QString heldLine(const UncarriedPart& part, const std::vector<bool>& held) {
    QStringList items;
    for (int i = 0; i < part.items.size(); ++i)
        if (held[size_t(i)]) items << part.items[i];
    return items.isEmpty() ? QString() : part.owner + items.join(QStringLiteral("・"));
}

QString wholeLine(const UncarriedPart& part) { return part.owner + part.items.join(QStringLiteral("・")); }

QString startTimeHeld() { return isSet(QStringLiteral("時間")); }

QString pointsUsedHeld() { return isNonZero(QStringLiteral("Point")); }

}  // namespace uncarried
