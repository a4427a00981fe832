#include <gtest/gtest.h>

#include <stdexcept>

#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "support/ScriptedMsgBox.h"

namespace {

// A failure stops the body where it happens, is shown once under the procedure's name,
// and the run says it failed in the form of its body.
TEST(TrappedRun, AFailureStopsTheBodyIsShownAndReportedAsFailed) {
    ScriptedMsgBox boxes;
    const bool fail = boxes.prompts().isEmpty();  // always: the bodies below fail every time
    bool wentOn = false;
    EXPECT_FALSE(runTrapped(QStringLiteral("SaveData"), [&] {
        if (fail) throw DbError(3021, QStringLiteral("カレント レコードがありません。"));
        wentOn = true;
    }));
    EXPECT_FALSE(runTrapped(QStringLiteral("GetListUp"), [&]() -> bool {
        if (fail) throw std::runtime_error("no more room");
        return true;
    }));
    EXPECT_EQ(runTrapped(QStringLiteral("funRpt010200"), [&]() -> qint32 {
                  if (fail) throw DbError(3022, QStringLiteral("重複"));
                  return 4;
              }),
              -1);
    EXPECT_FALSE(wentOn);
    ASSERT_EQ(boxes.prompts().size(), 3);
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("[SaveData:3021]カレント レコードがありません。"));
    EXPECT_EQ(boxes.prompts()[1], QStringLiteral("[GetListUp:0]no more room"));
    EXPECT_EQ(boxes.prompts()[2], QStringLiteral("[funRpt010200:3022]重複"));
}

TEST(TrappedRun, ABodyThatRunsThroughGivesItsOwnResultAndShowsNothing) {
    ScriptedMsgBox boxes;
    EXPECT_TRUE(runTrapped(QStringLiteral("Form_Load"), [] {}));
    EXPECT_FALSE(runTrapped(QStringLiteral("GetCheck"), [] { return false; }));  // a refusal is no failure
    EXPECT_EQ(runTrapped(QStringLiteral("funRpt010200"), [] { return qint32(0); }), 0);
    EXPECT_EQ(runTrapped(QStringLiteral("funRpt010200"), [] { return qint32(7); }), 7);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

}  // namespace
