/*
 * Judges an event's stored results again and writes them back. subHeatJudge takes the mark of each
 * heat, then reads, judges and writes the rows in one transaction; heats marked elsewhere are
 * listed but neither judged nor written. The event head supplies the lane count, which limits the
 * rows, and the table number, which chooses between swimmer and team columns. A database error
 * during judging comes back inside the result instead of as an exception.
 */
#include "competition/EventRejudging.h"

#include <map>
#include <set>
#include <utility>

#include "common/BodyNames.h"
#include "common/FieldValue.h"
#include "common/VbText.h"
#include "competition/EventHeading.h"
#include "competition/EventHeatMarks.h"
#include "competition/FinalsSeeding.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/GameSetting.h"
#include "meet/WriteMarks.h"

namespace {

// 選手番号 is looked up in the swimmer master and in the team master, and the left joins keep a row
// found in neither. The lane limit leaves out rows stored above the event's lanes, as the
// alternates from lane 50 are for an event with fewer lanes. The order by heat and lane is the
// order of the result lines.
const QString kRowQuery = QStringLiteral(
    "SELECT 記録マスター.*, 選手マスター.氏名, 選手マスター.主所属, 選手マスター.所属名称１, 選手マスター.所属名称２,"
    " 選手マスター.所属名称３, 選手マスター.学年, 選手マスター.生年月日, 選手マスター.学校 AS 学校1,"
    " チームマスター.チーム名, 所属.所属名 AS チーム所属"
    " FROM ((記録マスター LEFT JOIN 選手マスター ON 記録マスター.選手番号 = 選手マスター.選手番号)"
    " LEFT JOIN チームマスター ON 記録マスター.選手番号 = チームマスター.チーム番号)"
    " LEFT JOIN 所属 ON チームマスター.所属番号 = 所属.所属番号"
    " WHERE 記録マスター.競技番号 = ? AND 記録マスター.水路 <= ?"
    " ORDER BY 記録マスター.組, 記録マスター.水路");

QString affiliationCell(const Recordset& rs, qint16 table, const GameSetting& gs) {
    QVariant name;
    if (table == 1) {
        const int slot = funMainShozokuSlot(rs.value(QStringLiteral("主所属")), gs.選手使用所属);
        if (slot == 0) return QString();
        // Slot 2 gives the full-width digit ２ and so the field 所属名称２. The query supplies only １ to
        // ３, so a slot beyond 3 would name a field that is not there.
        name = rs.value(QStringLiteral("所属名称") + QChar(u'０' + slot));
    } else {
        name = rs.value(QStringLiteral("チーム所属"));
    }
    return vbTrim(funFieldValue(name, 2, 14).toString());
}

// Fills a line twice over from one row: the stored values go into `input` for the judging, with
// Null kept as Null, and their text forms go into the fields for display.
RejudgeLine lineOf(const Recordset& rs, qint16 table, const GameSetting& gs) {
    RejudgeLine line;
    line.uid = rs.value(QStringLiteral("UID")).toInt();
    line.heat = rs.value(QStringLiteral("組")).toInt();
    line.lane = rs.value(QStringLiteral("水路")).toInt();
    JudgeRowInput& in = line.input;
    in.number = rs.value(QStringLiteral("選手番号")).toInt();
    in.status = rs.value(QStringLiteral("事由入力ステータス"));
    in.goal = rs.value(QStringLiteral("ゴール"));
    in.split = rs.value(QStringLiteral("中間記録"));
    in.birth = rs.value(QStringLiteral("生年月日"));
    in.school = rs.value(QStringLiteral("学校1"));
    in.grade = rs.value(QStringLiteral("学年"));
    in.firstLeg = rs.value(QStringLiteral("第１泳者"));

    line.status = rejudgeStatusText(in.status);
    line.number = QString::number(in.number);
    line.name = vbCStr(rs.value(table == 1 ? QStringLiteral("氏名") : QStringLiteral("チーム名")));
    line.affiliation = affiliationCell(rs, table, gs);
    line.time = vbCStr(in.goal);
    line.classNo = vbCStr(rs.value(QStringLiteral("クラス番号")));
    // A Null first leg converts to 0, and 0 is shown as an empty cell.
    const qint32 firstLeg = in.firstLeg.toInt();
    line.firstLeg = firstLeg == 0 ? QString() : QString::number(firstLeg);
    line.split = vbCStr(in.split);
    return line;
}

}  // namespace

QString rejudgeStatusText(const QVariant& status) {
    // Null must leave before the switch: a status not entered is shown empty, not as the "OK" of
    // code 0.
    if (isNullValue(status)) return QString();
    switch (funFieldValue(status, 1, -1).toInt()) {
    case 0: return QStringLiteral("OK");
    case 1: return QStringLiteral("棄権");
    case 2: return QStringLiteral("失格");
    case 3: return QStringLiteral("途中棄権");
    case 4: return QStringLiteral("Open");
    default: return QString();
    }
}

std::optional<EventHead> funGetEventHead(qint32 eventNumber, const GameSetting& gs) {
    Recordset rs = gdbMain.OpenRecordset(programmeHeadingQuery() + QStringLiteral(" WHERE プログラム.競技番号 = ?"),
                                         {eventNumber}, dbOpenSnapshot, dbReadOnly);
    // No programme row has this number: the caller gets no head and has nothing to judge.
    if (rs.Eof()) return std::nullopt;
    EventHead head;
    head.eventNumber = eventNumber;
    const QString round = vbRTrim(vbCStr(rs.value(QStringLiteral("予決"))));
    head.lanes = eventLaneCount(gs, rs.value(QStringLiteral("UID")).toInt(), vbTrim(round));
    head.table = funFieldValue(rs.value(QStringLiteral("iTable")), 1, 0).value<qint16>();
    head.text = eventHeadingText(rs);
    return head;
}

