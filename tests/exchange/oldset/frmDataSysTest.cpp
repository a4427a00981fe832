// The two screens of the transfer between systems, opened from the Data menu and the
// tree as the operator does, run by their keys on a fake diskette drive.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "exchange/ExchangeMainWindow.h"
#include "exchange/oldset/frmDataSysCopy.h"
#include "exchange/oldset/frmDataSysRest.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Workspace.h"
#include "shell/AppGlobals.h"
#include "support/ChildTerminal.h"
#include "support/DisketteDrive.h"
#include "support/MaintenanceMeet.h"
#include "support/FakeVolume.h"
#include "support/ScriptedFileDialogs.h"

void saveScreenshot(QWidget& screen, const QString& name);

namespace {

class frmDataSysTest : public ExchangeMainWindowTest {
protected:
    void SetUp() override {
        ExchangeMainWindowTest::SetUp();
        gsMdbPath = meet.path();
        meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '転送大会', 始期間 = '2025/08/01', 終期間 = '2025/08/02'"));
    }
    void key(QWidget* screen, int k) {
        QTest::keyClick(screen, Qt::Key(k));
        QApplication::processEvents();
    }
    // Writes the set of the open meet onto the drive through the copy screen.
    void copyTheSetTo(DisketteDrive& drive) {
        auto* copy = qobject_cast<frmDataSysCopy*>(openFromMenu("mnuDataSysCopy", "frmDataSysCopy"));
        ASSERT_NE(copy, nullptr);
        copy->setDrive(drive.root());
        key(copy, Qt::Key_F5);
        ASSERT_EQ(drive.prompts().last(), QStringLiteral("処理を完了しました。"));
        key(copy, Qt::Key_F10);
    }

