/*
 * Saves heat rows in a loop of compare, ask and write. Each pass opens a transaction, reads the
 * rows again and compares them with what the operator has seen; without a difference it writes and
 * commits, otherwise it ends the transaction, asks, and starts over on a Yes.
 */
#include "competition/LaneSaveGuard.h"

#include <algorithm>

#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/OtherWrites.h"

namespace {

// A whole-range scope takes the lanes of both sides, so that a row added or deleted meanwhile is
// compared too.
QList<int> lanesOf(const LaneSaveScope& scope, const RowsAsLoaded& seen, const RowsAsLoaded& now) {
    if (!scope.wholeRange) return scope.lanes;
    QList<int> lanes = seen.keys();
    for (int lane : now.keys())
        if (!lanes.contains(lane)) lanes << lane;
    std::sort(lanes.begin(), lanes.end());
    return lanes;
}

}  // namespace

RowsAsLoaded readHeatRows(qint32 uid, int heat, int firstLane, int lastLane) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 BETWEEN ? AND ?"),
        {uid, heat, firstLane, lastLane}, dbOpenSnapshot);
    return RowsAsLoaded::of(rs, QStringLiteral("水路"));
}

LaneSaveResult saveLanesGuarded(const std::vector<LaneSaveScope>& scopes, const std::function<bool()>& write) {
    // What the operator has seen of each scope: the rows loaded, and the rows another
    // writer changed that the operator agreed to write over.
    std::vector<RowsAsLoaded> seen;
    seen.reserve(scopes.size());
    // Copied, so that a No or a failed write leaves the screen's loaded rows as they were.
    for (const LaneSaveScope& scope : scopes) seen.push_back(*scope.loaded);
    for (;;) {
        QStringList changed;
        {
            Transaction tx(gwsMain);
            std::vector<RowsAsLoaded> written;
            written.reserve(scopes.size());
            for (size_t i = 0; i < scopes.size(); ++i) {
                written.push_back(scopes[i].readNow());
                const RowsAsLoaded& now = written.back();
                const QList<RowChange> others =
                    seen[i].changesIn(now, lanesOf(scopes[i], seen[i], now), scopes[i].fields);
                changed += laneNames(others);
                // These rows now count as seen: after a Yes, the next pass asks only about changes
                // made since this read.
                seen[i].take(now, changedKeys(others));
            }
            if (changed.isEmpty()) {
                if (!write()) return LaneSaveResult::Failed;
                for (size_t i = 0; i < scopes.size(); ++i)
                    if (!scopes[i].setWritten || !scopes[i].setWritten(written[i])) written[i] = scopes[i].readNow();
                tx.Commit();
                // Done only after the commit, so the screen's rows never hold values that were
                // rolled back.
                for (size_t i = 0; i < scopes.size(); ++i)
                    scopes[i].loaded->take(written[i], lanesOf(scopes[i], *scopes[i].loaded, written[i]));
                return LaneSaveResult::Saved;
            }
        }
        // Asked with nothing held; Yes writes over what was read just now.
        if (!askToWriteOverOtherWrites(changed)) return LaneSaveResult::Declined;
    }
}
