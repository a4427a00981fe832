/*
 * Reads an event and the records of its heats from the database and turns them into the text cells
 * of the heat editor's lanes. loadHeatEvent comes first: the lane count, school and affiliation
 * settings it puts into the event steer the functions after it. loadHeatLanes then runs one joined
 * query for a heat through openHeatRows and passes each record to heatLaneOf, which builds the
 * cells of one lane. Some cells cost a further query per lane, such as the school's short form and
 * a relay's lead-off swimmer. The recordsets opened here are snapshots on the shared gdbMain
 * connection.
 */
#include "competition/HeatLoader.h"

#include "common/CodeTables.h"
#include "common/MsgBox.h"
#include "common/TimeText.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "competition/FinalsSeeding.h"
#include "competition/LaneOrder.h"
#include "platform/db/DbLayer.h"
#include "meet/GameSetting.h"
#include "meet/ProgSetting.h"
#include "meet/StoredDate.h"
#include "meet/SwimmerAge.h"

namespace {

// NULL and text that is no number both come back as 0, so callers can't tell a missing value from
// a stored 0.
int num(const Recordset& rs, const QString& name) { return rs.value(name).toInt(); }

void refuse(const QString& text) { MsgBox(QStringLiteral("[GetListUp:") + text, vbOKOnly + vbCritical); }

// The short form of a school type, and whether mt1300 has the school at all.
bool schoolShortForm(const QString& school, QVariant& shortForm) {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sGakuR FROM mt1300 WHERE sGaku = ?"),
                                         {school.trimmed()}, dbOpenSnapshot);
    // False means no such row. A row whose short form is NULL still gives true, so the caller
    // tests the value as well.
    if (rs.Eof()) return false;
    shortForm = rs.Fields(0).Value();
    return true;
}

// The age right-aligned in three places, as the heat editor's school column shows it.
QString ageCell(const QString& birth, const QDate& reference) {
    const std::optional<int> age = swimmerAge(birth, reference);
    return age ? QStringLiteral("%1").arg(*age, 3) : QString();
}

// Each of the three columns packs 20 laps of 9 characters, and k counts from 1. Lap 23 is in the
// second column at slot 2, characters 18 to 26 counted from 0. A text too short for the slot gives
// an empty string.
QString lapSlot(const Recordset& rs, int k) {
    const QString column = k <= 20 ? QStringLiteral("ラップ１") : k <= 40 ? QStringLiteral("ラップ２") : QStringLiteral("ラップ３");
    const int slot = (k - 1) % 20;
    return vbCStr(rs.value(column)).mid(9 * slot, 9);
}

}  // namespace