    ScriptedFileDialogs dialogs;
};

TEST_F(frmDataSysTest, CopyScreenOpensFromTheMenuAndTheTreeAndWritesTheSetOnF5) {
    auto* screen = qobject_cast<frmDataSysCopy*>(openFromMenu("mnuDataSysCopy", "frmDataSysCopy"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(openFromTree("DataSysCopy", "frmDataSysCopy"), 1);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("システム間転送 <複製作成>"));
    EXPECT_EQ(screen->Frame1->title(), QStringLiteral("出力先"));
    EXPECT_FALSE(screen->Check1->isChecked());
    saveScreenshot(*main, QStringLiteral("frmDataSysCopy"));

    DisketteDrive drive;
    dialogs.answer(drive.root());
    QTest::mouseClick(screen->Drive1, Qt::LeftButton);
    EXPECT_EQ(screen->Dir1->text(), QDir::cleanPath(drive.root()));
    key(screen, Qt::Key_F5);

    EXPECT_EQ(drive.disksAsked(), (QStringList{"大会２", "競技１", "大会１"}));
    EXPECT_EQ(drive.prompts().last(), QStringLiteral("処理を完了しました。"));
    EXPECT_TRUE(QFile::exists(QDir(drive.root()).filePath("RIRI/MMEETD.DAT")));
    EXPECT_EQ(screen->Label3->text(), QString(25, ' '));
    EXPECT_EQ(screen->ProgressBar1->value(), 0);
    EXPECT_TRUE(screen->Command5->isEnabled());
    EXPECT_FALSE(gdbMain.isExclusive());
    key(screen, Qt::Key_F10);
    EXPECT_EQ(main->findForm("frmDataSysCopy"), nullptr);
}

TEST_F(frmDataSysTest, RestoreScreenReadsTheSetBackAndTheChosenDriveSkipsTheFirstPrompt) {
    DisketteDrive drive;
    copyTheSetTo(drive);
    if (HasFatalFailure()) return;
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '別の大会'"));

    auto* screen = qobject_cast<frmDataSysRest*>(openFromMenu("mnuDataSysRest", "frmDataSysRest"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(openFromTree("DataSysRest", "frmDataSysRest"), 1);
    EXPECT_EQ(screen->Frame1->title(), QStringLiteral("入力元"));
    saveScreenshot(*main, QStringLiteral("frmDataSysRest"));
    dialogs.answer(drive.root());
    QTest::mouseClick(screen->Drive1, Qt::LeftButton);
    EXPECT_TRUE(screen->File1->count() >= 0);
    const int asked = int(drive.disksAsked().size());
    key(screen, Qt::Key_F5);

    // 大会１ is in the drive and was just chosen: the prompts start at 大会２.
    EXPECT_EQ(drive.disksAsked().mid(asked), (QStringList{"大会２", "競技１"}));
    EXPECT_EQ(drive.prompts().last(), QStringLiteral("処理を完了しました。"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString(), QStringLiteral("転送大会"));
    EXPECT_FALSE(gdbMain.isExclusive());
}

// A meet whose record names the swim that set it: the copy's list before anything is
// written says that the set leaves the record's day, holder, affiliation and venue out;
// the restore brings the record's time back alone and says that a result of that time is
// judged a tie.
TEST_F(frmDataSysTest, TheCopyNamesTheRecordsHoldersItLeavesOutAndTheRestoreSaysWhatThatMeans) {
    meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 0}, {"記録名称番号", 6}, {"性別", 1}, {"種目", "自由形"},
                                           {"距離", "  50m"}, {"記録", "   29.50"}, {"日付", "2025/08/01"},
                                           {"記録保持者", "水野　一郎"}, {"所属", "辰巳クラブ"}, {"会場", "辰巳国際水泳場"}});
    DisketteDrive drive;
    copyTheSetTo(drive);
    if (HasFatalFailure()) return;
    const QStringList question = drive.prompts().filter(QStringLiteral("旧システムの形式に入らない"));
    ASSERT_EQ(question.size(), 1) << drive.prompts().join(u'|').toStdString();
    EXPECT_TRUE(question[0].split(u'\r').contains(QStringLiteral("新記録の樹立日・記録保持者・所属・会場")))
        << question[0].toStdString();

    auto* screen = qobject_cast<frmDataSysRest*>(openFromMenu("mnuDataSysRest", "frmDataSysRest"));
    ASSERT_NE(screen, nullptr);
    screen->setDrive(drive.root());
    key(screen, Qt::Key_F5);
    EXPECT_EQ(drive.prompts().last().toStdString(),
              QStringLiteral("処理を完了しました。\r\r次のデータは旧システムの形式にないため、既定値にしました。\r"
                             "新記録の樹立日・記録保持者・所属・会場（記録保持者がないため、記録と同じタイムの結果はﾀｲと判定されます）")
                  .toStdString());
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 記録 || '|' || COALESCE(記録保持者, '') || '|' || COALESCE(会場, '') FROM 新記録"
                                         " WHERE 記録区分番号 = 0 AND 記録名称番号 = 6 AND 性別 = 1"))
                  .toString()
                  .toStdString(),
              "   29.50||");
}

