// The backup and restore windows in the running program: opened from their menu items,
// a meet saved through the backup window and put back under another number through the
// restore window, by keys and the mouse; their refusals.
#include <optional>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "common/DriveList.h"
#include "common/FolderList.h"
#include "maintenance/BackupSet.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DataBackup.h"
#include "maintenance/MaintenanceScreens.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/frmDBUpDate.h"
#include "maintenance/frmDataBP.h"
#include "maintenance/frmDataConv.h"
#include "platform/db/MeetConnection.h"
#include "shell/FakeScreens.h"
#include "shell/ShellFixture.h"
#include "support/FakeVolume.h"
#include "support/MaintenanceMeet.h"
#include "support/RealMsgBoxes.h"
#include "support/SmallMeet.h"
#include "support/StatementTrap.h"

namespace {

const QString kMeetName = QStringLiteral("夏季水泳大会");

QStringList entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// With MIORA_SCREENSHOTS set, a picture of the main window with the screen as the test left it.
void picture(QWidget* main, const QString& name) {
    const QString folder = qEnvironmentVariable("MIORA_SCREENSHOTS");
    if (!folder.isEmpty()) main->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void clickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The program with a database folder holding meets 01, 02 and 05, a removable drive (a
// fake one the size of a USB stick) and a temporary folder of the test's own.
class BackupScreens : public ShellFixture {
protected:
    void SetUp() override {
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toUtf8());
        const QDir built(SmallMeet::builtProgramFolder());
        for (const QString& name : {kMeetTemplateName, kOldMeetTemplateName, QStringLiteral("DBCheck.ini")})
            ASSERT_TRUE(QFile::copy(built.filePath(name), folder.file(name)));
        dbFolder = folder.file(QStringLiteral("DataBase"));
        QDir().mkpath(dbFolder);
        for (int n : {1, 2, 5}) makeMeet(n, n == 5 ? kMeetName : QStringLiteral("大会%1").arg(n));
        writeIni({"[Path]", "Database=" + dbFolder, "[SYSTEM]", "MENU=TRUE"});
        stick = m_drive.filePath(QStringLiteral("USB"));
        QDir().mkpath(stick);
        volume.add(stick, 64 << 20, VolumeKind::Removable);
        registerMaintenanceScreens();
        screens.add(QStringLiteral("frmSetTaikai"));
        startMain();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        if (gdbMain.isOpen()) gdbMain.Close();
        gdbMain = Database();
        if (m_oldTemp.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", m_oldTemp);
    }
    QString meetPath(int n) const { return QDir(dbFolder).filePath(QStringLiteral("Riri%1.mdb").arg(n, 2, 10, QChar('0'))); }
    void makeMeet(int n, const QString& name) {
        QFile::copy(folder.file(kMeetTemplateName), meetPath(n));
        QFile::setPermissions(meetPath(n), QFile::ReadOwner | QFile::WriteOwner);
        Workspace ws;
        Database db = ws.OpenDatabase(meetPath(n));
        fillMaintenanceMeet(db, name, {2, 1, 8, 16});
        db.Close();
    }
    QStringList rowsOf(const QString& path, const QString& table) {
        Workspace ws;
        Database db = ws.OpenDatabase(path, false, true);
        const QStringList rows = tableRows(db, table);
        db.Close();
        return rows;
    }
    frmDataBP* backupWindow() { return qobject_cast<frmDataBP*>(main->findForm(QStringLiteral("frmDataBP"))); }
    frmDataConv* restoreWindow() { return qobject_cast<frmDataConv*>(main->findForm(QStringLiteral("frmDataConv"))); }
    // F10 closes the backup window; the restore window opens from its menu item.
    frmDataConv* fromBackupToRestore(frmDataBP* bp) {
        QTest::keyClick(bp->lstList, Qt::Key_F10);
        settle();
        main->menuItem(QStringLiteral("mnuMenuConv"))->trigger();
        boxes.clear();
        return restoreWindow();
    }
    void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    RegisteredScreens screens;
    FakeVolume volume;
    QString dbFolder;
    QString stick;

private:
    QTemporaryDir m_temp;
    QTemporaryDir m_drive;
    QByteArray m_oldTemp;
};

TEST_F(BackupScreens, AMeetIsSavedToAStickAndRestoredUnderAFreeNumber) {
    const QStringList swimmers = rowsOf(meetPath(5), QStringLiteral("選手マスター"));
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    frmDataBP* bp = backupWindow();
    ASSERT_NE(bp, nullptr);
    EXPECT_EQ(bp->windowTitle(), QStringLiteral("データバックアップ"));
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(bp->parentWidget())->pos(), QPoint(0, 0));
    EXPECT_EQ(main->windowTitle(), gsWinTitle);
    EXPECT_EQ(entries(bp->lstList),
              (QStringList{QStringLiteral("01 大会1"), QStringLiteral("02 大会2"), QStringLiteral("05 ") + kMeetName}));
    // The status says what to do; once the list has the focus (where the platform gives it
    // to the window's first control at once), what to do with it.
    EXPECT_EQ(bp->StatusBar1->currentMessage(), bp->lstList->hasFocus()
                                                    ? QStringLiteral("バックアップを行うデータを選択してください。")
                                                    : QStringLiteral("バックアップ元データベースを選択してください。"));
    EXPECT_EQ(bp->Dir1->path(), stick);  // the removable drive comes first
    EXPECT_FALSE(bp->ProgressBar1->isVisible());

    // F5 without a meet chosen.
    QTest::keyClick(bp->lstList, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("バックアップデータベースを選択してください。")});
    boxes.clear();

    // The stick holds two files of its own: the question says they go.
    for (const QString& name : {QStringLiteral("memo.txt"), QStringLiteral("list.csv")}) {
        QFile f(QDir(stick).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept until the backup");
    }
    clickRow(bp->lstList, 2);
    boxes.answer(vbOK);
    QTest::keyClick(bp->lstList, Qt::Key_F5);
    picture(main, QStringLiteral("frmDataBP_done"));
    ASSERT_EQ(boxes.shown().size(), 2u) << boxes.prompts().join(" | ").toStdString();
    const QString target = QDir::toNativeSeparators(stick);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("05  %1 を\r%2 にバックアップします。\r%2 のフォルダ内のファイルはすべて削除されます。\r\rよろしいですか？")
                                           .arg(kMeetName, target));
    EXPECT_FALSE(QFileInfo::exists(QDir(stick).filePath(QStringLiteral("memo.txt"))));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("データバックアップ"));
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("バックアップは正常に終了しました。"));
    EXPECT_EQ(bp->StatusBar1->currentMessage(), QStringLiteral("バックアップは正常に終了しました。"));
    EXPECT_EQ(backupSetKey(funBupIniPath(stick), QStringLiteral("Title")), kMeetName);
    EXPECT_EQ(backupSetKey(funBupIniPath(stick), QStringLiteral("DataBase")), QStringLiteral("5"));
    EXPECT_TRUE(QFileInfo::exists(QDir(stick).filePath(QStringLiteral("BupVer5.001"))));

    // F10 closes it.
    QTest::keyClick(bp->lstList, Qt::Key_F10);
    settle();
    EXPECT_EQ(backupWindow(), nullptr);

    main->menuItem(QStringLiteral("mnuMenuConv"))->trigger();
    frmDataConv* conv = restoreWindow();
    ASSERT_NE(conv, nullptr);
    EXPECT_EQ(conv->windowTitle(), QStringLiteral("レストア・コンバート"));
    EXPECT_EQ(conv->lstList->count(), 99);
    EXPECT_EQ(conv->lstList->item(2)->text(), QStringLiteral("03 (未登録)"));
    EXPECT_EQ(conv->lstList->item(4)->text(), QStringLiteral("05 ") + kMeetName);
    EXPECT_TRUE(conv->OptFile[1]->isChecked());
    EXPECT_EQ(conv->StatusBar1->currentMessage(), QStringLiteral("（未登録）の大会番号を選択してください。"));
    boxes.clear();

    // A number with a meet is refused.
    clickRow(conv->lstList, 4);
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("空いてる番号を選択して下さい")});
    boxes.clear();

    clickRow(conv->lstList, 2);
    picture(main, QStringLiteral("frmDataConv_chosen"));
    boxes.answer(vbOK);
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 2u) << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("データベース復元"));
    const QString question = boxes.shown()[0].prompt;
    EXPECT_TRUE(question.startsWith(QStringLiteral("データベースNo 3 に %1/ からバックアップデータを復元します。\rよろしいですか？\r\r***バックアップ情報***")
                                        .arg(target)))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("大会名            [%1]").arg(kMeetName)));
    EXPECT_TRUE(question.endsWith(QStringLiteral("データベースNo [ 3]")));
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("レストア・コンバートが終了しました"));
    settle();
    EXPECT_EQ(restoreWindow(), nullptr);
    ASSERT_TRUE(QFileInfo::exists(meetPath(3)));
    EXPECT_TRUE(gdbMain.isOpen());
    EXPECT_EQ(rowsOf(meetPath(3), QStringLiteral("選手マスター")), swimmers);
    EXPECT_EQ(QDir(dbFolder).entryList({QStringLiteral("BupRiri*")}, QDir::Files | QDir::Hidden), QStringList{});
}

