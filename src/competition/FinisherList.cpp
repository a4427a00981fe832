/*
 * Builds the finisher list of a source round from one query and returns it in goal order, ready
 * for the seeding plans. The stroke of the event decides, through mt1100, whether names come from
 * the swimmer or the team master. The public function traps what the read throws, so callers see
 * either a list, which may be empty, or nullopt.
 */
#include "competition/FinisherList.h"

#include <QVariantList>

#include <exception>

#include "common/MsgBox.h"
#include "competition/HeatColumns.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"

namespace {

const QString kSource = QStringLiteral("[funEntryListUp:");

// The time column: empty for no time, else the goal with "#" read as "0".
QString listedTime(const QString& goal) { return shownTime(goal).trimmed(); }

std::optional<std::vector<FinisherRow>> read(const FinisherQuery& query) {
    Recordset programme = gdbMain.OpenRecordset(QStringLiteral("SELECT 種目 FROM プログラム WHERE UID = ?"),
                                                {query.sourceUid}, dbOpenForwardOnly);
    if (programme.Eof()) {
        MsgBox(kSource + QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙにﾚｺｰﾄﾞがありません。何らかの理由によりなくなりました。"), vbCritical);
        return std::nullopt;
    }
    const QString stroke = programme.value(QStringLiteral("種目")).toString();
    // Trailing blanks are cut on both sides so that padded and unpadded stroke names match.
    Recordset kind = gdbMain.OpenRecordset(QStringLiteral("SELECT iTable FROM mt1100 WHERE RTRIM(sKind) = RTRIM(?)"),
                                           {stroke}, dbOpenForwardOnly);
    if (kind.Eof()) {
        MsgBox(kSource + QStringLiteral("種目ﾃｰﾌﾞﾙにﾚｺｰﾄﾞがありません。何らかの理由によりなくなりました。"), vbCritical);
        return std::nullopt;
    }
    const bool relay = kind.value(QStringLiteral("iTable")).toInt() == 2;
    const QString master = relay ? QStringLiteral("チームマスター") : QStringLiteral("選手マスター");
    // The columns the list shows and the seedings use, and no others.
    QString sql = QStringLiteral("SELECT 記録マスター.選手番号, 記録マスター.ゴール, 記録マスター.クラス番号,"
                                 " 記録マスター.第１泳者, 記録マスター.第２泳者, 記録マスター.第３泳者, 記録マスター.第４泳者,"
                                 " %1.%2 AS 名称, クラス.クラス名称"
                                 " FROM (記録マスター LEFT JOIN %1 ON 記録マスター.選手番号 = %1.%3)"
                                 " LEFT JOIN クラス ON 記録マスター.クラス番号 = クラス.番号"
                                 " WHERE COALESCE(記録マスター.事由入力ステータス, 0) = 0 AND 記録マスター.UID = ?"
                                 " AND COALESCE(記録マスター.選手番号, 0) <> 0"
                                 " AND TRIM(COALESCE(記録マスター.ゴール, '')) <> ''")
                      .arg(master, relay ? QStringLiteral("チーム名") : QStringLiteral("氏名"),
                           relay ? QStringLiteral("チーム番号") : QStringLiteral("選手番号"));
    // Values must follow the order of the placeholders: the UID first, then the sex if that
    // condition is added.
    QVariantList params{query.sourceUid};
    if (query.sexSplit && query.targetSex != 3) {
        // The sex is that of the joined master row. A result without a master row has none and
        // drops out here, whereas without this filter it stays in the list with an empty name.
        sql += QStringLiteral(" AND %1.性別 = ?").arg(master);
        params << query.targetSex;
    }
    // Goals are compared as text; equal goals fall back to heat and lane, which keeps the order of
    // ties repeatable.
    sql += QStringLiteral(" ORDER BY 記録マスター.ゴール, 記録マスター.組, 記録マスター.水路");
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    // The columns by their place in the query.
    enum { kNumber, kGoal, kClass, kFirstLeg, kName = kFirstLeg + 4, kClassName };
    std::vector<FinisherRow> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The places in the enum must move with the SELECT list: the legs are 3 to 6, the name 7,
        // the class name 8.
        const QVariantList v = rs.rowValues();
        const QVariant& classNo = v.at(kClass);
        // With class 3 asked for, a row of class 4 is skipped, but a row whose class is null is
        // kept.
        if (query.classUse && query.classNo != 0 && !classNo.isNull() && classNo.toInt() != query.classNo) continue;
        FinisherRow row;
        row.number = v.at(kNumber).toInt();
        row.name = v.at(kName).toString().trimmed();
        row.time = listedTime(v.at(kGoal).toString());
        // Class 2 named B becomes "2:B"; a null class becomes "0:" with no name.
        if (query.classUse) row.classText = QString::number(classNo.toInt()) + u':' + v.at(kClassName).toString().trimmed();
        if (relay) {
            QStringList legs;
            // A null leg becomes 0, so the text has four parts, such as "12:34:0:0", which is the
            // form legsOf in the seeding splits again.
            for (int leg = 0; leg < 4; ++leg) legs << QString::number(v.at(kFirstLeg + leg).toInt());
            row.legs = legs.join(u':');
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::optional<std::vector<FinisherRow>> funEntryListUp(const FinisherQuery& query) {
    // No source round chosen is not an error, so nullopt comes back without a message.
    if (query.sourceUid == 0) return std::nullopt;
    try {
        return read(query);
    } catch (const DbError& e) {
        MsgBox(kSource + QString::number(e.number()) + QStringLiteral("]") + e.description(), vbCritical);
    } catch (const std::exception& e) {
        MsgBox(kSource + QStringLiteral("5]") + QString::fromUtf8(e.what()), vbCritical);
    }
    return std::nullopt;
}
