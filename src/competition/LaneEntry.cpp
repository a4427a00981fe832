/*
 * Turns a typed number into the cells of a lane row through a chain of reads on gdbMain. The
 * swimmer's or team's own row comes first and settles name, affiliation, body, school and sex.
 * Only when it exists does the round decide where class and time come from: the entry tables for
 * 予選 and タイム決勝, earlier results for the later rounds. previousRounds and roundCondition serve both
 * the look-up and funYosenCheck, so the two agree on which earlier rounds count. With classes in
 * use, a time is sought in the event's class first and then in any class.
 */
#include "competition/LaneEntry.h"

#include "common/CodeTables.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "competition/HeatLoader.h"
#include "platform/db/DbLayer.h"

namespace {

enum class PreviousRounds { None, Preliminary, PreliminaryOrSemi };

// The round is compared whole, with full-width Ａ and Ｂ, so a text with trailing blanks or another
// spelling falls to None. funYosenCheck then answers true, and the look-up fills no time from an
// earlier round.
PreviousRounds previousRounds(const QString& round) {
    if (round == QStringLiteral("準決勝") || round == QStringLiteral("Ａ決勝") || round == QStringLiteral("Ｂ決勝"))
        return PreviousRounds::Preliminary;
    if (round == QStringLiteral("決勝") || round == QStringLiteral("スイムオフ")) return PreviousRounds::PreliminaryOrSemi;
    return PreviousRounds::None;
}

// Everything but Preliminary gets the two-round list, so callers rule out None first. The fragment
// begins with AND and names the table プログラム, so it must follow a WHERE over that table under that
// very name.
QString roundCondition(PreviousRounds rounds) {
    return rounds == PreviousRounds::Preliminary ? QStringLiteral(" AND RTRIM(プログラム.予決) = '予選'")
                                                 : QStringLiteral(" AND RTRIM(プログラム.予決) IN ('予選','準決勝')");
}

// A null number becomes 0 and a null name nothing, so a row without a class shows as "0:".
QString classCell(const QVariant& number, const QVariant& name) {
    return QString::number(number.toInt()) + u':' + vbRTrim(name.toString());
}

// Runs the query with the class condition first, then without it.
Recordset openWithClassFallback(const HeatEvent& event, const QString& sql, const QString& classCondition,
                                const QString& tail, QVariantList params) {
    // The class number is appended last, so the class condition must hold the last placeholder and
    // the tail none. When the class finds nothing, the second query may return a row of another
    // class, and callers then show that row's class.
    if (event.classUse) {
        QVariantList withClass = params;
        withClass << event.classNo;
        Recordset rs = gdbMain.OpenRecordset(sql + classCondition + tail, withClass, dbOpenSnapshot);
        if (!rs.Eof()) return rs;
    }
    return gdbMain.OpenRecordset(sql + tail, params, dbOpenSnapshot);
}

}  // namespace

QString eventClassText(int classNo) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 番号, クラス名称 FROM クラス WHERE 番号 = ?"), {classNo},
                                         dbOpenSnapshot);
    if (rs.Eof()) return QStringLiteral("(ｸﾗｽ不明)");
    return rs.Fields(0).Value().toString() + u':' + rs.Fields(1).Value().toString();
}

// Counts programme rows, not results: true means that an earlier round is on the programme, not
// that anyone has swum it. The class must match here; there is no second try without it.
bool funYosenCheck(const HeatEvent& event) {
    const PreviousRounds rounds = previousRounds(event.round);
    if (rounds == PreviousRounds::None) return true;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM プログラム WHERE 性別 = ? AND RTRIM(種目) = ? AND RTRIM(距離) = RTRIM(?)") +
                  roundCondition(rounds);
    QVariantList params = {event.sex, event.stroke, event.distance};
    if (event.classUse) {
        sql += QStringLiteral(" AND クラス番号 = ?");
        params << event.classNo;
    }
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    // COUNT(*) returns one row even when nothing matches, so no Eof test is needed.
    return rs.Fields(0).Value().toInt() > 0;
}

QString unknownNumberRefusal() { return QStringLiteral("入力された登録番号は存在しません。"); }

