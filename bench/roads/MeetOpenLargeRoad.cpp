// Meet open, large: the meet-open road on a meet of 5,000 swimmers and 20,000 result
// rows. Neither side reads a table's rows, so the time does not grow with them.
#include <memory>

#include "MeetOpen.h"
#include "Road.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr int kSwimmers = 5000;
constexpr int kResults = 20000;
constexpr int kLanes = 10;

class MeetOpenLarge final : public RoadFixture {
public:
    // m_meet is already constructed when this body runs, and both sides later open that same file
    // by its path.
    MeetOpenLarge() {
        Transaction tx(gwsMain);
        for (int n = 1; n <= kSwimmers; ++n)
            gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 所属１, 所属名称１)"
                                           " VALUES (?, ?, ?, ?, 1, 'テストクラブ')"),
                            {n, 1 + n % 2, QStringLiteral("選手%1").arg(n), QStringLiteral("センシュ%1").arg(n)});
        // Each result also carries a lap text of 20 times 9 characters, 180 in all, which makes
        // the rows wide as well as many.
        for (int r = 0; r < kResults; ++r) {
            // 200 results an event make 100 events of 20 heats with 10 lanes: r = 215 is event 2,
            // heat 2, lane 6, swimmer 216.
            const int uid = 1 + r / 200;
            gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, ゴール, ラップ１)"
                                           " VALUES (?, ?, ?, ?, ?, '  1:02.34', ?)"),
                            {uid, 1 + (r % 200) / kLanes, 1 + r % kLanes, uid, 1 + r % kSwimmers,
                             QStringLiteral("   31.20 ").repeated(20)});
        }
        // Done before any round, since baseline() reads through a connection of its own, which
        // sees only committed work.
        tx.Commit();
    }
    void measured() override { openMeetThroughProgram(m_meet.path()); }
    void baseline() override { openMeetRaw(m_meet.path()); }

private:
    MeetFixture m_meet;
    ScriptedMsgBox m_boxes;
};

// The maker takes no size, so this meet has the same row counts in every run.
const RoadRegistration meetOpenLarge({.name = QStringLiteral("meet open, large"),
                                      .baselineLabel = QStringLiteral("raw"),
                                      .target = 5.0,
                                      .make = [] { return std::make_unique<MeetOpenLarge>(); },
                                      .rounds = 25,
                                      .database = true});

}  // namespace
