/*
 * Loads the chosen events and their entrants from the meet database into memory for the report
 * code. One query reads the events, a second reads the rows of them all, which are then handed out
 * by UID; relay leg swimmers are fetched singly on first request and kept. The queries go through
 * the global gdbMain, so the meet has to be open. Sorting is left to the SQL, and heatRows merely
 * keeps that order.
 */
#include "reports/StartListData.h"

#include <cstring>

#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "shell/IProgrammeList.h"
#include "meet/LaneCounts.h"

namespace startlist {

// The pointers lead into rows and hold only while that vector is unchanged. Lane order depends on
// rows already being sorted.
std::vector<const Entrant*> Event::heatRows(qint32 heat, qint32 fromLane) const {
    std::vector<const Entrant*> out;
    for (const Entrant& e : rows)
        if (e.heat == heat && e.lane >= fromLane) out.push_back(&e);
    return out;
}

EventShape Event::shape() const {
    EventShape s;
    s.relay = relay;
    s.round = roundKind;
    s.lanes = lanes;
    s.heatCount = heatCount.isNull() ? 0 : heatCount.toInt();
    s.alternates = static_cast<int>(alternates().size());
    // The count above covers heat 1 only, this flag any heat: a row at heat 2, lane 50 sets the
    // flag but adds nothing to the count.
    for (const Entrant& e : rows)
        if (e.lane >= kFirstAlternateLane) s.anyAlternateRow = true;
    return s;
}

std::vector<qint32> chosenUids(const QString& seedUidList) {
    std::vector<qint32> uids;
    // A list that is not blank decides alone: "12, x, 15" gives 12 and 15, and "x" gives no UIDs
    // without falling back on the programme list.
    if (!seedUidList.trimmed().isEmpty()) {
        for (const QString& part : seedUidList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint32 uid = part.trimmed().toInt(&ok);
            if (ok) uids.push_back(uid);
        }
        return uids;
    }
    if (IProgrammeList* list = openProgrammeList())
        for (const ProgrammeListEvent& e : list->selectedEvents()) uids.push_back(e.uid());
    return uids;
}

namespace {

// The LEFT JOINs keep an event whose stroke or class has no matching row; the joined columns are
// then null. RTRIM on both sides lets strokes match despite trailing blanks.
const QString kEventsSql = QStringLiteral(
    "SELECT プログラム.*, クラス.クラス名称, mt1100.iTable"
    " FROM (プログラム LEFT JOIN mt1100 ON RTRIM(プログラム.種目) = RTRIM(mt1100.sKind))"
    " LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号"
    " WHERE プログラム.UID IN (%1) ORDER BY プログラム.競技番号");

// 選手番号 is joined to swimmers and teams alike, so one number may hit both; Event::relay tells which
// set of columns applies. The sorting by heat and lane is what heatRows relies on.
const QString kRowsSql = QStringLiteral(
    "SELECT r.*, s.氏名, s.カナ, s.主所属, s.所属名称１, s.所属名称２, s.所属名称３,"
    " s.所属名称１カナ, s.所属名称２カナ, s.所属名称３カナ, s.学年, s.生年月日,"
    " g.sGakuR, k1.加盟団体名称 AS 加盟団体1, d1.団体名 AS 団体1,"
    " t.チーム名, t.ヨミガナ, t.学校 AS 学校2, k2.加盟団体名称 AS 加盟団体2, d2.団体名 AS 団体2"
    " FROM 記録マスター r"
    " LEFT JOIN 選手マスター s ON s.選手番号 = r.選手番号"
    " LEFT JOIN チームマスター t ON t.チーム番号 = r.選手番号"
    " LEFT JOIN mt1300 g ON RTRIM(g.sGaku) = RTRIM(s.学校)"
    " LEFT JOIN 加盟団体 k1 ON k1.加盟団体番号 = s.加盟団体番号"
    " LEFT JOIN 団体 d1 ON d1.団体番号 = s.団体番号"
    " LEFT JOIN 加盟団体 k2 ON k2.加盟団体番号 = t.加盟団体番号"
    " LEFT JOIN 団体 d2 ON d2.団体番号 = t.加盟団体番号"
    " WHERE r.UID IN (%1) ORDER BY r.UID, r.組, r.水路");

// The columns of kRowsSql that readEntrant reads, in the order it reads them.
const char* const kEntrantColumns[] = {
    "組",
    "水路",
    "選手番号",
    "事由入力ステータス",
    "エントリータイム",
    "予選タイム",
    "引継タイム１",
    "棄権印刷マーク",
    "クラス番号",
    "ゴール",
    "事由表示",
    "新記録印刷マーク",
    "中間記録",
    "中間新記録マーク",
    "失格泳者",
    "第１泳者",
    "第２泳者",
    "第３泳者",
    "第４泳者",
    "氏名",
    "カナ",
    "主所属",
    "所属名称１",
    "所属名称２",
    "所属名称３",
    "所属名称１カナ",
    "所属名称２カナ",
    "所属名称３カナ",
    "予備",
    "学年",
    "生年月日",
    "sGakuR",
    "加盟団体1",
    "団体1",
    "チーム名",
    "ヨミガナ",
    "学校2",
    "加盟団体2",
    "団体2",
};

// Looks the columns up by name once per query; the same Field objects then give the current row's
// values after each MoveNext.
std::vector<Field> entrantColumns(const Recordset& rs) {
    std::vector<Field> columns;
    for (const char* name : kEntrantColumns) columns.push_back(rs.Fields(QString::fromUtf8(name)));
    return columns;
}

// Reads by position, each v call taking the next column, so a column added to kEntrantColumns
// needs its call at the same place here. Q_ASSERT checks the names in debug builds only; in a
// release build a mismatch would shift the later fields silently.
Entrant readEntrant(const std::vector<Field>& columns) {
    Entrant e;
    size_t next = 0;  // the columns stand in the order they are read here
    const auto v = [&](const char* name) {
        Q_ASSERT(std::strcmp(kEntrantColumns[next], name) == 0);
        Q_UNUSED(name);
        return columns[next++].Value();
    };
    e.heat = v("組").toInt();
    e.lane = v("水路").toInt();
    e.number = v("選手番号");
    e.status = v("事由入力ステータス");
    e.entryTime = v("エントリータイム");
    e.previousTime = v("予選タイム");
    e.mark = v("引継タイム１");
    e.statusMark = v("棄権印刷マーク");
    e.classNo = v("クラス番号");
    e.goal = v("ゴール");
    e.display = v("事由表示");
    e.recordMark = v("新記録印刷マーク");
    e.split = v("中間記録");
    e.splitMark = v("中間新記録マーク");
    e.disqualifiedLeg = v("失格泳者");
    e.legs[0] = v("第１泳者");
    e.legs[1] = v("第２泳者");
    e.legs[2] = v("第３泳者");
    e.legs[3] = v("第４泳者");
    e.name = v("氏名");
    e.kana = v("カナ");
    e.mainAffiliation = v("主所属");
    e.affiliations[0] = v("所属名称１");
    e.affiliations[1] = v("所属名称２");
    e.affiliations[2] = v("所属名称３");
    e.affiliationKana[0] = v("所属名称１カナ");
    e.affiliationKana[1] = v("所属名称２カナ");
    e.affiliationKana[2] = v("所属名称３カナ");
    e.spare = v("予備");
    e.grade = v("学年");
    e.birth = v("生年月日");
    e.schoolShort = v("sGakuR");
    e.body1 = v("加盟団体1");
    e.region1 = v("団体1");
    e.teamName = v("チーム名");
    e.teamKana = v("ヨミガナ");
    e.teamSchool = v("学校2");
    e.body2 = v("加盟団体2");
    e.region2 = v("団体2");
    return e;
}

}  // namespace

namespace {

// The "?" marks and the values of a list of UIDs.
QString uidMarks(const std::vector<qint32>& uids, QVariantList& params) {
    QStringList marks;
    for (qint32 uid : uids) {
        marks << QStringLiteral("?");
        params << uid;
    }
    return marks.join(QLatin1Char(','));
}

}  // namespace

std::vector<Event> readEventHeads(const std::vector<qint32>& uids, const GameSetting& gs) {
    std::vector<Event> events;
    // An empty list would leave IN () in the SQL, which is not valid there, so no query is run.
    if (uids.empty()) return events;
    QVariantList params;
    const QString marks = uidMarks(uids, params);
    Recordset rs = gdbMain.OpenRecordset(kEventsSql.arg(marks), params, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        Event e;
        const auto v = [&](const char* c) { return rs.value(QString::fromUtf8(c)); };
        e.uid = v("UID");
        e.eventNo = v("競技番号");
        e.printNo = v("印刷用番号");
        e.heatCount = v("組");
        e.stroke = v("種目");
        e.distance = v("距離");
        e.sex = v("性別");
        e.round = v("予決");
        e.classNo = v("クラス番号");
        e.yosenUid = v("lYosenUID");
        e.className = v("クラス名称");
        // A null iTable, as from a stroke with no match in mt1100, converts to 0 and so counts as
        // individual.
        e.relay = v("iTable").toInt() == 2;
        e.strokeFound = !v("iTable").isNull();
        e.roundKind = roundOf(e.round.toString());
        e.lanes = eventLaneCount(gs, e.uid.toInt(), vbTrim(e.round.toString()));
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<Event> readEvents(const std::vector<qint32>& uids, const GameSetting& gs) {
    std::vector<Event> events = readEventHeads(uids, gs);
    if (events.empty()) return events;
    QVariantList params;
    const QString marks = uidMarks(uids, params);
    // The rows of every event in one query.
    std::map<qint32, Event*> byUid;
    // Taken only once events is complete: a later push_back could move the elements and leave
    // these pointers dangling.
    for (Event& e : events) byUid[e.uid.toInt()] = &e;
    Recordset rows = gdbMain.OpenRecordset(kRowsSql.arg(marks), params, dbOpenSnapshot);
    if (rows.Eof()) return events;
    const Field uid = rows.Fields(QStringLiteral("UID"));
    const std::vector<Field> columns = entrantColumns(rows);
    for (; !rows.Eof(); rows.MoveNext()) {
        const auto it = byUid.find(uid.Value().toInt());
        // Rows arrive by UID while events stand by event number, so the map finds the owner;
        // within an event the heat and lane order is kept.
        if (it != byUid.end()) it->second->rows.push_back(readEntrant(columns));
    }
    return events;
}

const LegSwimmer* LegSwimmers::find(qint32 number) {
    if (auto it = m_found.find(number); it != m_found.end()) return &it->second;
    // Unknown numbers are remembered too, so asking for one again costs no second query.
    if (m_missing.count(number)) return nullptr;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT s.氏名, s.カナ, s.学年, s.生年月日, g.sGakuR, s.学校 FROM 選手マスター s"
                       " LEFT JOIN mt1300 g ON RTRIM(g.sGaku) = RTRIM(s.学校) WHERE s.選手番号 = ?"),
        {number}, dbOpenSnapshot);
    if (rs.Eof()) {
        m_missing[number] = true;
        return nullptr;
    }
    LegSwimmer s{rs.value(QStringLiteral("氏名")), rs.value(QStringLiteral("カナ")), rs.value(QStringLiteral("学年")),
                 rs.value(QStringLiteral("生年月日")), rs.value(QStringLiteral("sGakuR")),
                 rs.value(QStringLiteral("学校"))};
    // The pointer stays valid through later calls, since std::map does not move its elements on
    // insert; it ends with this LegSwimmers object.
    return &m_found.emplace(number, s).first->second;
}

}  // namespace startlist
