#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ShellFixture.h"
#include "common/ProgramFolder.h"
#include "shell/frmInit.h"
#include "support/ScriptedFileDialogs.h"

namespace {

class frmInitTest : public ShellFixture {
protected:
    void SetUp() override {
        dbFolder = folder.file(QStringLiteral("DataBase"));
        QDir().mkpath(dbFolder);
    }
    void useDatabaseFolder() { writeIni({"[Path]", "Database=" + dbFolder}); }
    frmInit* meetList() { return qobject_cast<frmInit*>(main->findForm(QStringLiteral("frmInit"))); }
    void press(Qt::Key key) { QTest::keyClick(meetList()->lstList, key); }

    QString dbFolder;
    ScriptedFileDialogs dialogs;
};

TEST_F(frmInitTest, AnEmptyFolderLeavesOnlyNewPathAndCloseEnabled) {
    useDatabaseFolder();
    startMain();
    frmInit* list = meetList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("初期ﾒﾆｭｰ"));
    EXPECT_EQ(list->txtPath->text(), dbFolder);
    EXPECT_EQ(gsDbPath, dbFolder);
    EXPECT_EQ(list->lstList->count(), 0);
    EXPECT_FALSE(list->cmdSel->isEnabled());
    EXPECT_FALSE(list->cmdDel->isEnabled());
    EXPECT_TRUE(list->cmdNew->isEnabled());
    EXPECT_TRUE(list->cmdPath->isEnabled());
    EXPECT_EQ(list->cmdPath->text(), QStringLiteral("ﾊﾟｽ設定 (F9)"));
    // Keys of disabled buttons do nothing.
    press(Qt::Key_F1);
    press(Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmInitTest, WithoutAFolderSettingTheProgramFolderIsListedButNotUsed) {
    startMain();
    EXPECT_EQ(meetList()->txtPath->text(), gsAppPath);
    press(Qt::Key_F3);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽの場所が不明です。ﾊﾟｽ設定を行ってください。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_TRUE(QDir(gsAppPath).entryList({QStringLiteral("*.mdb")}).isEmpty());
}

TEST_F(frmInitTest, NewMeetWithoutTheTemplateSaysSo) {
    useDatabaseFolder();
    startMain();
    press(Qt::Key_F3);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("オリジナルのMDBが見つかりません。コピーに失敗しました。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_TRUE(QDir(dbFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(frmInitTest, F9AndF7OpenTheFolderDialog) {
    useDatabaseFolder();
    startMain();
    dialogs.answer(QString()).answer(QString());
    press(Qt::Key_F9);
    press(Qt::Key_F7);
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].kind, FileDialogRequest::Folder);
    EXPECT_EQ(dialogs.requests()[0].caption, QStringLiteral("データベースフォルダ選択"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmInitTest, TheProgramFolderCannotBecomeTheDatabaseFolder) {
    useDatabaseFolder();
    const QString before = readIni();
    startMain();
    dialogs.answer(folder.path() + QStringLiteral("/."));
    QTest::mouseClick(meetList()->cmdPath, Qt::LeftButton);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("バックアップ先を確認してください。ミオラ内にはバックアップできません。"));
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbCritical);
    EXPECT_EQ(readIni(), before);
}

TEST_F(frmInitTest, ChangingTheFolderWritesTheSettingAndListsAgain) {
    useDatabaseFolder();
    startMain();
    const QString other = folder.file(QStringLiteral("Other"));
    QDir().mkpath(other);
    dialogs.answer(other);
    press(Qt::Key_F9);
    EXPECT_EQ(meetList()->txtPath->text(), other);
    EXPECT_TRUE(readIni().contains(QStringLiteral("Database=") + other));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmInitTest, F10ClosesTheListAndLeavesTheProgramWithoutAMeet) {
    useDatabaseFolder();
    startMain();
    press(Qt::Key_F10);
    EXPECT_TRUE(openFormNames().isEmpty());
    EXPECT_FALSE(main->meetMenusEnabled());
    main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmInit")});
}

}  // namespace
