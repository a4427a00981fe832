/*
 * Drives the meet list from the keyboard and mouse against real files in a fresh program folder:
 * listing, creating, opening and deleting meets and changing the database folder. The fixtures
 * build on one another: a bare folder, then the folder setting and small hand-made meet files,
 * then the real templates, and last a second process that keeps a meet busy. Settings and files
 * are put in place before startMain, because the list is read as the main window starts. Opening a
 * meet sets gdbMain and closes the list, so the helpers that use the list need it open.
 */
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <iostream>
#include <string>

#include <sqlite3.h>

#include "ShellFixture.h"
#include "support/ChildProcessMain.h"
#include "support/SpoiledPage.h"
#include "common/ProgramFolder.h"
#include "meet/StoredMeetIdentity.h"
#include "shell/MeetDatabase.h"
#include "shell/MeetFiles.h"
#include "shell/frmInit.h"
#include "support/CommitStall.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SmallMeet.h"

namespace {

class frmInitTest : public ShellFixture {
protected:
    // Creates the folder without naming it in the ini, so that a test can still start without a
    // folder setting or with another one.
    void SetUp() override {
        dbFolder = folder.file(QStringLiteral("DataBase"));
        QDir().mkpath(dbFolder);
    }
    void useDatabaseFolder() { writeIni({"[Path]", "Database=" + dbFolder}); }
    frmInit* meetList() { return qobject_cast<frmInit*>(main->findForm(QStringLiteral("frmInit"))); }
    // The key goes to the list widget, not to a button. The list must be open, since meetList()
    // gives null otherwise.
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
    // The refusal has to come before the copying: the program folder is merely shown and must not
    // receive a meet.
    EXPECT_TRUE(QDir(gsAppPath).entryList({QStringLiteral("*.mdb")}).isEmpty());
}

TEST_F(frmInitTest, NewMeetWithoutTheTemplateSaysSo) {
    useDatabaseFolder();
    startMain();
    press(Qt::Key_F3);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("オリジナルのMDBが見つかりません。コピーに失敗しました。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    // A failed copy leaves nothing behind, neither a partial meet nor a lock file.
    EXPECT_TRUE(QDir(dbFolder).entryList(QDir::Files).isEmpty());
}

// The folder button's caption names F9, yet F7 opens the folder dialog and F9 does nothing
// on the list.
TEST_F(frmInitTest, F7OpensTheFolderDialogAndF9DoesNothing) {
    useDatabaseFolder();
    startMain();
    const QString before = readIni();
    press(Qt::Key_F9);
    EXPECT_TRUE(dialogs.requests().empty());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(readIni(), before);
    // Two empty answers, one for the key and one for the button; an empty path is what Qt's folder
    // dialog gives when it is cancelled.
    dialogs.answer(QString()).answer(QString());
    press(Qt::Key_F7);
    QTest::mouseClick(meetList()->cmdPath, Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[0].kind, FileDialogRequest::Folder);
    EXPECT_EQ(dialogs.requests()[0].caption, QStringLiteral("データベースフォルダ選択"));
    // The dialog starts at the database folder the list shows.
    EXPECT_EQ(dialogs.requests()[0].directory, dbFolder);
    EXPECT_EQ(dialogs.requests()[1].directory, dbFolder);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmInitTest, TheFolderDialogStartsAtHomeWhenTheShownFolderIsGone) {
    // The folder is named in the ini but was not created, so the dialog cannot start there.
    writeIni({"[Path]", "Database=" + folder.file(QStringLiteral("Gone"))});
    startMain();
    dialogs.answer(QString());
    press(Qt::Key_F7);
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].directory, QDir::homePath());
}

TEST_F(frmInitTest, TheProgramFolderCannotBecomeTheDatabaseFolder) {
    useDatabaseFolder();
    const QString before = readIni();
    startMain();
    // The same folder in another spelling: a plain comparison of the two strings would miss it.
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
    press(Qt::Key_F7);
    EXPECT_EQ(meetList()->txtPath->text(), other);
    // The choice is stored in the ini as well as shown, so it outlasts this window.
    EXPECT_TRUE(readIni().contains(QStringLiteral("Database=") + other));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmInitTest, F10ClosesTheListAndLeavesTheProgramWithoutAMeet) {
    useDatabaseFolder();
    startMain();
    press(Qt::Key_F10);
    EXPECT_TRUE(openFormNames().isEmpty());
    EXPECT_FALSE(main->meetMenusEnabled());
    // The menu item for the list stays usable without a meet; it is the way back after F10.
    main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmInit")});
}

}  // namespace