// The question that the files in the target folder go, answered by Enter in a real box as
// the operator sees it: its default is キャンセル, so nothing is deleted and nothing written.
TEST_F(BackupScreens, EnterOnTheQuestionThatTheFolderIsEmptiedDeletesNothing) {
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    frmDataBP* bp = backupWindow();
    ASSERT_NE(bp, nullptr);
    QFile memo(QDir(stick).filePath(QStringLiteral("memo.txt")));
    ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
    memo.write("kept");
    memo.close();
    clickRow(bp->lstList, 2);
    RealMsgBoxes real;
    QTest::keyClick(bp->lstList, Qt::Key_F5);
    real.waitForAnswers(1);
    ASSERT_EQ(real.texts().size(), 1) << real.texts().join(u'|').toStdString();
    EXPECT_TRUE(real.texts()[0].contains(QStringLiteral("のフォルダ内のファイルはすべて削除されます。")))
        << real.texts()[0].toStdString();
    EXPECT_EQ(QDir(stick).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("memo.txt")});
}

TEST_F(BackupScreens, ADriveWithoutItsMediumIsToldAndTheFolderListStays) {
    QTemporaryDir empty;
    volume.add(empty.path(), 1457664, VolumeKind::Removable);
    volume.setNoMedium(empty.path());
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    frmDataBP* bp = backupWindow();
    ASSERT_NE(bp, nullptr);
    ASSERT_EQ(bp->Drive1->root(), stick);
    QTest::keyClick(bp->Drive1, Qt::Key_Down);
    EXPECT_EQ(bp->Drive1->root(), empty.path());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[drive1_Change:71]ディスクが準備されていません。")});
    EXPECT_EQ(bp->Dir1->path(), stick);
}