// On a machine without a diskette drive the set goes to any folder: the warning that it
// is no removable medium, Cancel writing nothing, OK a folder per diskette; the restore
// screen reads it back from that folder without asking for a diskette.
TEST_F(frmDataSysTest, TheSetIsMadeOnAPlainFolderAfterTheWarningAndReadBackFromIt) {
    QTemporaryDir folder;
    FakeVolume volume;
    volume.add(folder.path(), 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
    const QString warning = QStringLiteral("出力先がフロッピードライブではありません。\r\nよろしいですか？");
    auto* copy = qobject_cast<frmDataSysCopy*>(openFromMenu("mnuDataSysCopy", "frmDataSysCopy"));
    ASSERT_NE(copy, nullptr);
    dialogs.answer(folder.path());
    QTest::mouseClick(copy->Drive1, Qt::LeftButton);

    boxes.answer(vbCancel);
    key(copy, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{warning, QStringLiteral("処理を中止しました。")}));
    EXPECT_EQ(boxes.shown().front().buttons(), vbOKCancel);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    boxes.clear();
    boxes.answer(vbOK);
    key(copy, Qt::Key_F5);
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_EQ(boxes.prompts().front(), warning);
    EXPECT_TRUE(boxes.prompts().filter(QStringLiteral("フロッピーを作成します")).isEmpty());
    EXPECT_TRUE(boxes.prompts().last().startsWith(QStringLiteral("処理を完了しました。"))) << boxes.prompts().join("|").toStdString();
    for (const char* file : {"大会２/RIRI/MCOMPD.DAT", "競技１/SHIKIF.DAT", "大会１/RIRI/MMEETD.DAT", "大会１/RIRI/SHIKIF.DAT"})
        EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QString::fromUtf8(file)))) << file;
    EXPECT_EQ(copy->Label3->text(), QString(25, ' '));
    EXPECT_FALSE(gdbMain.isExclusive());
    key(copy, Qt::Key_F10);

    meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '別の大会'"));
    auto* restore = qobject_cast<frmDataSysRest*>(openFromMenu("mnuDataSysRest", "frmDataSysRest"));
    ASSERT_NE(restore, nullptr);
    dialogs.answer(folder.path());
    QTest::mouseClick(restore->Drive1, Qt::LeftButton);
    boxes.clear();
    boxes.answer(vbYes);  // the meet is emptied and rebuilt
    key(restore, Qt::Key_F5);
    EXPECT_TRUE(boxes.prompts().filter(QStringLiteral("ドライブに挿入してください")).isEmpty()) << boxes.prompts().join("|").toStdString();
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("処理を完了しました。"));
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString(), QStringLiteral("転送大会"));
    EXPECT_FALSE(gdbMain.isExclusive());
}

// The folder counts as chosen at 参照's OK: another terminal's copy that writes its set
// there after that, before F5, is asked about on F5, naming its files; No writes
// nothing, and leaves the other's set byte for byte: the job ends with one box, that it
// stopped having written nothing.
TEST_F(frmDataSysTest, ASetWrittenAfterTheFolderWasChosenThroughTheDialogIsAskedAboutOnF5) {
    QTemporaryDir folder;
    FakeVolume volume;
    volume.add(folder.path(), 500LL * 1000 * 1000 * 1000, VolumeKind::Fixed);
    QTemporaryDir otherFolder;
    const QString otherMeet = QDir(otherFolder.path()).filePath(QStringLiteral("Riri02.mdb"));
    ASSERT_TRUE(QFile::copy(meet.path(), otherMeet));
    {
        Workspace ws;
        Database db = ws.OpenDatabase(otherMeet);
        db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '冬季大会'"));
        db.Close();
    }
    auto* copy = qobject_cast<frmDataSysCopy*>(openFromMenu("mnuDataSysCopy", "frmDataSysCopy"));
    ASSERT_NE(copy, nullptr);
    dialogs.answer(folder.path());
    QTest::mouseClick(copy->Drive1, Qt::LeftButton);

    ChildTerminal other(folder.path(), otherMeet, "MIORA_OLDSET_COPY_CHILD");
    ASSERT_EQ(other.waitFinished(), 0) << other.output().toStdString();
    ASSERT_TRUE(other.output().contains(QStringLiteral("\nDONE\n"))) << other.output().toStdString();
    QMap<QString, QByteArray> otherSet;
    for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        otherSet[f.fileName()] = f.readAll();
    }
    ASSERT_TRUE(otherSet.contains(QDir(folder.path()).filePath(QStringLiteral("大会１/RIRI/MMEETD.DAT"))));

    boxes.answer(vbOK);  // the folder is no diskette drive
    boxes.answer(vbNo);  // the other's set is not replaced
    key(copy, Qt::Key_F5);
    const QStringList prompts = boxes.prompts();
    ASSERT_EQ(prompts.size(), 3) << prompts.join(u'|').toStdString();
    EXPECT_EQ(prompts[0], QStringLiteral("出力先がフロッピードライブではありません。\r\nよろしいですか？"));
    EXPECT_TRUE(prompts[1].startsWith(QStringLiteral("次のファイルは、出力先を選んだ後に他の処理で作成されています。\r"
                                                     "大会２/RIRI/MCOMPD.DAT\r大会２/RIRI/SHIKIF.DAT\r")))
        << prompts[1].toStdString();
    EXPECT_EQ(prompts[2], QStringLiteral("処理を中止しました。\r\r出力先には何も書き込んでいません。"));
    EXPECT_EQ(boxes.shown()[2].icon(), vbExclamation);
    EXPECT_EQ(boxes.shown()[2].title, QStringLiteral("システム間転送 <複製作成>"));
    for (auto it = otherSet.cbegin(); it != otherSet.cend(); ++it)
        EXPECT_EQ([&] {
            QFile f(it.key());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }(), it.value()) << it.key().toStdString();
    int files = 0;
    for (QDirIterator now(folder.path(), QDir::Files, QDirIterator::Subdirectories); now.hasNext(); now.next()) ++files;
    EXPECT_EQ(files, otherSet.size());
    EXPECT_FALSE(gdbMain.isExclusive());
}

