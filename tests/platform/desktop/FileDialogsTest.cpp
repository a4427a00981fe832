/*
 * Checks that the scripted dialogs hand out their answers in the order given, record each request,
 * and fail a test that opens a dialog without an answer.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "platform/desktop/FileDialogs.h"
#include "support/ScriptedFileDialogs.h"

namespace {

TEST(FileDialogs, ScriptedAnswersAndRequestsAreRecorded) {
    ScriptedFileDialogs dialogs;
    // The empty answer stands for a cancelled dialog.
    dialogs.answer(QStringLiteral("/tmp/a.csv")).answer(QString());
    EXPECT_EQ(chooseOpenFile(nullptr, QStringLiteral("開く"), QStringLiteral("/tmp"), QStringLiteral("CSV (*.csv)")),
              QStringLiteral("/tmp/a.csv"));
    EXPECT_TRUE(chooseFolder(nullptr, QStringLiteral("フォルダの選択"), QStringLiteral("/tmp")).isEmpty());
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].kind, FileDialogRequest::OpenFile);
    EXPECT_EQ(dialogs.requests()[0].filter, QStringLiteral("CSV (*.csv)"));
    EXPECT_EQ(dialogs.requests()[1].kind, FileDialogRequest::Folder);
}

TEST(FileDialogs, UnscriptedDialogFailsTheTestAndCancels) {
    // Starts with a value, so the check at the end passes only if the unanswered dialog really
    // returned nothing.
    std::optional<ChosenFileName> name = ChosenFileName(QStringLiteral("x"));
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedFileDialogs dialogs;
            name = chooseSaveFile(nullptr, QStringLiteral("保存"), QString());
        },
        "unanswered dialog");
    EXPECT_FALSE(name);
}

}  // namespace