#include "platform/db/MeetConnection.h"

namespace {

// A meet file with only what the list reads: the 大会設定 row (none when name is null).
void makeMeetFile(const QString& path, const QVariant& name, const QString& from = QString(),
                  const QString& to = QString()) {
    // A workspace of its own leaves the program's gwsMain untouched, and the file is closed again
    // before the list reads it.
    Workspace ws;
    Database db = ws.CreateDatabase(path);
    db.Execute(QStringLiteral("CREATE TABLE 大会設定 (大会名1 TEXT, 始期間 TEXT, 終期間 TEXT)"));
    // A table without a row is a different case from a row with a blank name: the list reports the
    // first as missing settings.
    if (!name.isNull())
        db.Execute(QStringLiteral("INSERT INTO 大会設定 VALUES (?, ?, ?)"), {name, from, to});
    db.Close();
}

class frmInitListTest : public frmInitTest {
protected:
    void SetUp() override {
        frmInitTest::SetUp();
        useDatabaseFolder();
    }
    // gdbMain is global and would carry an open meet into the next test. It is closed first,
    // before the window and the temporary folder go.
    void TearDown() override {
        closeMeetIfOpen();
        frmInitTest::TearDown();
    }
    static void closeMeetIfOpen() {
        if (gdbMain.isOpen()) gdbMain.Close();
    }
    // The number is padded to two digits: 5 gives Riri05.mdb.
    QString meetPath(int n) const { return QDir(dbFolder).filePath(QStringLiteral("Riri%1.mdb").arg(n, 2, 10, QLatin1Char('0'))); }
    QStringList lines() {
        QStringList out;
        for (int i = 0; i < meetList()->lstList->count(); ++i) out << meetList()->lstList->item(i)->text();
        return out;
    }
    // Sends the press, release, double click and release that a real mouse gives, straight to the
    // viewport, so that the list widget itself recognises the double click.
    void doubleClickLine(int row) {
        QWidget* viewport = meetList()->lstList->viewport();
        const QPointF at = meetList()->lstList->visualItemRect(meetList()->lstList->item(row)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
    }
    // Rows count from 0 and are positions in the list, not meet numbers.
    void selectLine(int row) {
        QListWidget* list = meetList()->lstList;
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(frmInitListTest, DamagedFilesAreListedAsSuchAndTheListingGoesOn) {
    makeMeetFile(meetPath(1), QStringLiteral("春季大会"), QStringLiteral("2026/04/01"), QStringLiteral("2026/04/02"));
    makeMeetFile(meetPath(2), QVariant());  // no settings row
    // 4096 bytes of x have no SQLite header, so opening this one fails, while meet 2 opens but
    // lacks its settings.
    QFile junk(meetPath(3));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    makeMeetFile(meetPath(5), QStringLiteral("秋季大会"), QStringLiteral("2026/10/01"), QStringLiteral("2026/10/01"));
    startMain();

    // Number 4 has no file, so the fourth line carries 05: the number comes from the file name and
    // not from the position.
    const QStringList shown = lines();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("01 春季大会")));
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("2026/04/01～2026/04/02")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("02 ")));
    EXPECT_TRUE(shown[2].startsWith(QStringLiteral("03 ")));
    EXPECT_TRUE(shown[3].startsWith(QStringLiteral("05 秋季大会")));
    // Two boxes for four files: the sound meets raise none, and the damaged ones are reported in
    // the order of their numbers.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("2番目のﾃﾞｰﾀﾍﾞｰｽに大会設定が存在しません。"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("[Warning]"));
    EXPECT_TRUE(boxes.shown()[1].prompt.startsWith(QStringLiteral("3番目のﾃﾞｰﾀﾍﾞｰｽは開けません。")));
    EXPECT_TRUE(meetList()->cmdSel->isEnabled());
    EXPECT_TRUE(meetList()->cmdNew->isEnabled());
    EXPECT_TRUE(meetList()->cmdDel->isEnabled());

    // A damaged meet is not opened.
    boxes.clear();
    // Row 1 is meet 02. Choosing it repeats the message of the listing instead of opening a meet
    // without settings.
    selectLine(1);
    press(Qt::Key_F1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("2番目のﾃﾞｰﾀﾍﾞｰｽに大会設定が存在しません。"));
    EXPECT_FALSE(gdbMain.isOpen());
    EXPECT_FALSE(main->meetMenusEnabled());
}

