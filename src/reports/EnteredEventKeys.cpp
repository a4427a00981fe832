/*
 * Collects the distinct event keys of the individual entries and of the relay teams through two
 * pairs of saved queries. In each pair the first query reduces a table to its distinct keys, and
 * the second reads from the first and adds the sort codes. funOpenEntryKeyLists rebuilds all four
 * before it reads the two final ones, so the class setting of the call always applies.
 */
#include "reports/EnteredEventKeys.h"

#include <array>

#include "platform/db/DbError.h"
#include "platform/db/DbLayer.h"

namespace participants {

namespace {

const std::array<QString, 4> kNames = {QStringLiteral("New1"), QStringLiteral("New2"), QStringLiteral("New3"),
                                       QStringLiteral("New4")};

// The distinct keys of a table, and the same with the sort codes of stroke and distance.
QString distinctKeys(const QString& table, bool useClasses) {
    // DISTINCT works on the trimmed stroke, so strokes that differ only in outer blanks merge,
    // while distances that differ in blanks stay apart. The class part is filled in separately
    // because arg with two texts does not search inserted text for further markers.
    return QStringLiteral("SELECT DISTINCT %1.性別, TRIM(%1.種目) AS 種目, %1.距離%2 FROM %1")
        .arg(table, useClasses ? QStringLiteral(", %1.クラス番号").arg(table) : QString());
}

QString keysWithCodes(const QString& source, bool useClasses) {
    return QStringLiteral(
               "SELECT %1.性別, %1.種目, %1.距離%2, mt1100.iSort AS 種目順, mt1200.iSort AS 距離順"
               " FROM (%1 LEFT JOIN mt1100 ON %1.種目 = mt1100.sKind) LEFT JOIN mt1200 ON %1.距離 = mt1200.sDis")
        .arg(source, useClasses ? QStringLiteral(", %1.クラス番号").arg(source) : QString());
}

std::vector<EnteredKey> readKeys(const QString& query, bool useClasses) {
    std::vector<EnteredKey> keys;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM %1 ORDER BY 性別, 種目順, 距離順%2")
            .arg(query, useClasses ? QStringLiteral(", クラス番号") : QString()),
        dbOpenSnapshot, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext())
        keys.push_back({rs.value(QStringLiteral("性別")), rs.value(QStringLiteral("種目")),
                        rs.value(QStringLiteral("距離")),
                        useClasses ? rs.value(QStringLiteral("クラス番号")) : QVariant()});
    return keys;
}

}  // namespace

QString entryKeyQueryText(int index, bool useClasses) {
    switch (index) {
    case 0: return distinctKeys(QStringLiteral("エントリー"), useClasses);
    case 1: return keysWithCodes(kNames[0], useClasses);
    case 2: return distinctKeys(QStringLiteral("チームマスター"), useClasses);
    case 3: return keysWithCodes(kNames[2], useClasses);
    default: return {};
    }
}

EnteredKeyLists funOpenEntryKeyLists(bool useClasses) {
    // Leftover definitions are removed first, since they may carry the other class setting.
    for (const QString& name : kNames) {
        try {
            gdbMain.DeleteQueryDef(name);
        } catch (const DbError&) {
            // A query that does not exist yet is no error.
        }
    }
    // Made in index order, so that New1 exists before New2, which selects from it, and New3 before
    // New4.
    for (int i = 0; i < 4; ++i) gdbMain.CreateQueryDef(kNames[i], entryKeyQueryText(i, useClasses));
    return {readKeys(kNames[1], useClasses), readKeys(kNames[3], useClasses)};
}

}  // namespace participants