TEST_F(BackupScreens, TheProgramFolderIsNoTargetAndAHardDiskIsAskedFor) {
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    frmDataBP* bp = backupWindow();
    ASSERT_NE(bp, nullptr);
    clickRow(bp->lstList, 0);
    const QByteArray before = [&] {
        QFile f(meetPath(1));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Neither the program folder (which holds the database folder here) nor a folder
    // holding a meet file takes a set; each refusal says why, and nothing is asked or
    // touched.
    QTemporaryDir copied;
    QFile::copy(meetPath(2), copied.filePath(QStringLiteral("Riri02.mdb")));
    const QString check = QStringLiteral("バックアップ先を確認してください。");
    const std::pair<QString, QString> refused[] = {
        {folder.path(), check + QStringLiteral("ミオラ内にはバックアップできません。")},
        {copied.path(), check + QStringLiteral("大会データ（Riri02.mdb）のあるフォルダにはバックアップできません。")},
    };
    for (const auto& [root, message] : refused) {
        bp->Dir1->setRoot(root);
        QTest::keyClick(bp->lstList, Qt::Key_F5);
        EXPECT_EQ(boxes.prompts(), QStringList{message});
        boxes.clear();
    }
    EXPECT_EQ(QDir(dbFolder).entryList({QStringLiteral("*.mdb")}, QDir::Files), (QStringList{QStringLiteral("Riri01.mdb"), QStringLiteral("Riri02.mdb"),
                                                                  QStringLiteral("Riri05.mdb")}));
    EXPECT_EQ(QDir(copied.path()).entryList({QStringLiteral("*.mdb")}, QDir::Files), QStringList{QStringLiteral("Riri02.mdb")});
    QTemporaryDir disk;
    bp->Dir1->setRoot(disk.path());
    boxes.answer(vbCancel);
    QTest::keyClick(bp->lstList, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("バックアップ先がフロッピードライブではありません。\r\nよろしいですか？")});
    EXPECT_TRUE(QDir(disk.path()).isEmpty());
    QFile f(meetPath(1));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    // After any end of a run the button closes the window.
    QTest::mouseClick(bp->cmdEnd, Qt::LeftButton);
    settle();
    EXPECT_EQ(backupWindow(), nullptr);
}