// The list the program starts with takes the files read while the splash was up, and
// reads the folder itself when it holds other files by then.
TEST_F(frmInitListTest, TheStartListTakesTheFilesReadAheadOnlyWhenTheyAreStillTheFolders) {
    makeMeetFile(meetPath(1), QStringLiteral("春季大会"), QStringLiteral("2026/04/01"), QStringLiteral("2026/04/02"));
    makeMeetFile(meetPath(2), QStringLiteral("夏季大会"), QStringLiteral("2026/07/01"), QStringLiteral("2026/07/01"));
    {
        // The reading is declared before the window that gets a pointer to it and lives until that
        // window is deleted at the end of the block.
        MeetListReading ahead(meetListFolder());
        main = new frmMain(nullptr, &ahead);
        EXPECT_EQ(lines(), (QStringList{meetListLine(1, QStringLiteral("春季大会"), QStringLiteral("2026/04/01"),
                                                      QStringLiteral("2026/04/02")),
                                        meetListLine(2, QStringLiteral("夏季大会"), QStringLiteral("2026/07/01"),
                                                      QStringLiteral("2026/07/01"))}));
        delete main.data();
    }
    MeetListReading ahead(meetListFolder());
    // Added after the reading was made, so the reading knows two files and the folder holds three;
    // the new line shows that the folder was read again.
    makeMeetFile(meetPath(5), QStringLiteral("秋季大会"), QStringLiteral("2026/10/01"), QStringLiteral("2026/10/02"));
    main = new frmMain(nullptr, &ahead);
    ASSERT_EQ(lines().size(), 3);
    EXPECT_EQ(lines()[2], meetListLine(5, QStringLiteral("秋季大会"), QStringLiteral("2026/10/01"), QStringLiteral("2026/10/02")));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmInitListTest, NinetyNineMeetsFillTheFolder) {
    for (int n = 1; n <= 99; ++n) {
        // Empty files are enough, since a number counts as taken by its file name. Two digits end
        // at 99, so there is no number left for F3.
        QFile f(meetPath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    startMain();
    EXPECT_EQ(lines().size(), 99);
    // Drops whatever the listing of these empty files reported, so the last box is the one F3
    // raises.
    boxes.clear();
    press(Qt::Key_F3);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("これ以上大会は登録できません。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_EQ(QDir(dbFolder).entryList({QStringLiteral("*.mdb")}, QDir::Files).size(), 99);
}

TEST_F(frmInitListTest, TheFirstMeetIsChosenWhenTheListOpens) {
    makeMeetFile(meetPath(2), QStringLiteral("春季大会"));
    makeMeetFile(meetPath(4), QStringLiteral("夏季大会"));
    startMain();
    QListWidget* list = meetList()->lstList;
    ASSERT_EQ(list->count(), 2);
    // The first row is chosen, whatever its number: here that is meet 02.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_FALSE(list->item(1)->isSelected());
}

TEST_F(frmInitListTest, SelectWithoutALineAsksForOne) {
    makeMeetFile(meetPath(1), QStringLiteral("春季大会"));
    startMain();
    // The line chosen when the list opened, unchosen again.
    QListWidget* list = meetList()->lstList;
    // A click with Ctrl toggles the line, which is how the list can be left with nothing selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(0)).center());
    ASSERT_FALSE(list->item(0)->isSelected());
    press(Qt::Key_F1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("大会を選択してください。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("大会選択"));
    press(Qt::Key_F5);  // delete without a line: nothing
    // Still the one box from F1: without a line, F5 does not even ask.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(frmInitListTest, DeleteAsksFirstAndRemovesTheFile) {
    makeMeetFile(meetPath(1), QStringLiteral("春季大会"), QStringLiteral("2026/04/01"), QStringLiteral("2026/04/02"));
    makeMeetFile(meetPath(2), QStringLiteral("夏季大会"));
    startMain();
    selectLine(0);
    // The refusal comes first, so that the file is still there for the second try.
    boxes.answer(vbCancel);
    press(Qt::Key_F5);
    // The meet in words, without the padding of the list's columns.
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("大会№01[春季大会 2026/04/01～2026/04/02") +
                  QStringLiteral("]\r\n\r\nこの大会を削除します。この処理を行うとこの大会データは全てなくなります。\r\n"
                                 "バックアップを取ってから実行してください。\r\n\r\nよろしいですか？\r\n"));
    EXPECT_EQ(boxes.last().style, vbOKCancel + vbDefaultButton2);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Information"));
    EXPECT_TRUE(QFile::exists(meetPath(1)));

    // No line is selected again: after a cancelled question the same meet stays chosen, and F5
    // asks about it once more.
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_FALSE(QFile::exists(meetPath(1)));
    // The list is made again after the deletion, so meet 02 moves up to row 0.
    ASSERT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines()[0].startsWith(QStringLiteral("02 夏季大会")));
}

// The delete question answered by Enter, in a real box as the operator sees it: its default
// is キャンセル, so the meet stays, listed.
TEST_F(frmInitListTest, EnterOnTheDeleteQuestionDeletesNothing) {
    makeMeetFile(meetPath(1), QStringLiteral("春季大会"));
    startMain();
    selectLine(0);
    const QStringList listed = lines();
    RealMsgBoxes real;
    press(Qt::Key_F5);
    // Waits for the real box to be answered, since the file and the list mean something only after
    // that.
    real.waitForAnswers(1);
    ASSERT_EQ(real.texts().size(), 1);
    EXPECT_TRUE(real.texts()[0].contains(QStringLiteral("この大会を削除します。"))) << real.texts()[0].toStdString();
    EXPECT_TRUE(QFile::exists(meetPath(1)));
    EXPECT_EQ(lines(), listed);
}

// Without a lock file that can be written, nobody can tell whether the meet is
// in use: it is not deleted, and the message says why.
TEST_F(frmInitListTest, AMeetWhoseLockCannotBeHadIsNotDeleted) {
    makeMeetFile(meetPath(1), QStringLiteral("春季大会"));
    // A lock file left from making the meet would keep mkdir from succeeding. A folder in its
    // place cannot be opened for writing whoever runs the test, whereas permission bits would not
    // stop root.
    QFile::remove(meetPath(1) + QStringLiteral(".lock"));
    ASSERT_TRUE(QDir().mkdir(meetPath(1) + QStringLiteral(".lock")));
    const QString reason =
        QStringLiteral("データベース '%1' をロックできません。ロック ファイル '%1.lock' に書き込めません (Is a directory)。"
                       "フォルダとロック ファイルには、大会データを使うすべての利用者の書き込み権限が必要です。")
            .arg(QFileInfo(meetPath(1)).absoluteFilePath());
    startMain();
    // The listing needs the lock too, so the reason already shows up at the start, there with the
    // error number 3050.
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("1番目のﾃﾞｰﾀﾍﾞｰｽは開けません。\r\n[3050]") + reason);
    boxes.clear();
    selectLine(0);
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    // The refusal, then the list made again.
    ASSERT_EQ(boxes.shown().size(), 3u);
    // Box 0 is the delete question, box 1 the refusal, and box 2 comes from listing the folder
    // again.
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("[cmdDel_Click:0]") + reason);
    EXPECT_TRUE(QFile::exists(meetPath(1)));
}

TEST_F(frmInitListTest, AMeetOpenOnAnyTerminalIsNotDeleted) {
    makeMeetFile(meetPath(1), QStringLiteral("春季大会"));
    startMain();
    {
        // A second workspace in this process stands for the other terminal. Its open database is
        // enough to have the deletion refused after the operator has agreed.
        Workspace otherTerminal;
        Database open = otherTerminal.OpenDatabase(meetPath(1));
        selectLine(0);
        boxes.answer(vbOK);
        press(Qt::Key_F5);
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("大会№01は使用中です。使用している端末で大会を閉じてから削除してください。"));
        EXPECT_TRUE(QFile::exists(meetPath(1)));
        EXPECT_EQ(lines().size(), 1);
        open.Close();
    }
    // This terminal's own open meet counts too.
    gdbMain = gwsMain.OpenDatabase(meetPath(1));
    selectLine(0);
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_TRUE(QFile::exists(meetPath(1)));
    gdbMain.Close();

    selectLine(0);
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_FALSE(QFile::exists(meetPath(1)));
    // With both closed the deletion goes through and leaves the folder empty, the lock file
    // included.
    EXPECT_TRUE(QDir(dbFolder).entryList(QDir::Files).isEmpty());
}

}  // namespace