// Builds a CASE that picks one of three numbered columns by 主所属, where 4 defers to the value bound
// to the placeholder. Each branch has its own placeholder, so the caller binds the same setting
// three times. With no ELSE, any other value yields NULL.
QString mainAffiliationSql(const QString& stem) {
    QString sql = QStringLiteral("CASE");
    static const QString digits[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    for (int n = 1; n <= 3; ++n)
        sql += QStringLiteral(" WHEN 選手マスター.主所属 = %1 OR (選手マスター.主所属 = 4 AND ? = %1) THEN 選手マスター.%2")
                   .arg(n)
                   .arg(stem + digits[n - 1]);
    return sql + QStringLiteral(" END");
}

// Shows a message and returns false at the first thing missing. The event may by then be partly
// filled, so it must not be used after a false.
bool loadHeatEvent(qint32 uid, HeatEvent& event) {
    Recordset prog = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM プログラム WHERE UID = ?"), {uid},
                                           dbOpenSnapshot);
    if (prog.Eof()) {
        refuse(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾃｰﾌﾞﾙに対象のﾃﾞｰﾀがありません。このDBは使用できません。"));
        return false;
    }
    event.uid = uid;
    event.round = vbCStr(prog.value(QStringLiteral("予決"))).trimmed();
    event.sex = qint16(num(prog, QStringLiteral("性別")));
    // Trimmed on the right because the lookup below compares it with RTRIM(sKind).
    event.stroke = vbRTrim(vbCStr(prog.value(QStringLiteral("種目"))));
    event.distance = vbCStr(prog.value(QStringLiteral("距離")));
    event.classNo = qint16(num(prog, QStringLiteral("クラス番号")));
    // Works on a copy, since remove changes the string in place and the distance text must keep
    // its unit: "100m" gives 100 here.
    event.metres = QString(event.distance).remove(u'm').trimmed().toInt();

    Recordset kind = gdbMain.OpenRecordset(QStringLiteral("SELECT iTable FROM mt1100 WHERE RTRIM(sKind) = ?"),
                                           {event.stroke}, dbOpenSnapshot);
    if (kind.Eof()) {
        refuse(QStringLiteral("存在しない種目が選択されています。このDBは使用できません。"));
        return false;
    }
    event.table = qint16(kind.Fields(0).Value().toString().trimmed().toInt());

    Recordset any = gdbMain.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM 大会設定"), dbOpenSnapshot);
    GameSetting gs;
    // The row count is tested first, so the settings are not read from an empty table.
    if (any.Fields(0).Value().toInt() == 0 || !funGetGameSetting(gs)) {
        refuse(QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"));
        return false;
    }
    event.classUse = gs.クラス分け;
    event.dantai = gs.団体名;
    event.shozoku = gs.選手使用所属;
    event.school = gs.学校;
    event.lanes = eventLaneCount(gs, uid, event.round);
    return true;
}

// An unknown number, such as 0 for a leg not filled, leaves both cells empty. The fields are read
// by position, so the order in the SELECT matters.
LeadOffCells leadOffCells(qint32 swimmer) {
    Recordset leg = gdbMain.OpenRecordset(QStringLiteral("SELECT 学校, 性別 FROM 選手マスター WHERE 選手番号 = ?"),
                                          {swimmer}, dbOpenSnapshot);
    if (leg.Eof()) return {};
    return {QString::number(shownValue(funGet_StoC(3, leg.Fields(0).Value().toString()))),
            sexCellText(leg.Fields(1).Value().toInt())};
}

QString schoolCellOfSwimmer(const HeatEvent& event, const QString& school, int grade, const QString& birth) {
    switch (event.school) {
    case 1: {
        QVariant shortForm;
        // Without a short form the whole cell stays empty, the grade included.
        if (!schoolShortForm(school, shortForm) || shortForm.isNull()) return QString();
        return vbRTrim(shortForm.toString()) + (grade != 0 ? QString::number(grade) : QString());
    }
    case 2:
        return grade != 0 ? QString::number(grade) + QStringLiteral("年") : QString();
    case 3:
        return ageCell(birth, event.referenceDate);
    default:
        return QString();
    }
}

// Only setting 3 uses the legs, for a figure worked out from the four swimmers; no result or 0
// leaves the cell empty. Under every other setting the team's school text is shown as stored.
QString schoolCellOfTeam(const HeatEvent& event, const QString& school, const int legs[4]) {
    if (event.school == 3) {
        const std::optional<qint16> sum = funCalcYear_Team(event.referenceDate, legs[0], legs[1], legs[2], legs[3]);
        return sum && *sum != 0 ? QStringLiteral("%1").arg(*sum, 3) : QString();
    }
    return vbRTrim(school);
}

// The record's number is joined to both the swimmers and the teams, and heatLaneOf picks the side
// that fits the event. LEFT JOINs keep a record whose number matches nothing, with NULL names.
// Both lane bounds are included, so equal bounds read a single lane.
Recordset openHeatRows(const HeatEvent& event, int heat, int firstLane, int lastLane) {
    const QString sql =
        QStringLiteral("SELECT 記録マスター.*, 選手マスター.氏名 AS 名称1, チームマスター.チーム名 AS 名称2, ") +
        mainAffiliationSql(QStringLiteral("所属名称")) +
        QStringLiteral(" AS 所属名1, 所属.所属名 AS 所属名2, 加盟団体_1.加盟団体名称 AS 加盟1, 加盟団体.加盟団体名称 AS 加盟2,"
                       " 団体_1.団体名 AS 団体1, 団体.団体名 AS 団体2, 選手マスター.学校 AS 学校1, 選手マスター.学年 AS 学年1,"
                       " 選手マスター.生年月日 AS 生年月日, 選手マスター.性別 AS 選手性別, チームマスター.学校 AS 学校2,"
                       " チームマスター.性別 AS チーム性別, クラス.クラス名称 AS クラス名称"
                       " FROM 記録マスター"
                       " LEFT JOIN チームマスター ON 記録マスター.選手番号 = チームマスター.チーム番号"
                       " LEFT JOIN 所属 ON チームマスター.所属番号 = 所属.所属番号"
                       " LEFT JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号"
                       " LEFT JOIN クラス ON 記録マスター.クラス番号 = クラス.番号"
                       " LEFT JOIN 加盟団体 ON チームマスター.加盟団体番号 = 加盟団体.加盟団体番号"
                       " LEFT JOIN 加盟団体 AS 加盟団体_1 ON 選手マスター.加盟団体番号 = 加盟団体_1.加盟団体番号"
                       " LEFT JOIN 団体 ON チームマスター.加盟団体番号 = 団体.団体番号"
                       " LEFT JOIN 団体 AS 団体_1 ON 選手マスター.団体番号 = 団体_1.団体番号"
                       " WHERE 記録マスター.UID = ? AND 記録マスター.組 = ? AND 記録マスター.水路 BETWEEN ? AND ?"
                       " ORDER BY 記録マスター.水路");
    // Bound in the order the placeholders stand in the text: three for the CASE in the select
    // list, then those of the WHERE.
    const QVariantList params = {event.shozoku, event.shozoku, event.shozoku, event.uid, heat, firstLane, lastLane};
    return gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
}

HeatLane heatLaneOf(const HeatEvent& event, const Recordset& rs) {
    HeatLane lane;
    // Picks the column aliases of the query: those ending in 1 come from the swimmer, those ending
    // in 2 from the team.
    const QString t = event.relay() ? QStringLiteral("2") : QStringLiteral("1");
    const int n = event.lapColumns();
    const int number = num(rs, QStringLiteral("選手番号"));
    lane[heatcol::Number] = number == 0 ? QString() : QString::number(number);
    lane[heatcol::Name] = vbCStr(rs.value(QStringLiteral("名称") + t));
    lane[heatcol::Affiliation] = vbCStr(rs.value(QStringLiteral("所属名") + t));
    if (event.dantai == 1) lane[heatcol::Body] = vbCStr(rs.value(QStringLiteral("加盟") + t));
    else if (event.dantai == 2) lane[heatcol::Body] = vbCStr(rs.value(QStringLiteral("団体") + t));
    int legs[4];
    // The full-width digits follow one another in Unicode, so k = 2 reads 第３泳者.
    for (int k = 0; k < 4; ++k) legs[k] = num(rs, QStringLiteral("第%1泳者").arg(QChar(u'１' + k)));
    if (!event.relay()) {
        const QString code = QString::number(shownValue(funGet_StoC(3, vbCStr(rs.value(QStringLiteral("学校1"))))));
        lane[heatcol::EntrantSchool] = code;
        lane[heatcol::SwimmerSchool] = code;
        // A NULL name means no swimmer was found; without this test the missing sex would be read
        // as 0 and passed on as a real code.
        if (!rs.value(QStringLiteral("名称1")).isNull())
            lane[heatcol::SwimmerSex] = sexCellText(num(rs, QStringLiteral("選手性別")));
        lane[heatcol::School] = schoolCellOfSwimmer(event, vbCStr(rs.value(QStringLiteral("学校1"))),
                                                    num(rs, QStringLiteral("学年1")), vbCStr(rs.value(QStringLiteral("生年月日"))));
    } else {
        lane[heatcol::EntrantSchool] = QString::number(shownValue(funGet_StoC(3, vbCStr(rs.value(QStringLiteral("学校2"))))));
        // In a relay the swimmer's school and sex cells describe the first leg, while the
        // entrant's school and the team sex come from the team.
        const LeadOffCells leadOff = leadOffCells(legs[0]);
        lane[heatcol::SwimmerSchool] = leadOff.school;
        lane[heatcol::SwimmerSex] = leadOff.sex;
        lane[heatcol::School] = schoolCellOfTeam(event, vbCStr(rs.value(QStringLiteral("学校2"))), legs);
        lane[heatcol::TeamSex] = sexCellText(num(rs, QStringLiteral("チーム性別")));
    }
    if (event.classUse)
        lane[heatcol::Class] = QString::number(num(rs, QStringLiteral("クラス番号"))) + u':' +
                               vbRTrim(vbCStr(rs.value(QStringLiteral("クラス名称"))));
    QString entry = vbCStr(rs.value(QStringLiteral("エントリータイム")));
    // A blank entry time falls back to the preliminary time.
    if (entry.trimmed().isEmpty()) entry = vbCStr(rs.value(QStringLiteral("予選タイム")));
    lane[heatcol::EntryTime] = shownTime(entry);
    lane[heatcol::Goal] = shownTime(vbCStr(rs.value(QStringLiteral("ゴール"))));
    lane[heatcol::TieMark] = vbCStr(rs.value(QStringLiteral("引継タイム１")));
    lane[heatcol::PrintMark] = vbCStr(rs.value(QStringLiteral("新記録印刷マーク")));
    const int status = num(rs, QStringLiteral("事由入力ステータス"));
    const int shown = num(rs, QStringLiteral("事由表示"));
    if (status != 0) {
        // A display code of 8 or 9 overrides the status: status 2 with display code 9 picks item
        // 6. A status of 0 leaves the cell empty whatever the display code, as does an item
        // outside the list.
        const int item = shown == 8 ? 5 : shown == 9 ? 6 : status;
        if (item >= 0 && item < statusItems().size()) lane[heatcol::Status] = statusItems().at(item);
    }
    const int dq = num(rs, QStringLiteral("失格泳者"));
    if (dq > 0 && dq < dqLegItems().size()) lane[heatcol::DqLeg] = dqLegItems().at(dq);
    // Lap 1 goes to column 13. The limit of 60 is what the three packed columns hold, 20 laps
    // each.
    for (int k = 1; k <= 60 && k <= n; ++k) lane[12 + k] = shownTime(lapSlot(rs, k));
    for (int k = 0; k < 4; ++k) lane[heatcol::Leg1 + k] = QString::number(legs[k]);
    // The order must match the eight consecutive cells from SplitMark on, as the loop pairs them
    // by position.
    static const char* const kStored[] = {"中間新記録マーク", "引継タイム２", "引継タイム３", "予備", "リアクション",
                                          "引継ぎ１", "引継ぎ２", "引継ぎ３"};
    for (int k = 0; k < 8; ++k) lane[heatcol::SplitMark + k] = vbCStr(rs.value(QString::fromUtf8(kStored[k])));
    for (const int col : {heatcol::LapCount, heatcol::StatusShow}) {
        const QString v = vbCStr(rs.value(col == heatcol::LapCount ? QStringLiteral("LapCount") : QStringLiteral("事由表示")));
        // Blank becomes "0"; other text is kept untrimmed.
        lane[col] = v.trimmed().isEmpty() ? QStringLiteral("0") : v;
    }
    lane[heatcol::StatusSpare] = vbCStr(rs.value(QStringLiteral("事由予備")));
    lane[heatcol::Grade] = vbCStr(rs.value(QStringLiteral("資格級")));
    for (int k = 0; k < 5; ++k) {
        lane[heatcol::Standard1 + k] = vbCStr(rs.value(QStringLiteral("標準%1").arg(QChar(u'１' + k))));
        lane[heatcol::SplitStandard1 + k] = vbCStr(rs.value(QStringLiteral("中間標準%1").arg(QChar(u'１' + k))));
    }
    lane[heatcol::BoardMark] = vbCStr(rs.value(QStringLiteral("新記録電光マーク")));
    return lane;
}

// Gives one row per lane even where no record exists; such rows keep their default cells. If two
// records share a lane, the one read later replaces the other.
HeatRows loadHeatLanes(const HeatEvent& event, int heat) {
    HeatRows heatRows;
    // A negative lane count is raised to 0 first, as the cast to size_t would turn it into a huge
    // size.
    heatRows.rows.resize(size_t(std::max(0, event.lanes)));
    // The query's lane range, 1 to the event's lane count, keeps the lane numbers within the rows
    // just sized.
    for (Recordset rs = openHeatRows(event, heat, 1, event.lanes); !rs.Eof(); rs.MoveNext())
        heatRows.lane(num(rs, QStringLiteral("水路"))) = heatLaneOf(event, rs);
    return heatRows;
}