// A backup into a folder (no removable drive) that holds another meet's finished set
// names that set in its question, whose files all go. A set another terminal puts there
// while the question is open is asked about before the backup replaces it, naming the
// set (its meet, date and time) and its files: the restore reads only the set's own
// names, so No writes nothing (the other's set stays whole, and no "(2)" names beside
// it); Yes replaces it.
TEST_F(BackupScreens, AFolderHoldingASetIsNamedAndASetWrittenSinceIsAskedAbout) {
    QTemporaryDir disk;
    QTemporaryDir elsewhere;
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    frmDataBP* bp = backupWindow();
    ASSERT_NE(bp, nullptr);
    const auto backUp = [&](int row, const QString& folder) {
        clickRow(bp->lstList, row);
        bp->Dir1->setRoot(folder);
        boxes.clear();
        boxes.answer(vbOK);  // no removable drive
        boxes.answer(vbOK);  // the question
        QTest::keyClick(bp->lstList, Qt::Key_F5);
        return boxes.prompts();
    };
    // Meet 01's set in the folder, meet 02's in another.
    ASSERT_EQ(backUp(0, disk.path()).last(), QStringLiteral("バックアップは正常に終了しました。"));
    ASSERT_EQ(backUp(1, elsewhere.path()).last(), QStringLiteral("バックアップは正常に終了しました。"));
    const auto setIn = [](const QString& folder) {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
            QFile f(QDir(folder).filePath(name));
            files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return files;
    };
    const auto otherSet = setIn(elsewhere.path());
    ASSERT_EQ(otherSet.keys(), (QStringList{QStringLiteral("BupRiri.INI"), QStringLiteral("BupVer5.001")}));
    const QString target = QDir::toNativeSeparators(disk.path());
    const auto question = [&] {
        const QString ini = funBupIniPath(disk.path());
        return QStringLiteral("05  %1 を\r%2 にバックアップします。\r置き換えるバックアップ：大会名 [%3]  日付 [%4]  時刻 [%5]"
                              "\r%2 のフォルダ内のファイルはすべて削除されます。\r\rよろしいですか？")
            .arg(kMeetName, target, backupSetKey(ini, QStringLiteral("Title")), backupSetKey(ini, QStringLiteral("Date")),
                 backupSetKey(ini, QStringLiteral("Time")));
    };
    // The set that took the folder meanwhile is named, with its files.
    const QString otherIni = funBupIniPath(elsewhere.path());
    const QString asked = QStringLiteral("次のファイルは、バックアップ先を選んだ後に他の処理で作成されています。\r"
                                         "置き換えるバックアップ：大会名 [大会2]  日付 [%1]  時刻 [%2]\r"
                                         "BupRiri.INI\rBupVer5.001\r作成を続けると、これらのファイルは置き換えられます。"
                                         "\r処理を続けますか？")
                              .arg(backupSetKey(otherIni, QStringLiteral("Date")), backupSetKey(otherIni, QStringLiteral("Time")));
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        const QString named = question();
        EXPECT_TRUE(named.contains(answer == vbNo ? QStringLiteral("[大会1]") : QStringLiteral("[大会2]")));
        clickRow(bp->lstList, 2);
        bp->Dir1->setRoot(disk.path());
        boxes.clear();
        boxes.answer(vbOK);  // no removable drive
        boxes.answer(vbOK);  // the question naming the set there
        boxes.answer(answer);
        boxes.whileShown([&](const MsgBoxRequest& request) {
            if (request.prompt != named) return;
            // Another terminal's set of meet 02 takes the folder meanwhile.
            for (auto it = otherSet.cbegin(); it != otherSet.cend(); ++it) {
                const QString path = QDir(disk.path()).filePath(it.key());
                QFile::remove(path);
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(it.value());
            }
        });
        QTest::keyClick(bp->lstList, Qt::Key_F5);
        boxes.whileShown({});
        const QStringList prompts = boxes.prompts();
        ASSERT_GE(prompts.size(), 3) << prompts.join(" | ").toStdString();
        EXPECT_EQ(prompts[1], named);
        EXPECT_EQ(prompts[2], asked);
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("BupRiri.INI"), QStringLiteral("BupVer5.001")}));
        if (answer == vbNo) {
            EXPECT_EQ(prompts.size(), 3) << prompts.join(" | ").toStdString();
            EXPECT_EQ(bp->StatusBar1->currentMessage(), QStringLiteral("バックアップを中断しました。"));
            EXPECT_EQ(setIn(disk.path()), otherSet);
        } else {
            EXPECT_EQ(prompts.last(), QStringLiteral("バックアップは正常に終了しました。"));
            EXPECT_EQ(backupSetKey(funBupIniPath(disk.path()), QStringLiteral("Title")), kMeetName);
        }
    }
}