namespace {

// The meet list on the templates the build writes beside the program.
class frmInitMeetTest : public frmInitListTest {
protected:
    // The base setup comes first because it creates the folders and the ini. New meets are copies
    // of ReviVor5.xxx, and DBCheck.ini is needed by the structure check on opening.
    void SetUp() override {
        frmInitListTest::SetUp();
        const QDir bin(QCoreApplication::applicationDirPath());
        for (const char* name : {"ReviVor5.xxx", "DBCheck.ini"})
            ASSERT_TRUE(QFile::copy(bin.filePath(QLatin1String(name)), folder.file(QLatin1String(name)))) << name;
    }
    QString caption(const QString& name, const QString& number) const {
        return QStringLiteral("競泳ミオラ(Ver5.1)[") + name + QStringLiteral("] ファイルNo") + number;
    }
    // Checks that all the shared state agrees: caption, number, path and connection belong to the
    // same meet. Paths are compared in canonical form, since a temporary folder may be reached
    // through a symbolic link.
    void expectMeetOpen(const QString& name, int number) {
        const QString nn = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(main->windowTitle(), caption(name, nn));
        EXPECT_EQ(gsTaikaiNo, nn);
        EXPECT_EQ(QFileInfo(gsMdbPath).canonicalFilePath(), QFileInfo(meetPath(number)).canonicalFilePath());
        EXPECT_TRUE(gdbMain.isOpen());
        EXPECT_TRUE(main->meetMenusEnabled());
        EXPECT_EQ(main->findForm(QStringLiteral("frmInit")), nullptr);
    }
    // Going back to the list closes the meet, switches the meet menus off and takes its name out
    // of the caption.
    void backToTheList() {
        main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
        ASSERT_NE(meetList(), nullptr);
        EXPECT_FALSE(gdbMain.isOpen());
        EXPECT_FALSE(main->meetMenusEnabled());
        EXPECT_EQ(main->windowTitle(), gsWinTitle);
    }
    // Uses a connection of its own, so it works whether or not the program has the meet open. The
    // UPDATE has no condition because it is meant for the one settings row.
    void nameMeet(int number, const QString& name) {
        Workspace ws;
        Database db = ws.OpenDatabase(meetPath(number));
        db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?, 始期間 = ?, 終期間 = ?"),
                   {name, QStringLiteral("2026/08/01"), QStringLiteral("2026/08/02")});
        db.Close();
    }
};

