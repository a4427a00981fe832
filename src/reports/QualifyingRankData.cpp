/*
 * Reads the qualifying-grade ranking into memory. readRanking puts its statement together from the
 * fixed select, an optional lowest grade and the clause from orderBy, then turns each record that
 * has a real time into a RankRow. The small text functions serve the outputs: gradeText also
 * builds the bound of the query, and orderLabel names the order that orderBy sorts by.
 */
#include "reports/QualifyingRankData.h"

#include <stdexcept>

#include "common/AgesAndClasses.h"
#include "common/BodyNames.h"
#include "common/FieldValue.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"

namespace qrank {

namespace {

// The swimmer a row is listed under: the swimmer of an individual event, the first
// swimmer of a relay.
const QString kRankingSql = QStringLiteral(
    "SELECT 記録マスター.競技番号, 記録マスター.資格級, 記録マスター.ゴール, 記録マスター.中間記録,"
    " 記録マスター.新記録印刷マーク, 記録マスター.中間新記録マーク,"
    " プログラム.UID AS 種目UID, プログラム.距離, プログラム.種目, プログラム.予決, クラス.クラス名称, mt1100.iTable,"
    " 泳者.選手番号 AS 泳者番号, 泳者.性別, 泳者.氏名, 泳者.主所属, 泳者.所属名称１, 泳者.所属名称２,"
    " 泳者.所属名称３, 泳者.学年, 泳者.生年月日, mt1300.sGakuR"
    " FROM 記録マスター"
    " LEFT JOIN プログラム ON 記録マスター.UID = プログラム.UID"
    " LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号"
    " LEFT JOIN mt1100 ON RTRIM(プログラム.種目) = RTRIM(mt1100.sKind)"
    " LEFT JOIN 選手マスター AS 泳者 ON 泳者.選手番号 ="
    " (CASE WHEN mt1100.iTable = 1 THEN 記録マスター.選手番号 ELSE 記録マスター.第１泳者 END)"
    " LEFT JOIN mt1300 ON RTRIM(泳者.学校) = RTRIM(mt1300.sGaku)"
    " WHERE TRIM(COALESCE(記録マスター.資格級, '')) <> '' AND 記録マスター.事由入力ステータス = 0");

// All orders share the same tail: best grade first, then event number, heat and lane. Sex and
// class go in front of it, so grades are ranked within each such group.
QString orderBy(qint16 order) {
    const QString rest = QStringLiteral(" 記録マスター.資格級 DESC, 記録マスター.競技番号, 記録マスター.組, 記録マスター.水路");
    switch (order) {
    case BySex: return QStringLiteral(" ORDER BY プログラム.性別, プログラム.クラス番号,") + rest;
    case ByClass: return QStringLiteral(" ORDER BY プログラム.クラス番号, プログラム.性別,") + rest;
    // ByEvent and any unknown value land here, just as in orderLabel, so the label and the sorting
    // agree.
    default: return QStringLiteral(" ORDER BY") + rest;
    }
}

}  // namespace

// Two blanks go in front and the last two characters are kept: 3 becomes "  3" and then " 3", 12
// becomes "  12" and then "12". A grade of three digits would lose its first one.
QString gradeText(qint16 grade) { return (QStringLiteral("  ") + QString::number(grade)).right(2) + QStringLiteral("級"); }

QString orderLabel(qint16 order) {
    switch (order) {
    case BySex: return QStringLiteral("性別順");
    case ByClass: return QStringLiteral("クラス順");
    default: return QStringLiteral("競技番号順");
    }
}

QString affiliationOf(const RankRow& row, qint16 meetSlot) {
    const int slot = funMainShozokuSlot(row.mainSlot, meetSlot);
    // Slots count from 1 and the array from 0; this check keeps the index below within its three
    // entries.
    if (slot < 1 || slot > 3) return {};
    return funFieldValue(row.affiliations[slot - 1], 2, 14).toString();
}

std::vector<RankRow> readRanking(qint16 lowestGrade, qint16 order) {
    QString sql = kRankingSql;
    QVariantList params;
    if (lowestGrade != 0) {
        // This compares texts, so the bound needs the same padded form as the stored grades.
        // Without the blank, "3級" would count as higher than "12級".
        sql += QStringLiteral(" AND 記録マスター.資格級 >= ?");
        params << gradeText(lowestGrade);
    }
    sql += orderBy(order);
    std::vector<RankRow> rows;
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        // Values are fetched by column name, so the aliases in the select, such as 種目UID and 泳者番号,
        // must match the names used below.
        const auto v = [&](const char* c) { return rs.value(QString::fromUtf8(c)); };
        // The left joins keep a result whose event or stroke has no match and give Null here. The
        // whole reading then stops, even when this result has no time and would have been skipped
        // below.
        if (v("種目UID").isNull() || v("iTable").isNull())
            throw std::runtime_error(QStringLiteral("競技番号 %1 の種目が見つかりません。")
                                         .arg(vbCStr(v("競技番号")))
                                         .toStdString());
        RankRow r;
        // Table, goal and split must be set before time() is called, since it picks the goal time
        // for table 1 and the split for anything else.
        r.table = static_cast<qint16>(v("iTable").toInt());
        r.goal = v("ゴール");
        r.split = v("中間記録");
        // Only a result with a real time is ranked.
        if (isUnsetTime(vbCStr(r.time()))) continue;
        r.grade = v("資格級");
        r.goalMarks = v("新記録印刷マーク");
        r.splitMarks = v("中間新記録マーク");
        r.distance = v("距離");
        r.stroke = v("種目");
        r.round = v("予決");
        r.className = v("クラス名称");
        // When the join found no swimmer, this and the swimmer fields below are Null. The row is
        // still kept, and users of it have to check the flag.
        r.swimmerFound = !v("泳者番号").isNull();
        r.sex = v("性別");
        r.name = v("氏名");
        r.mainSlot = v("主所属");
        r.affiliations[0] = v("所属名称１");
        r.affiliations[1] = v("所属名称２");
        r.affiliations[2] = v("所属名称３");
        r.schoolGrade = v("学年");
        r.birth = v("生年月日");
        r.schoolShort = v("sGakuR");
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace qrank