// Ends in one of three ways. A number that is 0 or names nobody returns blank cells with found
// false. A later round with no earlier one on the programme returns the entrant's cells without a
// time. Otherwise class and time are looked up as well.
LaneEntry lookUpLaneEntry(const HeatEvent& event, const QString& numberText) {
    LaneEntry entry;
    // Text that is not a whole number converts to 0 just as a blank does, so only a nonzero number
    // can set unknownNumber below.
    const qint64 number = numberText.trimmed().toLongLong();
    Recordset who;
    if (event.relay()) {
        // Both queries give the shared columns the same names, so the code below reads either
        // result; a team has no school year and gets 0. The four leg columns stand at positions 7
        // to 10 and are read by position, so a column inserted before them shifts that index.
        who = gdbMain.OpenRecordset(
            QStringLiteral("SELECT チームマスター.チーム名 AS 氏名, 所属.所属名 AS 所属名, チームマスター.学校 AS 学校,"
                           " 0 AS 学年, チームマスター.性別 AS 性別, 加盟団体.加盟団体名称 AS 加盟名, 団体.団体名 AS 団体名,"
                           " チームマスター.第１泳者, チームマスター.第２泳者, チームマスター.第３泳者, チームマスター.第４泳者"
                           " FROM チームマスター LEFT JOIN 所属 ON チームマスター.所属番号 = 所属.所属番号"
                           " LEFT JOIN 加盟団体 ON チームマスター.加盟団体番号 = 加盟団体.加盟団体番号"
                           " LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号"
                           " WHERE チームマスター.チーム番号 = ?"),
            {number}, dbOpenSnapshot);
    } else {
        // Binding goes by position: the three event.shozoku values fill the placeholders inside
        // the mainAffiliationSql text, which precedes the WHERE, so the number must come last.
        who = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 選手マスター.氏名 AS 氏名, ") + mainAffiliationSql(QStringLiteral("所属名称")) +
                QStringLiteral(" AS 所属名, 選手マスター.学校 AS 学校, 選手マスター.学年 AS 学年, 選手マスター.性別 AS 性別,"
                               " 選手マスター.生年月日 AS 生年月日, 加盟団体.加盟団体名称 AS 加盟名, 団体.団体名 AS 団体名"
                               " FROM 選手マスター LEFT JOIN 加盟団体 ON 選手マスター.加盟団体番号 = 加盟団体.加盟団体番号"
                               " LEFT JOIN 団体 ON 選手マスター.団体番号 = 団体.団体番号"
                               " WHERE 選手マスター.選手番号 = ?"),
            {event.shozoku, event.shozoku, event.shozoku, number}, dbOpenSnapshot);
    }
    entry.unknownNumber = number != 0 && who.Eof();
    if (number == 0 || who.Eof()) return entry;
    entry.found = true;
    // A differing sex is only flagged; the cells are filled all the same and the caller decides.
    // For an event of sex 3 the comparison is skipped.
    entry.sexDiffers = event.sex != 3 && who.value(QStringLiteral("性別")).toInt() != event.sex;
    entry.cells[heatcol::Name] = who.value(QStringLiteral("氏名")).toString();
    entry.cells[heatcol::Affiliation] = who.value(QStringLiteral("所属名")).toString();
    if (event.dantai == 1) entry.cells[heatcol::Body] = who.value(QStringLiteral("加盟名")).toString();
    else if (event.dantai == 2) entry.cells[heatcol::Body] = who.value(QStringLiteral("団体名")).toString();

    const QString school = who.value(QStringLiteral("学校")).toString();
    entry.entrantSchool = QString::number(shownValue(funGet_StoC(3, school)));
    const QString sex = sexCellText(who.value(QStringLiteral("性別")).toInt());
    if (event.relay()) {
        entry.teamSex = sex;
        const LeadOffCells leadOff = leadOffCells(who.value(QStringLiteral("第１泳者")).toInt());
        entry.swimmerSchool = leadOff.school;
        entry.swimmerSex = leadOff.sex;
    } else {
        entry.swimmerSchool = entry.entrantSchool;
        entry.swimmerSex = sex;
    }

    // The school column is written only for a school that mt1300 knows.
    Recordset kind = gdbMain.OpenRecordset(QStringLiteral("SELECT sGakuR FROM mt1300 WHERE sGaku = ?"), {school.trimmed()},
                                           dbOpenSnapshot);
    // The row only proves that the code exists; its sGakuR is not read. The code is trimmed for
    // this query but passed on as stored.
    if (!kind.Eof()) {
        if (event.relay()) {
            int legs[4];
            for (int k = 0; k < 4; ++k) legs[k] = who.Fields(7 + k).Value().toInt();
            // As text, a null school and a blank one look alike, so the field itself is asked
            // again: a null leaves the cell empty.
            if (!who.value(QStringLiteral("学校")).isNull()) entry.cells[heatcol::School] = schoolCellOfTeam(event, school, legs);
        } else {
            entry.cells[heatcol::School] = schoolCellOfSwimmer(event, school, who.value(QStringLiteral("学年")).toInt(),
                                                               who.value(QStringLiteral("生年月日")).toString());
        }
    }

    const PreviousRounds rounds = previousRounds(event.round);
    if (event.round == QStringLiteral("予選") || event.round == QStringLiteral("タイム決勝")) {
        const QString sql =
            event.relay()
                ? QStringLiteral("SELECT エントリータイム, クラス番号, クラス名称 FROM チームマスター LEFT JOIN クラス"
                                 " ON チームマスター.クラス番号 = クラス.番号 WHERE チーム番号 = ?")
                : QStringLiteral("SELECT エントリータイム, クラス番号, クラス名称 FROM エントリー LEFT JOIN クラス"
                                 " ON エントリー.クラス番号 = クラス.番号 WHERE 選手番号 = ?");
        Recordset rs = openWithClassFallback(
            event, sql + QStringLiteral(" AND 性別 = ? AND RTRIM(種目) = ? AND RTRIM(距離) = RTRIM(?)"),
            QStringLiteral(" AND クラス番号 = ?"), QString(), {number, event.sex, event.stroke, event.distance});
        if (!rs.Eof()) {
            if (event.classUse) entry.cells[heatcol::Class] = classCell(rs.Fields(1).Value(), rs.Fields(2).Value());
            entry.cells[heatcol::EntryTime] = shownTime(rs.Fields(0).Value().toString());
        } else if (event.classUse) {
            // No entry found: the event's own class is shown and the time stays empty, with no
            // flag raised, unlike a missing result in a later round.
            entry.cells[heatcol::Class] = eventClassText(event.classNo);
        }
    } else if (rounds != PreviousRounds::None) {
        // found stays true and noPreviousResult false here, since there is no earlier round that
        // the entrant could have missed.
        if (!funYosenCheck(event)) {
            entry.cells[heatcol::Class] = eventClassText(event.classNo);
            return entry;
        }
        // The round the event was seeded from comes first, then a semi-final before a
        // preliminary.
        const QString sql =
            QStringLiteral("SELECT 記録マスター.ゴール, プログラム.クラス番号, クラス.クラス名称 FROM プログラム"
                           " INNER JOIN 記録マスター ON プログラム.UID = 記録マスター.UID"
                           " LEFT JOIN クラス ON 記録マスター.クラス番号 = クラス.番号"
                           " WHERE 記録マスター.選手番号 = ? AND プログラム.性別 = ? AND RTRIM(プログラム.種目) = ?"
                           " AND RTRIM(プログラム.距離) = RTRIM(?)") +
            roundCondition(rounds);
        // Only the first row is read, so this order picks the time. A result from the round in
        // lYosenUID ranks 0; failing that, a 準決勝 result (1) beats a 予選 one (2). The placeholder
        // here comes after all the conditions, so event.uid is bound last, even after the class
        // number.
        const QString order = QStringLiteral(
            " ORDER BY CASE WHEN プログラム.UID = (SELECT lYosenUID FROM プログラム AS p WHERE p.UID = ?) THEN 0"
            " WHEN RTRIM(プログラム.予決) = '準決勝' THEN 1 ELSE 2 END, プログラム.クラス番号, プログラム.UID");
        QVariantList params = {number, event.sex, event.stroke, event.distance};
        Recordset rs;
        if (event.classUse) {
            rs = gdbMain.OpenRecordset(sql + QStringLiteral(" AND プログラム.クラス番号 = ?") + order,
                                       params + QVariantList{event.classNo, event.uid}, dbOpenSnapshot);
        }
        // rs has been opened only when classes are in use, so the order of this test keeps Eof
        // from being asked of an unopened recordset.
        if (!event.classUse || rs.Eof())
            rs = gdbMain.OpenRecordset(sql + order, params + QVariantList{event.uid}, dbOpenSnapshot);
        if (!rs.Eof()) {
            if (event.classUse) entry.cells[heatcol::Class] = classCell(rs.Fields(1).Value(), rs.Fields(2).Value());
            entry.cells[heatcol::EntryTime] = shownTime(rs.Fields(0).Value().toString());
        } else {
            if (event.classUse) entry.cells[heatcol::Class] = eventClassText(event.classNo);
            entry.noPreviousResult = true;
        }
    }
    return entry;
}