TEST_F(frmInitMeetTest, CreateOpenReturnDeleteAndChangeTheFolder) {
    startMain();
    press(Qt::Key_F3);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.last().prompt.toStdString();
    // A new meet has no name yet, so the brackets in the caption are empty. F3 both makes the meet
    // and opens it.
    expectMeetOpen(QString(), 1);
    backToTheList();
    ASSERT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines()[0].startsWith(QStringLiteral("01 ")));
    // The only meet listed is chosen already: F1 opens it.
    press(Qt::Key_F1);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.last().prompt.toStdString();
    expectMeetOpen(QString(), 1);
    backToTheList();

    press(Qt::Key_F3);
    expectMeetOpen(QString(), 2);
    // Renamed while the program has it open; the list reads the files again on return and shows
    // the new name.
    nameMeet(2, QStringLiteral("夏季水泳大会"));
    backToTheList();
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("02 夏季水泳大会")));
    EXPECT_TRUE(lines()[1].endsWith(QStringLiteral("2026/08/01～2026/08/02")));

    // A double-click on a line opens that meet.
    doubleClickLine(1);
    expectMeetOpen(QStringLiteral("夏季水泳大会"), 2);

    backToTheList();
    selectLine(0);
    press(Qt::Key_F1);
    expectMeetOpen(QString(), 1);
    backToTheList();

    selectLine(0);
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_FALSE(QFile::exists(meetPath(1)));
    ASSERT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines()[0].startsWith(QStringLiteral("02 ")));

    // The next new meet takes the free number 01 again.
    press(Qt::Key_F3);
    expectMeetOpen(QString(), 1);
    backToTheList();

    const QString other = folder.file(QStringLiteral("Other"));
    QDir().mkpath(other);
    dialogs.answer(other);
    press(Qt::Key_F7);
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_FALSE(meetList()->cmdSel->isEnabled());
    // Numbers are counted for each folder: Riri01.mdb exists in the old folder, yet the new one
    // starts with 01 too.
    press(Qt::Key_F3);
    EXPECT_TRUE(QFile::exists(QDir(other).filePath(QStringLiteral("Riri01.mdb"))));
    EXPECT_EQ(gsTaikaiNo, QStringLiteral("01"));
}