// The meet list names the open meet in the main window's caption. A restore into the
// open meet makes it another meet: once the restore ends the caption names the meet as
// restored, as opening it again would; a restore that stops changes nothing.
TEST_F(frmDataSysTest, ARestoreIntoTheOpenMeetLeavesTheCaptionNamingTheRestoredMeet) {
    DisketteDrive drive;
    copyTheSetTo(drive);
    if (HasFatalFailure()) return;
    // A meet just made in the meet list, with no name yet, as file 04.
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ''"));
    gsTaikaiNo = QStringLiteral("04");
    const QString unnamed = funWindowTitle() + QStringLiteral("[] ファイルNo04");
    main->setWindowTitle(unnamed);

    auto* screen = qobject_cast<frmDataSysRest*>(openFromMenu("mnuDataSysRest", "frmDataSysRest"));
    ASSERT_NE(screen, nullptr);
    screen->setDrive(drive.root());
    drive.answer(vbNo);  // not emptied: the restore stops
    key(screen, Qt::Key_F5);
    ASSERT_EQ(drive.prompts().last(), QStringLiteral("処理を中止しました。"));
    EXPECT_EQ(main->windowTitle().toStdString(), unnamed.toStdString());

    key(screen, Qt::Key_F5);
    ASSERT_EQ(drive.prompts().last(), QStringLiteral("処理を完了しました。"));
    EXPECT_EQ(main->windowTitle().toStdString(), (funWindowTitle() + QStringLiteral("[転送大会] ファイルNo04")).toStdString());
}

// Another terminal has the meet open: the restore learns it before it closes any window
// or asks for a diskette, and is refused with its own messages; the other screens stay.
TEST_F(frmDataSysTest, ARestoreOfAMeetOpenOnAnotherTerminalIsRefusedBeforeAnyWindowCloses) {
    DisketteDrive drive;
    copyTheSetTo(drive);
    if (HasFatalFailure()) return;
    ASSERT_NE(openFromMenu("mnuDataSysCopy", "frmDataSysCopy"), nullptr);
    auto* screen = qobject_cast<frmDataSysRest*>(openFromMenu("mnuDataSysRest", "frmDataSysRest"));
    ASSERT_NE(screen, nullptr);
    screen->setDrive(drive.root());
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '別の大会'"));
    Workspace other;
    Database held = other.OpenDatabase(meet.path());
    const qsizetype shown = drive.prompts().size();
    const qsizetype asked = drive.disksAsked().size();

    key(screen, Qt::Key_F5);
    EXPECT_EQ((QStringList{"他の端末で通常使用中ですので初期化できません。", "処理を中止しました。"}), drive.prompts().mid(shown));
    EXPECT_EQ(asked, drive.disksAsked().size());
    EXPECT_NE(main->findForm("frmDataSysCopy"), nullptr);
    EXPECT_NE(main->findForm("frmDataSysRest"), nullptr);
    EXPECT_EQ(QStringLiteral("別の大会"), meet.scalar(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString());
    EXPECT_FALSE(gdbMain.isExclusive());
}

}  // namespace
