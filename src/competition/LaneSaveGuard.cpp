#include "competition/LaneSaveGuard.h"

#include <QStringList>

#include <algorithm>
#include <set>

#include "common/MsgBox.h"
#include "competition/Alternates.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

StoredLanes StoredLanes::read(qint32 uid, int heat, int firstLane, int lastLane) {
    StoredLanes stored;
    stored.m_uid = uid;
    stored.m_heat = heat;
    stored.m_first = firstLane;
    stored.m_last = lastLane;
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 BETWEEN ? AND ? ORDER BY 水路"),
        {uid, heat, firstLane, lastLane}, dbOpenForwardOnly);
    const int columns = rs.FieldCount();
    const int laneColumn = [&] {
        for (int c = 0; c < columns; ++c)
            if (rs.Fields(c).Name() == QStringLiteral("水路")) return c;
        return 0;
    }();
    for (; !rs.Eof(); rs.MoveNext()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << rs.Fields(c).Value();
        // Two rows of one lane (no key forbids them) count as one changed row when
        // either changes.
        QVariantList& kept = stored.m_rows[row.at(laneColumn).toInt()];
        kept += row;
    }
    return stored;
}

std::vector<int> StoredLanes::lanesWithRows(const StoredLanes& other) const {
    std::set<int> lanes;
    for (const auto& [lane, row] : m_rows) lanes.insert(lane);
    for (const auto& [lane, row] : other.m_rows) lanes.insert(lane);
    return {lanes.begin(), lanes.end()};
}

std::vector<int> StoredLanes::changedIn(const StoredLanes& now, const std::vector<int>& lanes) const {
    std::vector<int> changed;
    for (int lane : lanes) {
        const auto mine = m_rows.find(lane);
        const auto theirs = now.m_rows.find(lane);
        const bool same = mine == m_rows.end() ? theirs == now.m_rows.end()
                                                : theirs != now.m_rows.end() && mine->second == theirs->second;
        if (!same) changed.push_back(lane);
    }
    return changed;
}

void StoredLanes::take(const StoredLanes& now, const std::vector<int>& lanes) {
    m_uid = now.m_uid;
    m_heat = now.m_heat;
    m_first = now.m_first;
    m_last = now.m_last;
    for (int lane : lanes) {
        const auto theirs = now.m_rows.find(lane);
        if (theirs == now.m_rows.end()) m_rows.erase(lane);
        else m_rows[lane] = theirs->second;
    }
}

QString changedLanesQuestion(const std::vector<std::pair<int, int>>& heatAndLane) {
    QStringList names;
    for (const auto& [heat, lane] : heatAndLane)
        names << (lane >= kFirstAlternateLane ? QStringLiteral("補欠%1").arg(lane - kFirstAlternateLane + 1)
                                              : QStringLiteral("%1組 %2ｺｰｽ").arg(heat).arg(lane));
    return QStringLiteral("次の水路は、この画面に読み込んだ後に他の処理で変更されています。\r\n") +
           names.join(QStringLiteral("、")) +
           QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
}

namespace {

struct ScopeState {
    const LaneSaveScope* scope;
    StoredLanes now;
    std::vector<int> lanes;
};

std::vector<int> lanesOf(const LaneSaveScope& scope, const StoredLanes& now) {
    return scope.wholeRange ? scope.loaded->lanesWithRows(now) : scope.lanes;
}

}  // namespace

LaneSaveResult saveLanesGuarded(const std::vector<LaneSaveScope>& scopes, const std::function<bool()>& write) {
    // What the operator agreed to write over, per scope: the rows read when asked.
    std::vector<StoredLanes> accepted;
    accepted.reserve(scopes.size());
    for (const LaneSaveScope& scope : scopes) accepted.push_back(*scope.loaded);
    for (;;) {
        std::vector<std::pair<int, int>> changed;
        std::vector<ScopeState> states;
        {
            Transaction tx(gwsMain);
            for (size_t i = 0; i < scopes.size(); ++i) {
                const StoredLanes& base = accepted[i];
                ScopeState s{&scopes[i], StoredLanes::read(base.uid(), base.heat(), base.firstLane(), base.lastLane()),
                             {}};
                s.lanes = lanesOf(scopes[i], s.now);
                for (int lane : base.changedIn(s.now, s.lanes)) changed.emplace_back(base.heat(), lane);
                states.push_back(std::move(s));
            }
            if (changed.empty()) {
                if (!write()) return LaneSaveResult::Failed;
                for (ScopeState& s : states) {
                    const StoredLanes& base = *s.scope->loaded;
                    const StoredLanes written = StoredLanes::read(base.uid(), base.heat(), base.firstLane(), base.lastLane());
                    s.lanes = lanesOf(*s.scope, written);
                    s.now = written;
                }
                tx.Commit();
                for (ScopeState& s : states) s.scope->loaded->take(s.now, s.lanes);
                return LaneSaveResult::Saved;
            }
        }
        // Asked with nothing held; Yes writes over what was read just now.
        if (MsgBox(changedLanesQuestion(changed), vbYesNo + vbExclamation + vbDefaultButton2) != vbYes)
            return LaneSaveResult::Declined;
        for (size_t i = 0; i < states.size(); ++i) accepted[i].take(states[i].now, states[i].lanes);
    }
}
