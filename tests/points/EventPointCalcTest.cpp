// The points of one event with two terminals on one meet file: the results are read
// inside the transaction that writes their points, so a result another terminal saves
// before that transaction is counted, never left out of points marked calculated.
#include <gtest/gtest.h>

#include "PointMeet.h"
#include "platform/db/MeetConnection.h"
#include "points/EventPointCalc.h"
#include "meet/GameSetting.h"
#include "meet/ProgSetting.h"
#include "support/ScriptedMsgBox.h"
#include "support/StatementTrap.h"

namespace {

TEST(EventPointCalcTest, AResultAnotherTerminalSavesBeforeTheWriteIsCounted) {
    PointMeet meet;
    ScriptedMsgBox boxes;
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    // Lane 2 (body 14) is saved as the fastest just as the calculation begins to write.
    StatementTrap trap(QStringLiteral("BEGIN IMMEDIATE"), [&other] {
        other.Execute(QStringLiteral("UPDATE 記録マスター SET ゴール = '   57.00' WHERE UID = 1 AND 水路 = 2"));
    });
    reopenProgramMeet(meet.path());
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    ProgSetting event;
    ASSERT_TRUE(funGetProgSetting(event, 1, kByUID));
    EventPointCalc calc(gs, 0, QStringLiteral("ﾎﾟｲﾝﾄ計算"));
    const EventCalcReport report = calc.calculate(event, false);
    ASSERT_TRUE(trap.fired());
    EXPECT_EQ(EventCalcResult::Done, report.result);
    EXPECT_TRUE(meet.scalar(QStringLiteral("SELECT 計算 FROM プログラム WHERE UID = 1")).toBool());
    // 57.00 (14) 10 points; 58.00 and 59.00 (13) 6 and 4.
    const auto points = [&meet](int body) {
        return meet.scalar(QStringLiteral("SELECT FLDE FROM SWRSTN WHERE FLDA = 1 AND FLDB = '11' AND FLDC = ? AND FLDSex = '1'"),
                           {meet.unit(body)})
            .toString();
    };
    EXPECT_EQ(QStringLiteral("  10.0"), points(14));
    EXPECT_EQ(QStringLiteral("  10.0"), points(13));
}

}  // namespace