TEST_F(BackupScreens, AnOlderSystemFileIsConvertedThroughTheUpgradeWindow) {
    // An older-system file: the program's own export of a meet to the Ver4.6 layout.
    QTemporaryDir source;
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    frmDataBP* bp = backupWindow();
    ASSERT_NE(bp, nullptr);
    clickRow(bp->lstList, 2);
    QTest::mouseClick(bp->chkOldFile, Qt::LeftButton, {}, QPoint(6, bp->chkOldFile->height() / 2));
    ASSERT_TRUE(bp->chkOldFile->isChecked());
    boxes.answer(vbOK);
    QTest::keyClick(bp->lstList, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts().last(), QStringLiteral("バックアップは正常に終了しました。")) << boxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(stick).filePath(QStringLiteral("BupRiri.001"))));

    frmDataConv* conv = fromBackupToRestore(bp);
    ASSERT_NE(conv, nullptr);
    clickRow(conv->lstList, 7);
    boxes.answer(vbOK);
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    settle();
    // The set of the older layout goes to the upgrade window, which brings it up to date.
    EXPECT_EQ(restoreWindow(), nullptr);
    auto* upgrade = qobject_cast<frmDBUpDate*>(main->findForm(QStringLiteral("frmDBUpDate")));
    ASSERT_NE(upgrade, nullptr) << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(upgrade->windowTitle(), QStringLiteral("ファイルNo.08にアップデートしました"));
    EXPECT_EQ(checkDatabase(gdbMain), kDBCheckCurrent);
    EXPECT_EQ(rowsOf(meetPath(8), QStringLiteral("選手マスター")).size(), rowsOf(meetPath(5), QStringLiteral("選手マスター")).size());
}

TEST_F(BackupScreens, ARestoreWithoutASetSaysSoAndInstallsNothing) {
    main->menuItem(QStringLiteral("mnuMenuConv"))->trigger();
    frmDataConv* conv = restoreWindow();
    ASSERT_NE(conv, nullptr);
    boxes.clear();
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("（未登録）の大会番号を選択してください。")});
    boxes.clear();
    clickRow(conv->lstList, 3);
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("バックアップ情報ファイルが見つかりません。\rフォルダ：") +
                                           QDir::toNativeSeparators(stick)});
    EXPECT_FALSE(QFileInfo::exists(meetPath(4)));
    // The conversion finds no rIri.mdb either.
    boxes.clear();
    QTest::mouseClick(conv->OptFile[2], Qt::LeftButton, {}, QPoint(6, conv->OptFile[2]->height() / 2));
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[CmdExit_Click:53]ファイルが見つかりません。")});
    EXPECT_FALSE(QFileInfo::exists(meetPath(4)));
    ASSERT_NE(restoreWindow(), nullptr);
}

