#include "reports/NewRecordData.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <QStringList>

#include "common/BodyNames.h"
#include "common/FieldValue.h"
#include "platform/db/DbLayer.h"
#include "common/VbText.h"
#include "report/ReportLookups.h"
#include "report/ReportQueries.h"
#include "reports/RecordListText.h"

namespace newrecords {

namespace {

qint32 intOf(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

// "?,?,…" for n values.
QString placeholders(size_t n) {
    QStringList marks;
    for (size_t i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(u',');
}

QVariantList uidValues(const std::vector<qint32>& uids) {
    QVariantList values;
    for (qint32 uid : uids) values << uid;
    return values;
}

const QString kEventsSql = QStringLiteral(
    "SELECT プログラム.UID, プログラム.競技番号, プログラム.印刷用番号, プログラム.性別, プログラム.距離,"
    " プログラム.種目, プログラム.予決, クラス.クラス名称, mt1100.iTable"
    " FROM (プログラム LEFT JOIN mt1100 ON RTRIM(プログラム.種目) = RTRIM(mt1100.sKind))"
    " LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号"
    " WHERE プログラム.UID IN (%1) ORDER BY プログラム.競技番号, プログラム.UID");

// The marked rows of the events with the swimmer, the relay team, the school type, the
// row's class and a relay's first swimmer: what the list prints.
const QString kListColumns = QStringLiteral(
    "記録マスター.UID, 記録マスター.組, 記録マスター.水路, 記録マスター.選手番号,"
    " 記録マスター.第１泳者, 記録マスター.第２泳者, 記録マスター.第３泳者, 記録マスター.第４泳者,"
    " 記録マスター.事由入力ステータス, 記録マスター.失格泳者, 記録マスター.ゴール,"
    " 記録マスター.中間記録, 記録マスター.新記録印刷マーク, 記録マスター.中間新記録マーク, 記録マスター.事由表示,"
    " 選手マスター.氏名 AS 名称1, 選手マスター.主所属,"
    " 選手マスター.所属名称１, 選手マスター.所属名称２, 選手マスター.所属名称３,"
    " 選手マスター.学校 AS 学校1, 選手マスター.学年, 選手マスター.生年月日,"
    " チームマスター.チーム番号, チームマスター.チーム名 AS 名称2, チームマスター.学校 AS 学校2,"
    " 選手クラス.クラス名称 AS 選手クラス名称, 第一泳者.氏名 AS 第一泳者氏名, 第一泳者.選手番号 AS 第一泳者番号");
const QString kListJoins = QStringLiteral(
    " FROM 記録マスター"
    " LEFT JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号"
    " LEFT JOIN チームマスター ON 記録マスター.選手番号 = チームマスター.チーム番号"
    " LEFT JOIN クラス AS 選手クラス ON 記録マスター.クラス番号 = 選手クラス.番号"
    " LEFT JOIN 選手マスター AS 第一泳者 ON 記録マスター.第１泳者 = 第一泳者.選手番号");
// What the file writes besides: readings, bodies, the reason and the relay's times. A
// team's body is looked up through its one body column 加盟団体番号, as a member body and
// as a regional body.
const QString kFileColumns = QStringLiteral(
    ", 記録マスター.棄権印刷マーク, 記録マスター.リアクション, 記録マスター.引継ぎ１,"
    " 記録マスター.引継ぎ２, 記録マスター.引継ぎ３, 記録マスター.予備,"
    " 選手マスター.カナ AS カナ1, 選手マスター.所属名称１カナ, 選手マスター.所属名称２カナ, 選手マスター.所属名称３カナ,"
    " 加盟団体_1.加盟団体名称 AS 加盟1, 団体_1.団体名 AS 団体1,"
    " チームマスター.ヨミガナ AS カナ2, 加盟団体_2.加盟団体名称 AS 加盟2, 団体_2.団体名 AS 団体2");
const QString kFileJoins = QStringLiteral(
    " LEFT JOIN 加盟団体 AS 加盟団体_1 ON 選手マスター.加盟団体番号 = 加盟団体_1.加盟団体番号"
    " LEFT JOIN 団体 AS 団体_1 ON 選手マスター.団体番号 = 団体_1.団体番号"
    " LEFT JOIN 加盟団体 AS 加盟団体_2 ON チームマスター.加盟団体番号 = 加盟団体_2.加盟団体番号"
    " LEFT JOIN 団体 AS 団体_2 ON チームマスター.加盟団体番号 = 団体_2.団体番号");
const QString kRowsWhere = QStringLiteral(
    " WHERE 記録マスター.UID IN (%1) AND 記録マスター.水路 < 11"
    " AND ((記録マスター.新記録印刷マーク IS NOT NULL AND TRIM(記録マスター.新記録印刷マーク) <> '')"
    " OR (記録マスター.中間新記録マーク IS NOT NULL AND TRIM(記録マスター.中間新記録マーク) <> ''))"
    " ORDER BY 記録マスター.UID, 記録マスター.組, 記録マスター.水路");

// The school kind's short form, when the school kinds cannot be looked up in memory.
const QString kSchoolKindColumn = QStringLiteral(", mt1300.sGakuR");
const QString kSchoolKindJoin = QStringLiteral(" LEFT JOIN mt1300 ON RTRIM(選手マスター.学校) = RTRIM(mt1300.sGaku)");

QString rowsSql(NewRecordUse use, size_t uidCount, bool joinSchoolKinds) {
    const bool file = use == NewRecordUse::File;
    return QStringLiteral("SELECT ") + kListColumns + (file ? kFileColumns : QString()) +
           (joinSchoolKinds ? kSchoolKindColumn : QString()) + kListJoins + (file ? kFileJoins : QString()) +
           (joinSchoolKinds ? kSchoolKindJoin : QString()) + kRowsWhere.arg(placeholders(uidCount));
}

std::vector<Event> readEvents(const std::vector<qint32>& uids) {
    std::vector<Event> events;
    Recordset rs = gdbMain.OpenRecordset(kEventsSql.arg(placeholders(uids.size())), uidValues(uids), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto v = [&](const char* c) { return rs.value(QString::fromUtf8(c)); };
        Event e;
        e.uid = intOf(v("UID"));
        e.eventNo = v("競技番号");
        e.printNo = v("印刷用番号");
        e.sex = v("性別");
        e.distance = v("距離");
        e.stroke = v("種目");
        e.round = v("予決");
        e.className = v("クラス名称");
        e.table = v("iTable");
        events.push_back(e);
    }
    return events;
}

}  // namespace

bool Event::individual() const { return !table.isNull() && table.toInt() == 1; }

std::vector<EventRows> readNewRecords(const std::vector<qint32>& uids, const GameSetting& gs, NewRecordUse use) {
    std::vector<EventRows> out;
    if (uids.empty()) return out;
    const std::vector<Event> events = readEvents(uids);
    // The rows come in the table's key order (UID, heat, lane), which needs no sorting of
    // whole rows; each event's rows are then put in the list's order: reason, status,
    // disqualified leg and final time, heat and lane keeping their order on equal keys.
    struct Read {
        std::vector<size_t> rows;  // places in `all`
        std::vector<ResultOrderKey> order;
    };
    QHash<qint32, Read> rowsOf;
    // The rows are made in place, where they stay until they go to their event.
    std::vector<Row> all;
    // The few school kinds are looked up in memory rather than joined to every row.
    const std::optional<QHash<QString, QVariant>> shortForms = schoolShortFormsOfJoin();
    Recordset rs = gdbMain.OpenRecordset(rowsSql(use, uids.size(), !shortForms), uidValues(uids), dbOpenSnapshot);
    const ResultRowReader reader(rs);
    const bool file = use == NewRecordUse::File;
    const Field uid = rs.Fields(QStringLiteral("UID"));
    const Field mainSlot = rs.Fields(QStringLiteral("主所属"));
    const Field names[3] = {rs.Fields(QStringLiteral("所属名称１")), rs.Fields(QStringLiteral("所属名称２")),
                            rs.Fields(QStringLiteral("所属名称３"))};
    std::optional<Field> kana[3];
    std::optional<Field> withdraw;
    if (file) {
        kana[0] = rs.Fields(QStringLiteral("所属名称１カナ"));
        kana[1] = rs.Fields(QStringLiteral("所属名称２カナ"));
        kana[2] = rs.Fields(QStringLiteral("所属名称３カナ"));
        withdraw = rs.Fields(QStringLiteral("棄権印刷マーク"));
    }
    const Field swimmerClass = rs.Fields(QStringLiteral("選手クラス名称"));
    const Field firstName = rs.Fields(QStringLiteral("第一泳者氏名"));
    const Field firstNumber = rs.Fields(QStringLiteral("第一泳者番号"));
    all.reserve(size_t(std::max<qint64>(rs.RecordCount(), 0)));
    // A meet has few distinct mark texts: each is split once.
    QHash<QString, QStringList> splitMarks;
    const auto marksOf = [&splitMarks](const QVariant& marks) {
        if (marks.typeId() != QMetaType::QString) return recordlist::recordMarks(marks);
        const QString text = marks.toString();
        auto found = splitMarks.constFind(text);
        if (found == splitMarks.cend()) found = splitMarks.insert(text, recordlist::recordMarks(marks));
        return *found;
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        Row& row = all.emplace_back();
        reader.readInto(row.r);
        if (shortForms && !isNullValue(row.r.school1))
            row.r.schoolShort = shortForms->value(vbRTrim(row.r.school1.toString()));
        const int slot = funMainShozokuSlot(mainSlot.Value(), gs.選手使用所属);
        if (slot >= 1 && slot <= 3) {
            row.r.affiliation1 = names[slot - 1].Value();
            if (file) row.r.affiliationKana1 = kana[slot - 1]->Value();
        }
        if (file) row.withdrawMark = withdraw->Value();
        row.swimmerClassName = swimmerClass.Value();
        row.splitMarkList = marksOf(row.r.splitMarks);
        row.goalMarkList = marksOf(row.r.goalMarks);
        // A swimmer without a name is still the swimmer: "" rather than Null.
        if (!firstNumber.isNull()) row.firstSwimmerName = funFieldValue(firstName.Value(), 6, 0);
        Read& read = rowsOf[intOf(uid.Value())];
        read.order.emplace_back(row.r.reasonDisplay, row.r.status, row.r.disqualifiedSwimmer, row.r.goal);
        read.rows.push_back(all.size() - 1);
    }
    for (const Event& e : events) {
        auto found = rowsOf.find(e.uid);
        if (found == rowsOf.end() || found->rows.empty()) continue;
        Read& read = *found;
        std::vector<size_t> index(read.rows.size());
        for (size_t i = 0; i < index.size(); ++i) index[i] = i;
        std::stable_sort(index.begin(), index.end(),
                         [&](size_t a, size_t b) { return resultOrderBefore(read.order[a], read.order[b]); });
        EventRows rows{e, {}};
        rows.rows.reserve(index.size());
        for (size_t i : index) rows.rows.push_back(std::move(all[read.rows[i]]));
        out.push_back(std::move(rows));
    }
    return out;
}

bool isListed(const Event& e, const ResultRow& r) {
    if (r.status.isNull()) return false;
    const int status = r.status.toInt();
    if (status == 0) return true;
    return !e.individual() && status == 2 && intOf(r.disqualifiedSwimmer) != 1;
}

bool showsFinal(const ResultRow& r) { return !r.status.isNull() && r.status.toInt() == 0; }

int rowLines(const Row& row) {
    const int split = int(row.splitMarkList.size());
    const int final = showsFinal(row.r) ? int(row.goalMarkList.size()) : 0;
    return std::max({split, final, 1});
}

qint32 shownEventNumber(const Event& e, const GameSetting& gs) {
    if (gs.印刷用競技番号 == 1 && intOf(e.printNo) != 0) return intOf(e.printNo);
    return intOf(e.eventNo);
}

}  // namespace newrecords