// A new meet carries an identity of its own from its making (the template carries none),
// kept whenever it is opened; a meet made under the number of one deleted is another meet.
TEST_F(frmInitMeetTest, EachNewMeetCarriesAnIdentityOfItsOwn) {
    {
        Workspace ws;
        // Opened read-only, so that looking at the template does not change what later meets are
        // copied from.
        Database made = ws.OpenDatabase(folder.file(QStringLiteral("ReviVor5.xxx")), false, true);
        EXPECT_FALSE(made.TableExists(QStringLiteral("大会識別")));
    }
    startMain();
    press(Qt::Key_F3);
    expectMeetOpen(QString(), 1);
    const QString first = storedMeetIdentity(gdbMain);
    EXPECT_FALSE(first.isEmpty());
    backToTheList();
    press(Qt::Key_F1);
    expectMeetOpen(QString(), 1);
    // Opening again must keep the identity, so it is given at the making and not at each opening.
    EXPECT_EQ(storedMeetIdentity(gdbMain), first);
    backToTheList();
    press(Qt::Key_F3);
    expectMeetOpen(QString(), 2);
    const QString second = storedMeetIdentity(gdbMain);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    backToTheList();

    // Frees number 01, so that the next meet gets the same file name. Its identity must still
    // differ, which rules out one derived from the number or path.
    selectLine(0);
    boxes.answer(vbOK);
    press(Qt::Key_F5);
    ASSERT_FALSE(QFile::exists(meetPath(1)));
    press(Qt::Key_F3);
    expectMeetOpen(QString(), 1);
    const QString anew = storedMeetIdentity(gdbMain);
    EXPECT_FALSE(anew.isEmpty());
    EXPECT_NE(anew, first);
    EXPECT_NE(anew, second);
}

TEST_F(frmInitMeetTest, ANewMeetNeverReplacesAFile) {
    QFile junk(meetPath(1));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a meet");
    junk.close();
    startMain();
    // The junk file was reported while listing; those boxes are not the subject here.
    boxes.clear();
    press(Qt::Key_F3);
    // The unreadable file still occupies number 01, so the new meet goes to 02 and the file keeps
    // its content.
    expectMeetOpen(QString(), 2);
    ASSERT_TRUE(junk.open(QIODevice::ReadOnly));
    EXPECT_EQ(junk.readAll(), QByteArray("not a meet"));
}

TEST_F(frmInitMeetTest, AnOlderLayoutIsNotOpened) {
    // The old template has to go first, because QFile::copy does not overwrite an existing file.
    QFile::remove(folder.file(QStringLiteral("ReviVor5.xxx")));
    ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("OldReviVor5.xxx")),
                            folder.file(QStringLiteral("ReviVor5.xxx"))));
    startMain();
    press(Qt::Key_F3);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("最新データベースではありません。このDBは使用できません。"));
    EXPECT_FALSE(gdbMain.isOpen());
    EXPECT_FALSE(main->meetMenusEnabled());
    EXPECT_NE(meetList(), nullptr);
    // The check comes after the copying: the new file exists and stays, but it is not opened.
    EXPECT_TRUE(QFile::exists(meetPath(1)));
}

