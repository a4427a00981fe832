#include "competition/LaneSaveGuard.h"

#include "common/MsgBox.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

namespace {

QList<int> lanesOf(const LaneSaveScope& scope, const RowsAsLoaded& seen, const RowsAsLoaded& now) {
    return scope.wholeRange ? seen.keysWith(now) : scope.lanes;
}

}  // namespace

LaneSaveResult saveLanesGuarded(const std::vector<LaneSaveScope>& scopes, const std::function<bool()>& write) {
    // What the operator has seen of each scope: the rows loaded, and the rows another
    // writer changed that the operator agreed to write over.
    std::vector<RowsAsLoaded> seen;
    seen.reserve(scopes.size());
    for (const LaneSaveScope& scope : scopes) seen.push_back(*scope.loaded);
    for (;;) {
        QList<int> changed;
        {
            Transaction tx(gwsMain);
            std::vector<RowsAsLoaded> now;
            for (size_t i = 0; i < scopes.size(); ++i) {
                now.push_back(scopes[i].readNow());
                const QList<int> others = seen[i].changedIn(now[i], lanesOf(scopes[i], seen[i], now[i]));
                changed += others;
                seen[i].take(now[i], others);
            }
            if (changed.isEmpty()) {
                if (!write()) return LaneSaveResult::Failed;
                std::vector<RowsAsLoaded> written;
                for (const LaneSaveScope& scope : scopes) written.push_back(scope.readNow());
                tx.Commit();
                for (size_t i = 0; i < scopes.size(); ++i)
                    scopes[i].loaded->take(written[i], lanesOf(scopes[i], *scopes[i].loaded, written[i]));
                return LaneSaveResult::Saved;
            }
        }
        // Asked with nothing held; Yes writes over what was read just now.
        if (MsgBox(funOtherWriterQuestion(changed), vbYesNo + vbExclamation + vbDefaultButton2) != vbYes)
            return LaneSaveResult::Declined;
    }
}