// The restore window shows the set in a folder and asks; while it asks, another
// terminal's backup of meet 01 takes the folder over. OK restores nothing: the window
// says so, naming the set now there, and stays; F5 again asks about that set, and OK
// restores it.
TEST_F(BackupScreens, ASetReplacedWhileTheRestoreAsksIsNamedAndNothingIsRestored) {
    QTemporaryDir disk;
    const auto backUp = [&](int number, const QString& name, const QDateTime& when) {
        BackupRequest r;
        r.databaseFolder = dbFolder;
        r.meetNumber = number;
        r.meetName = name;
        r.targetFolder = disk.path();
        r.when = when;
        return funBackUp(r, [](const QString&) {});
    };
    ASSERT_EQ(backUp(5, kMeetName, QDateTime(QDate(2026, 12, 10), QTime(21, 5, 3))), kBackupComplete);
    main->menuItem(QStringLiteral("mnuMenuConv"))->trigger();
    frmDataConv* conv = restoreWindow();
    ASSERT_NE(conv, nullptr);
    conv->Dir1->setRoot(disk.path());
    clickRow(conv->lstList, 2);
    boxes.clear();
    boxes.answer(vbOK);
    bool replaced = false;
    boxes.whileShown([&](const MsgBoxRequest& box) {
        if (replaced || box.title != QStringLiteral("データベース復元")) return;
        replaced = true;
        EXPECT_EQ(backUp(1, QStringLiteral("大会1"), QDateTime(QDate(2026, 12, 11), QTime(9, 30, 0))), kBackupComplete);
    });
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    boxes.whileShown({});
    ASSERT_TRUE(replaced);
    const QStringList prompts = boxes.prompts();
    ASSERT_EQ(prompts.size(), 2) << prompts.join(" | ").toStdString();
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("大会名            [%1]").arg(kMeetName))) << prompts[0].toStdString();
    EXPECT_EQ(prompts[1], QStringLiteral("%1 のバックアップは、確認の後に他の処理で置き換えられました。\r復元を中断しました。\r\r"
                                         "***バックアップ情報***\r\r大会名            [大会1]\r日付               [12-11-2026]\r"
                                         "時刻               [09:30:00]")
                              .arg(QDir::toNativeSeparators(disk.path())));
    EXPECT_FALSE(QFileInfo::exists(meetPath(3)));
    ASSERT_EQ(restoreWindow(), conv);
    EXPECT_EQ(conv->lstList->item(2)->text(), QStringLiteral("03 (未登録)"));

    boxes.clear();
    boxes.answer(vbOK);
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.prompts()[0].contains(QStringLiteral("大会名            [大会1]"))) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(boxes.prompts()[1], QStringLiteral("レストア・コンバートが終了しました"));
    const QString restoredMeet = rowsOf(meetPath(3), QStringLiteral("大会設定")).join(u'|');
    EXPECT_TRUE(restoredMeet.contains(QStringLiteral("大会1")) && !restoredMeet.contains(kMeetName)) << restoredMeet.toStdString();
}

