/*
 * Checks the folder dialog with scripted answers and the cutting of a text at its first NUL.
 */
#include <gtest/gtest.h>

#include "common/FolderBrowse.h"
#include "support/ScriptedFileDialogs.h"

namespace {

// The result is non-zero for a choice; the full path goes to the first argument and its last part
// to the name.
TEST(FolderBrowse, TheChosenFolderAndItsName) {
    ScriptedFileDialogs dialogs;
    dialogs.answer(QStringLiteral("/data/meets"));
    QString chosen = QStringLiteral("old");
    QString name;
    EXPECT_NE(funBrowseFolder(chosen, std::nullopt, std::nullopt, QStringLiteral("データベースフォルダ"), &name),
              0);
    EXPECT_EQ(chosen, QStringLiteral("/data/meets"));
    EXPECT_EQ(name, QStringLiteral("meets"));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].kind, FileDialogRequest::Folder);
    EXPECT_EQ(dialogs.requests()[0].caption, QStringLiteral("データベースフォルダ"));
}

// An empty answer plays the cancel. Both texts start filled, which shows that a cancel empties
// them and does not leave the old choice.
TEST(FolderBrowse, CancelGivesZeroAndEmptyTexts) {
    ScriptedFileDialogs dialogs;
    dialogs.answer(QString());
    QString chosen = QStringLiteral("old");
    QString name = QStringLiteral("old");
    EXPECT_EQ(funBrowseFolder(chosen, std::nullopt, std::nullopt, std::nullopt, &name), 0);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(name.isEmpty());
}

// Everything from the first NUL on goes, even the x after the second one.
TEST(FolderBrowse, CutAtNul) {
    EXPECT_EQ(funCutAtNul(QStringLiteral("C:\\Riri") + QChar(0) + QChar(0) + u'x'), QStringLiteral("C:\\Riri"));
    EXPECT_EQ(funCutAtNul(QString(1, QChar(0))), QString());
    EXPECT_EQ(funCutAtNul(QStringLiteral("no nul")), QStringLiteral("no nul"));
}

}  // namespace
