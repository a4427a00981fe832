/*
 * Looks up a menu command by name in the screen catalog and runs it on a small meet, with scripted
 * answers to its message boxes.
 */
#include <gtest/gtest.h>

#include "FakeScreens.h"
#include "shell/ProgramScreens.h"
#include "shell/ScreenCatalog.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"

namespace {

// The menu's write-mark reset reaches the reset command, which asks before clearing.
TEST(ProgramScreens, WriteMarkResetIsReachableFromTheMenuCommand) {
    ScopedProgramState state;
    SmallMeet meet;
    CatalogTakenBack takenBack;
    registerProgramScreens();
    const auto* run = ScreenCatalog::command(QStringLiteral("mnuSetWrite"));
    ASSERT_NE(run, nullptr);
    ScriptedMsgBox boxes;
    boxes.answer(vbNo);
    (*run)();
    // Calling front() on an empty list is undefined, so the test stops here if nothing was asked.
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(boxes.shown().front().prompt.endsWith(QStringLiteral("書込み情報の初期化を行います。よろしいですか？")));
}

}  // namespace