TEST_F(BackupScreens, ASingleClickChoosesTheFolderInBothWindows) {
    QDir(stick).mkpath(QStringLiteral("set1"));
    const QString set1 = QDir(stick).filePath(QStringLiteral("set1"));
    {
        QFile f(QDir(stick).filePath(QStringLiteral("memo.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not in the chosen folder");
    }
    const auto rowOf = [&](FolderList* list) {
        for (int row = 0; row < list->count(); ++row)
            if (list->folderAt(row) == set1) return row;
        return -1;
    };
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    frmDataBP* bp = backupWindow();
    ASSERT_NE(bp, nullptr);
    clickRow(bp->lstList, 2);
    ASSERT_GE(rowOf(bp->Dir1), 0);
    clickRow(bp->Dir1, rowOf(bp->Dir1));
    EXPECT_EQ(bp->Dir1->path(), stick);  // highlighted, not opened
    boxes.answer(vbOK);
    QTest::keyClick(bp->lstList, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(boxes.prompts()[0],
              QStringLiteral("05  %1 を\r%2 にバックアップします。\r%2 のフォルダ内のファイルはすべて削除されます。\r\rよろしいですか？")
                  .arg(kMeetName, QDir::toNativeSeparators(set1)));
    EXPECT_TRUE(QFileInfo::exists(funBupIniPath(set1)));
    EXPECT_TRUE(QFileInfo::exists(QDir(stick).filePath(QStringLiteral("memo.txt"))));

    frmDataConv* conv = fromBackupToRestore(bp);
    ASSERT_NE(conv, nullptr);
    clickRow(conv->lstList, 2);
    ASSERT_GE(rowOf(conv->Dir1), 0);
    clickRow(conv->Dir1, rowOf(conv->Dir1));
    EXPECT_EQ(conv->Dir1->path(), stick);
    picture(main, QStringLiteral("frmDataConv_single_click"));
    boxes.answer(vbOK);
    QTest::keyClick(conv->lstList, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts().size(), 2) << boxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(
        QStringLiteral("データベースNo 3 に %1/ からバックアップデータを復元します。").arg(QDir::toNativeSeparators(set1))))
        << boxes.prompts()[0].toStdString();
    EXPECT_EQ(boxes.prompts()[1], QStringLiteral("レストア・コンバートが終了しました"));
    EXPECT_EQ(rowsOf(meetPath(3), QStringLiteral("選手マスター")), rowsOf(meetPath(5), QStringLiteral("選手マスター")));
}

// Once a restore has put its meet file in place, the list names that meet: behind the
// closing message of a restore that worked, and after the error of one whose new meet
// could not be opened, where the window stays open.
TEST_F(BackupScreens, TheRestoreListNamesTheMeetARestorePutInPlace) {
    main->menuItem(QStringLiteral("mnuMenuBak"))->trigger();
    frmDataBP* bp = backupWindow();
    ASSERT_NE(bp, nullptr);
    clickRow(bp->lstList, 2);
    boxes.answer(vbOK);
    QTest::keyClick(bp->lstList, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts().last(), QStringLiteral("バックアップは正常に終了しました。")) << boxes.prompts().join(" | ").toStdString();
    QTest::keyClick(bp->lstList, Qt::Key_F10);
    settle();

    struct Case {
        const char* name;
        int row;
        bool openFails;
        QString closing;  // the run's closing message
    };
    const Case cases[] = {
        {"completed", 2, false, QStringLiteral("レストア・コンバートが終了しました")},
        {"stopped after installing", 3, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->menuItem(QStringLiteral("mnuMenuConv"))->trigger();
        frmDataConv* conv = restoreWindow();
        ASSERT_NE(conv, nullptr);
        clickRow(conv->lstList, c.row);
        const QString number = QStringLiteral("%1").arg(c.row + 1, 2, 10, QChar('0'));
        ASSERT_EQ(conv->lstList->item(c.row)->text(), number + QStringLiteral(" (未登録)"));
        // The list as it should be once the run has put the meet in place.
        QStringList listed = entries(conv->lstList);
        listed[c.row] = number + u' ' + kMeetName;
        QStringList listedBehindClosing;
        boxes.whileShown([&](const MsgBoxRequest& box) {
            if (box.prompt == c.closing) listedBehindClosing = entries(conv->lstList);
        });
        boxes.clear();
        boxes.answer(vbOK);
        {
            // The run's only open that may write is the new meet's.
            std::optional<StatementTrap> trap;
            if (c.openFails) trap.emplace(QStringLiteral("PRAGMA journal_mode"), StatementTrap::failStatement);
            QTest::keyClick(conv->lstList, Qt::Key_F5);
            if (trap) ASSERT_TRUE(trap->fired());
        }
        boxes.whileShown({});
        const QStringList prompts = boxes.prompts();
        ASSERT_EQ(prompts.size(), 2) << prompts.join(" | ").toStdString();
        EXPECT_TRUE(QFileInfo::exists(meetPath(c.row + 1)));
        if (c.openFails) {
            // The error is shown as the run stops; the window stays, its list brought up to date.
            EXPECT_TRUE(prompts[1].startsWith(QStringLiteral("[funMDBOpen:"))) << prompts[1].toStdString();
            ASSERT_EQ(restoreWindow(), conv);
            EXPECT_EQ(entries(conv->lstList), listed);
            EXPECT_TRUE(conv->lstList->item(c.row)->isSelected());
            QTest::keyClick(conv->lstList, Qt::Key_F10);
        } else {
            EXPECT_EQ(prompts[1], c.closing);
            EXPECT_EQ(listedBehindClosing, listed);
        }
        settle();
        ASSERT_EQ(restoreWindow(), nullptr);
    }
}

}  // namespace
