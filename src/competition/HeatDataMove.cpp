/*
 * Plans and writes the move of swimmers into heat 1 of a final. planMove works on the listed rows
 * alone and yields indexes into them, so moveRefusal and writeMove must be given the same
 * unchanged list along with the plan. writeMove asks for the refusal again inside its transaction,
 * then rewrites the final's lanes, marks the withdrawn rows of the source event and sets the heat
 * count, and commits last.
 */
#include "competition/HeatDataMove.h"

#include <QStringList>

#include <algorithm>

#include "common/ShiftJisText.h"
#include "meet/HeatsInUse.h"
#include "competition/LaneOrder.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

int funFinalLane(int lanes, int position) { return centreOutLane(lanes, position); }

MovePlan planMove(const std::vector<MoveRow>& rows, int lanes) {
    std::vector<int> order(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) order[i] = int(i);
    // Entry times are compared as text. That works because they are right-aligned in 8 characters:
    // "   59.10" sorts before " 1:02.30", as a blank comes before a digit.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const MoveRow& x = rows[size_t(a)];
        const MoveRow& y = rows[size_t(b)];
        if (x.entryTime != y.entryTime) return x.entryTime < y.entryTime;
        return x.number < y.number;
    });
    MovePlan plan;
    int position = 1;
    for (int i : order) {
        const MoveRow& row = rows[size_t(i)];
        if (row.entryTime.trimmed().isEmpty()) continue;
        // A withdrawn swimmer uses up no position, so the next one in order moves up into the
        // lane.
        if (row.absent) {
            plan.withdrawn.push_back(i);
            continue;
        }
        // Counted before the lanes run out: 10 eligible rows for 8 lanes give eligible 10 and 8
        // moves.
        ++plan.eligible;
        if (position > lanes) continue;
        plan.moved.emplace_back(funFinalLane(lanes, position++), i);
    }
    return plan;
}

namespace {

bool laneRowExists(qint32 uid, int lane) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 1 FROM 記録マスター WHERE UID = ? AND 組 = 1 AND 水路 = ?"), {uid, lane},
        dbOpenForwardOnly);
    return !rs.Eof();
}

// Puts the entry of a lane into heat 1 of the final; an empty lane when `row` is null.
// The lane's row is made anew: nothing of the swimmer who had the lane before (result,
// status, marks, times of the round before) stays with the one who has it now.
void writeLane(const MoveTarget& target, int lane, const MoveRow* row) {
    // A lane that gets nobody and has no row stays without one; if it has a row, that is replaced
    // by an empty one with number 0.
    if (!row && !laneRowExists(target.finalUid, lane)) return;
    std::array<int, 4> legs{};
    if (row) {
        // Legs missing from the text stay 0.
        const QStringList parts = row->legs.split(u',');
        for (int i = 0; i < 4 && i < parts.size(); ++i) legs[size_t(i)] = funCInt(parts.at(i));
    }
    gdbMain.Execute(QStringLiteral("DELETE FROM 記録マスター WHERE UID = ? AND 組 = 1 AND 水路 = ?"),
                    {target.finalUid, lane});
    gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (選手番号, 第１泳者, 第２泳者, 第３泳者, 第４泳者,"
                                   " エントリータイム, クラス番号, 競技番号, UID, 組, 水路)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                    {row ? row->number : 0, legs[0], legs[1], legs[2], legs[3], row ? row->entryTime : QString(),
                     row ? row->classNo : qint16(0), target.finalEventNumber, target.finalUid, lane});
}

}  // namespace

// The final's heats are asked about first, then the source heat of each withdrawn swimmer; the
// first refusal found is the one returned.
QString moveRefusal(const MoveTarget& target, const std::vector<MoveRow>& rows, const MovePlan& plan) {
    QString refusal = heatsInUseRefusal(target.finalUid, target.finalEventNumber);
    for (int index : plan.withdrawn)
        if (refusal.isEmpty())
            refusal = heatInUseRefusal(target.sourceUid, target.sourceEventNumber, rows[size_t(index)].heat);
    return refusal;
}

QString writeMove(const MoveTarget& target, const std::vector<MoveRow>& rows, const MovePlan& plan) {
    Transaction tx(gwsMain);
    // Final here: no heat editor takes a heat while this transaction lasts.
    if (QString refusal = moveRefusal(target, rows, plan); !refusal.isEmpty()) return refusal;
    // Indexed by lane number, so slot 0 stays unused. A lane still null after the next line is one
    // the move empties.
    std::vector<const MoveRow*> atLane(size_t(target.lanes) + 1, nullptr);
    for (const auto& [lane, index] : plan.moved) atLane[size_t(lane)] = &rows[size_t(index)];
    for (int lane = 1; lane <= target.lanes; ++lane) writeLane(target, lane, atLane[size_t(lane)]);
    for (int index : plan.withdrawn) {
        const MoveRow& row = rows[size_t(index)];
        gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 1, 棄権印刷マーク = '棄権',"
                                       " 棄権電光マーク = 'DS   DNS', 事由表示 = 6 WHERE UID = ? AND 組 = ? AND 水路 = ?"),
                        {target.sourceUid, row.heat, row.lane});
    }
    // Only a missing or zero heat count is raised to 1; a final that already has more heats keeps
    // its count.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 組 = 1 WHERE UID = ? AND COALESCE(組, 0) < 1"),
                    {target.finalUid});
    tx.Commit();
    return QString();
}