// A terminal killed in the middle of a commit leaves a journal that only a
// connection that may write can roll back; the list, the selection and
// compacting meet the meet as it was before that save.
TEST_F(frmInitMeetTest, AMeetLeftByACrashInTheMiddleOfACommitIsListedSelectedAndCompacted) {
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("ReviVor5.xxx")), meetPath(1)));
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("ReviVor5.xxx")), meetPath(2)));
    // Two meets are needed, because the first connection that may write rolls the journal back.
    // Compacting and listing each have to meet a journal of their own.
    for (int n : {1, 2}) {
        // QFile::copy carries over the permissions of the source, so the copy is made writable
        // before it is named.
        QFile::setPermissions(meetPath(n), QFile::ReadOwner | QFile::WriteOwner);
        nameMeet(n, QStringLiteral("夏季水泳大会"));
        QString output;
        ASSERT_TRUE(killInTheMiddleOfACommit(meetPath(n), &output)) << output.toStdString();
        // What the meet list met before: a read-only connection cannot read the file.
        sqlite3* raw = nullptr;
        sqlite3_open_v2(meetPath(n).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        // Without extended codes SQLite returns plain SQLITE_READONLY, which would not tell a
        // waiting rollback from other refusals.
        sqlite3_extended_result_codes(raw, 1);
        EXPECT_EQ(SQLITE_READONLY_ROLLBACK, sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr));
        sqlite3_close(raw);
    }

    // Compacting first (meet 2): the copy holds the meet as before the save.
    const QString compacted = QDir(dbFolder).filePath(QStringLiteral("Compacted.mdb"));
    // Compacting has to recover the source as well as write the copy: afterwards the source has no
    // hot journal.
    Workspace::CompactDatabase(meetPath(2), compacted);
    EXPECT_FALSE(hasHotJournal(meetPath(2)));
    {
        Workspace ws;
        Database copy = ws.OpenDatabase(compacted, false, true);
        EXPECT_EQ(scalarOf(copy, QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString(), QStringLiteral("夏季水泳大会"));
        copy.Close();
    }
    // Taken away so that the folder holds just the two meets when the list reads it.
    QFile::remove(compacted);

    // Listing first (meet 1), then selecting it.
    startMain();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.last().prompt.toStdString();
    ASSERT_EQ(lines().size(), 2);
    // The first three characters are the number and a blank, as in "01 ", and the name follows.
    for (const QString& line : lines()) EXPECT_TRUE(line.mid(3).startsWith(QStringLiteral("夏季水泳大会"))) << line.toStdString();
    // The listing alone has rolled the journal back, before anything was selected.
    EXPECT_FALSE(hasHotJournal(meetPath(1)));
    selectLine(0);
    press(Qt::Key_F1);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.last().prompt.toStdString();
    expectMeetOpen(QStringLiteral("夏季水泳大会"), 1);
    EXPECT_EQ(scalarOf(gdbMain, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Another terminal in a process of its own, busy with a meet file: "exclusive" has it
// opened exclusively, "long-write" is in the middle of a long write (the file locked
// for its commit). It prints READY, then holds on until a line arrives on its input.
int busyTerminalMain() {
    // Runs in the child process; the scenario and the path come through the environment. A return
    // code of 2 or 3 means that it ended without READY, which ready() then reports as false.
    const QString scenario = qEnvironmentVariable("MIORA_BUSY_TERMINAL");
    const QString path = qEnvironmentVariable("MIORA_BUSY_MEET");
    std::string line;
    if (scenario == u"exclusive") {
        Workspace ws;
        Database db = ws.OpenDatabase(path, true);
        std::printf("READY\n");
        // Output to a pipe is buffered, so without the flush the parent would wait for READY until
        // its time ran out.
        std::fflush(stdout);
        std::getline(std::cin, line);
    } else {
        sqlite3* db = nullptr;
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) return 2;
        // The transaction is held open with an uncommitted change. The exclusive lock keeps other
        // connections from reading the file as well as from writing it, unless it is in WAL mode.
        if (sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE 大会設定 SET 大会名1 = '書込み中'", nullptr, nullptr, nullptr) !=
            SQLITE_OK)
            return 3;
        std::printf("READY\n");
        std::fflush(stdout);
        std::getline(std::cin, line);
        // Undoes the name, so that the test can later expect the meet under the name it had
        // before.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return 0;
}

// Registered while the program's globals are set up, before main runs, so that the test
// executable, started again with this variable set, can act as the terminal.
const bool kBusyTerminalRegistered = registerChildProcessMain("MIORA_BUSY_TERMINAL", busyTerminalMain);

// Owns the child process. Wait for ready() before relying on the file being busy; finish() lets it
// go and waits for its end.
class BusyTerminal {
public:
    BusyTerminal(const QString& scenario, const QString& path) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIORA_BUSY_TERMINAL"), scenario);
        env.insert(QStringLiteral("MIORA_BUSY_MEET"), path);
        m_process.setProcessEnvironment(env);
        // Starts this same test executable again; the environment makes it the busy terminal.
        m_process.start(QCoreApplication::applicationFilePath(), {});
    }
    ~BusyTerminal() { finish(); }
    bool ready() {
        // READY may arrive in pieces, so the output is collected until it is complete. The loop
        // also ends when nothing comes for 30 seconds or the child has ended.
        QByteArray out;
        while (!out.contains("READY") && m_process.waitForReadyRead(30000)) out += m_process.readAllStandardOutput();
        return out.contains("READY");
    }
    // May be called more than once: the destructor calls it again and finds the process ended. The
    // line wakes the child's getline; a child that has not ended after ten seconds is killed.
    void finish() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.write("done\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

class frmInitBusyTest : public frmInitMeetTest {};

TEST_F(frmInitBusyTest, AMeetBusyOnAnotherTerminalIsListedAsInUseNotDamaged) {
    for (const char* scenario : {"exclusive", "long-write"}) {
        SCOPED_TRACE(scenario);
        // The second round starts from a fresh copy, as QFile::copy fails when the target exists.
        QFile::remove(meetPath(1));
        ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("ReviVor5.xxx")), meetPath(1)));
        QFile::setPermissions(meetPath(1), QFile::ReadOwner | QFile::WriteOwner);
        // The name has to be stored before the terminal takes the file, since afterwards this
        // write would be locked out too.
        nameMeet(1, QStringLiteral("夏季水泳大会"));
        auto other = std::make_unique<BusyTerminal>(QString::fromLatin1(scenario), meetPath(1));
        ASSERT_TRUE(other->ready());
        boxes.clear();
        startMain();
        ASSERT_EQ(lines().size(), 1);
        // The line still carries the meet's number but a notice in place of its name, as the
        // settings cannot be read at that moment.
        EXPECT_TRUE(lines()[0].startsWith(QStringLiteral("01 ＊＊ 他の端末で使用中です ＊＊"))) << lines()[0].toStdString();
        EXPECT_TRUE(boxes.shown().empty()) << boxes.last().prompt.toStdString();

        // Chosen while still busy: said so, and nothing is opened.
        selectLine(0);
        press(Qt::Key_F1);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("1番目のﾃﾞｰﾀﾍﾞｰｽは他の端末で使用中です。しばらくしてから選択してください。"));
        EXPECT_FALSE(gdbMain.isOpen());

        // Once the other terminal is done, the same line opens the meet by its name.
        other->finish();
        // The line is still selected, so F1 alone tries again. The name in the caption shows that
        // the file is read anew and that the other terminal's change was rolled back.
        press(Qt::Key_F1);
        expectMeetOpen(QStringLiteral("夏季水泳大会"), 1);
        main->menuItem(QStringLiteral("mnuMenuInit"))->trigger();
        // The window and its connection go before the next round replaces the file and starts
        // another window.
        delete main.data();
        closeMeetIfOpen();
    }
}