// The numbers of the other events in ascending order; the event given is left out.
std::vector<qint32> funGetEventList(qint32 eventNumber) {
    Recordset rs = gdbMain.OpenRecordset(
        programmeHeadingQuery() + QStringLiteral(" WHERE プログラム.競技番号 <> ? ORDER BY プログラム.競技番号"), {eventNumber},
        dbOpenSnapshot, dbReadOnly);
    std::vector<qint32> numbers;
    for (; !rs.Eof(); rs.MoveNext()) numbers.push_back(rs.value(QStringLiteral("競技番号")).toInt());
    return numbers;
}

std::vector<RejudgeLine> readRejudgeLines(const EventHead& head, const GameSetting& gs) {
    Recordset rs = gdbMain.OpenRecordset(kRowQuery, {head.eventNumber, head.lanes}, dbOpenSnapshot, dbReadOnly);
    std::vector<RejudgeLine> lines;
    for (; !rs.Eof(); rs.MoveNext()) lines.push_back(lineOf(rs, head.table, gs));
    return lines;
}

EventRejudge subHeatJudge(const EventHead& head, const GameSetting& gs, const JudgeChoice& choice,
                          const WriteMarkOwner& owner) {
    EventRejudge result;
    try {
        // With no judging chosen the rows are only read: no mark is taken and nothing is written.
        if (!choice.any()) {
            result.lines = readRejudgeLines(head, gs);
            return result;
        }
        const JudgeEvent event = prepareJudgeEvent(head.eventNumber, gs, choice);

        // The marks of the event's heats first; then, inside the transaction, the rows
        // are read and judged as they are stored then (a save under way has ended).
        EventHeatMarks marks(&owner);
        // The (UID, heat) pairs whose mark was granted; only their rows may be written below.
        std::set<std::pair<qint32, qint32>> free;
        Recordset heats = gdbMain.OpenRecordset(
            QStringLiteral("SELECT DISTINCT UID, 組 FROM 記録マスター WHERE 競技番号 = ? AND 水路 <= ? ORDER BY 組, UID"),
            {head.eventNumber, head.lanes}, dbOpenForwardOnly);
        // The heats are read to the end before the first mark is taken, so the loop that takes
        // marks does not depend on the open recordset.
        std::vector<std::pair<qint32, qint32>> keys;
        for (; !heats.Eof(); heats.MoveNext()) keys.emplace_back(heats.Fields(0).Value().toInt(), heats.Fields(1).Value().toInt());
        for (const auto& [uid, heat] : keys) {
            const WriteMarkResult taken = marks.take(uid, heat);
            if (taken == WriteMarkResult::Stopped) {
                // The operator has been told why: the event is left as it is.
                result.stopped = true;
                // Returning destroys `marks`, which releases the heats already taken. No row has
                // been read yet, so the result has no lines.
                return result;
            }
            if (taken == WriteMarkResult::Done)
                free.insert({uid, heat});
            else
                result.held.push_back({head.eventNumber, heat});
        }

        // Judgements wait here under their line's index until the commit has succeeded, so that no
        // line carries a judgement that was not stored.
        std::map<size_t, JudgedRow> judged;
        // Declared after `marks` and therefore destroyed before it: the heats stay marked until
        // the transaction has ended, also when an exception leaves the block.
        Transaction tx(gwsMain);
        result.lines = readRejudgeLines(head, gs);
        for (size_t i = 0; i < result.lines.size(); ++i) {
            const RejudgeLine& line = result.lines[i];
            // Skips the heats refused above, and also a heat that first appeared after the marks
            // were taken. Their lines stay in the result without a judgement.
            if (!free.count({line.uid, line.heat})) continue;
            JudgedRow row = judgeRow(event, choice, line.input);
            writeJudgedRow(line.uid, line.heat, line.lane, row);
            judged.emplace(i, std::move(row));
        }
        tx.Commit();
        // Reached only after the commit; an error before it jumps to the handler and leaves these
        // lines unjudged.
        for (auto& [i, row] : judged) result.lines[i].judged = std::move(row);
    } catch (const DbError& e) {
        result.failed = true;
        result.errorNumber = e.number();
        result.errorText = e.description();
        // Lines already read stay in the result for display, but none keeps a judgement.
        for (RejudgeLine& line : result.lines) line.judged.reset();
    }
    return result;
}

QString heldHeatsNotice(const std::vector<HeldHeat>& held) {
    QString text = QStringLiteral("次の組は他の処理で記録データの登録中のため、判定していません。");
    for (const HeldHeat& h : held) text += QStringLiteral("\r\n競技No%1　%2組").arg(h.eventNumber).arg(h.heat);
    return text;
}

// Error 3021 in event 12 gives "[subHeatJudge:3021]" and the description, then a line saying that
// the judging of event 12 was not written.
QString failedEventNotice(qint32 eventNumber, int number, const QString& description) {
    return QStringLiteral("[subHeatJudge:%1]%2\r\n競技No%3の判定は書き込まれていません。処理を中断しました。")
        .arg(number)
        .arg(description)
        .arg(eventNumber);
}