// Results of the structure check that neither open the meet nor offer the upgrade
// are each told as what they are.
TEST_F(frmInitBusyTest, CheckResultsThatOpenNothingSayWhatIsWrong) {
    ASSERT_TRUE(QFile::copy(folder.file(QStringLiteral("ReviVor5.xxx")), meetPath(1)));
    QFile::setPermissions(meetPath(1), QFile::ReadOwner | QFile::WriteOwner);
    nameMeet(1, QStringLiteral("夏季水泳大会"));
    startMain();
    // Picks the meet and returns the text of the single box shown. Any other number of boxes gives
    // a text such as "(2 boxes)", so the comparison fails and says how many there were.
    auto choose = [&] {
        boxes.clear();
        selectLine(0);
        press(Qt::Key_F1);
        EXPECT_FALSE(gdbMain.isOpen());
        EXPECT_NE(meetList(), nullptr);
        return boxes.shown().size() == 1u ? boxes.last().prompt : QStringLiteral("(%1 boxes)").arg(boxes.shown().size());
    };

    {  // a table held by another terminal
        Workspace other;
        Database db = other.OpenDatabase(meetPath(1));
        // Denying others the reading of one table is enough: the meet still opens, but its
        // structure cannot be checked.
        Recordset held = db.OpenRecordset(QStringLiteral("記録マスター"), dbOpenTable, dbDenyRead);
        EXPECT_EQ(choose(), QStringLiteral("他の端末がこの大会データを使用中のため、構造を確認できません。\r\n"
                                           "しばらくしてからやり直してください。"));
        // Released before the next case, which would otherwise meet the held table instead of the
        // missing list.
        held.Close();
        db.Close();
    }

    const QString ini = folder.file(QStringLiteral("DBCheck.ini"));
    QFile list(ini);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // Keeps the good list in memory, because the file is removed, then written with a wrong count,
    // and finally restored.
    const QByteArray text = list.readAll();
    list.close();
    ASSERT_TRUE(QFile::remove(ini));
    EXPECT_EQ(choose(), QStringLiteral("DBCheck.iniが見つからないか、テーブルが登録されていません。\r\n"
                                       "大会データの構造を確認できません。"));

    QByteArray counted = text;
    const qsizetype at = counted.indexOf("TableCount=");
    // Replaces the entry up to its line end and leaves the rest alone, so the count of 100000 is
    // the one thing that no longer fits.
    counted.replace(at, counted.indexOf("\r\n", at) - at, "TableCount=100000");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(counted);
    list.close();
    EXPECT_EQ(choose(), QStringLiteral("DBCheck.iniが壊れています。TableCountと登録されたテーブルの数が一致しません。"));

    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The good list is back, so the last refusal can come just from the meet itself. Spoiling the
    // page is kept for the end because it is not undone.
    list.write(text);
    list.close();
    ASSERT_TRUE(spoilTablePage(meetPath(1), "エントリー"));  // a table whose page is garbage
    EXPECT_EQ(choose(), QStringLiteral("大会データが壊れているか、読み込めません。このDBは使用できません。"));
}

}  // namespace
