// The data-maintenance screens in the running program: the upgrade window as the meet
// list shows it, and the data initialisation from its menu item and tree node.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include "maintenance/DBCheck.h"
#include "maintenance/MaintenanceScreens.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/MeetUpgrade.h"
#include "maintenance/frmDBUpDate.h"
#include "maintenance/frmDataInit.h"
#include "platform/db/MeetConnection.h"
#include "shell/FakeScreens.h"
#include "shell/ShellFixture.h"
#include "shell/frmInit.h"
#include "support/MaintenanceMeet.h"
#include "support/RealMsgBoxes.h"
#include "support/SmallMeet.h"

namespace {

// A file that cannot be opened gives an empty array, just as an empty one does. The tests compare
// the whole contents before and after a run, so a single changed byte shows.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every child control lies inside its form.
void expectControlsInside(QWidget* form) {
    const QRect inside = form->rect();
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Geometry is relative to a widget's own parent, so comparing it with the form's rectangle
        // makes sense for direct children alone. Hidden controls are passed over, wherever they
        // lie.
        if (!w->isVisibleTo(form) || w->parentWidget() != form) continue;
        EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString();
    }
}

// The program with the generated templates, a database folder and the tree shown.
class MaintenanceScreens : public ShellFixture {
protected:
    // Lays out the program folder without starting the program: a test first puts its meet files
    // into the database folder and then calls startMain, so that the meet list finds them.
    void SetUp() override {
        const QDir built(SmallMeet::builtProgramFolder());
        for (const QString& name : {kMeetTemplateName, kOldMeetTemplateName, QStringLiteral("DBCheck.ini")})
            ASSERT_TRUE(QFile::copy(built.filePath(name), folder.file(name)));
        dbFolder = folder.file(QStringLiteral("DataBase"));
        QDir().mkpath(dbFolder);
        writeIni({"[Path]", "Database=" + dbFolder, "[SYSTEM]", "MENU=TRUE"});
        registerMaintenanceScreens();
        // Needed by name because the initialisation opens this form when it is done, and one test
        // opens it from its menu item.
        screens.add(QStringLiteral("frmSetTaikai"));
    }
    // gdbMain is a global that outlives the fixture. Unless it is closed and replaced here, the
    // next test would begin with this test's meet still open.
    void TearDown() override {
        ShellFixture::TearDown();
        if (gdbMain.isOpen()) gdbMain.Close();
        gdbMain = Database();
    }

    // The number is padded with a zero to two digits, so 2 gives Riri02.mdb.
    QString meetPath(int n) const { return QDir(dbFolder).filePath(QStringLiteral("Riri%1.mdb").arg(n, 2, 10, QChar('0'))); }
    // A meet file of the Ver4.6 layout with a name and some results.
    void makeOlderMeet(int n, const QString& name) {
        QFile::copy(folder.file(kOldMeetTemplateName), meetPath(n));
        // QFile::copy carries over the permissions of its source, so a read-only template would
        // give a meet that the statements below could not write to.
        QFile::setPermissions(meetPath(n), QFile::ReadOwner | QFile::WriteOwner);
        Workspace ws;
        Database db = ws.OpenDatabase(meetPath(n));
        db.Execute("UPDATE 大会設定 SET 大会名1 = ?, タッチ板 = 3", {name});
        db.Execute("INSERT INTO プログラム (競技番号, 種目, 距離) VALUES (1, '自由形', ' 100m')");
        // The times have the older form, tenths followed by a mark. The upgrade turns ' 1:02.3+'
        // into ' 1:02.30', which the first test reads back for lane 1.
        for (int lane = 1; lane <= 8; ++lane)
            db.Execute("INSERT INTO 記録マスター (競技番号, 組, 水路, ゴール) VALUES (1, 1, ?, ' 1:02.3+')", {lane});
        db.Close();
    }
    frmInit* meetList() { return qobject_cast<frmInit*>(main->findForm(QStringLiteral("frmInit"))); }
    frmDBUpDate* upgradeWindow() { return qobject_cast<frmDBUpDate*>(main->findForm(QStringLiteral("frmDBUpDate"))); }
    // A key as the keyboard gives it: to whatever has the keys in the main window.
    void press(Qt::Key key) {
        // The key is given to the window and not to a control, so Qt passes it on to the focus
        // widget. A focus left in the wrong place therefore fails the test, which chooseMeet,
        // sending its key straight to the list, would not notice.
        QTest::keyClick(main->windowHandle(), key);
        QApplication::processEvents();
    }
    // The row is a position in the list and not a meet number: with Riri02.mdb as the sole meet,
    // row 0 opens meet 02. The key is handled before keyClick returns, so an upgrade and its
    // messages are over by then.
    void chooseMeet(int row) {
        meetList()->lstList->setCurrentRow(row);
        QTest::keyClick(meetList()->lstList, Qt::Key_F1);
    }

    RegisteredScreens screens;
    QString dbFolder;
};

TEST_F(MaintenanceScreens, TheMeetListUpgradesAnOlderMeetInItsWindowAndOpensIt) {
    makeOlderMeet(2, QStringLiteral("旧形式の春季大会"));
    startMain();
    boxes.answer(vbOK);
    chooseMeet(0);
    ASSERT_GE(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("最新データベースではありません。最新データにアップデートしますか？"));
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("レストア・コンバートが終了しました"));
    EXPECT_EQ(boxes.shown()[1].style, vbOKOnly + vbInformation);

    frmDBUpDate* window = upgradeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ファイルNo.02にアップデートしました"));
    EXPECT_FALSE(window->ProgressBar1->isVisible());
    EXPECT_TRUE(window->StatusBar1->currentMessage().isEmpty());
    QStringList lines;
    for (int i = 0; i < window->List1->count(); ++i) lines << window->List1->item(i)->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("記録マスター,リアクションを追加")));
    EXPECT_TRUE(lines.contains(QStringLiteral("大会設定,FLDBを追加")));
    // Placed at the top left of the main window's client area, as laid out.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_EQ(window->List1->geometry(), QRect(18, 12, 249, 184));
    EXPECT_EQ(window->Command1->text(), QStringLiteral("終了 (F10)"));
    expectControlsInside(window);

    // The meet is open, current and named in the caption; the old file is gone.
    EXPECT_TRUE(main->meetMenusEnabled());
    EXPECT_EQ(gsTaikaiNo, QStringLiteral("02"));
    EXPECT_EQ(checkDatabase(gdbMain), kDBCheckCurrent);
    EXPECT_EQ(scalarOf(gdbMain, "SELECT ゴール FROM 記録マスター WHERE 水路 = 1").toString(), QStringLiteral(" 1:02.30"));
    EXPECT_FALSE(QFileInfo::exists(QDir(dbFolder).filePath(kUpgradeKeptName)));
    EXPECT_FALSE(QFileInfo::exists(QDir(dbFolder).filePath(kUpgradeWorkName)));

    // F10 closes the window; shown again later it would run again.
    QTest::keyClick(window->List1, Qt::Key_F10, Qt::ShiftModifier);
    // The deletion of a closed form waits in the event queue. Delivering it here lets findForm
    // show whether the window is really gone; the other tests need the same step after a close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(upgradeWindow(), nullptr);
    EXPECT_FALSE(gbUpdateRun);
}

// The upgrade from the meet list as a person does it at the keyboard, its two messages real
// boxes answered with Enter: the meet opens with its tree, and the upgrade window in front of
// it has the keys, as it has through ファイル変換: its list follows the arrows, F10 closes it.
TEST_F(MaintenanceScreens, AfterTheUpgradeFromTheMeetListItsWindowHasTheKeys) {
    for (const RealMsgBoxes::Reactivation reactivation : {RealMsgBoxes::Reactivation::Later,
                                                         RealMsgBoxes::Reactivation::AtOnce}) {
        SCOPED_TRACE(reactivation == RealMsgBoxes::Reactivation::Later ? "reactivated later" : "reactivated at once");
        // In the second round the meet of the first is still open in gdbMain. It has to be closed
        // before its file is removed and made anew, since QFile::copy does not overwrite.
        if (gdbMain.isOpen()) gdbMain.Close();
        QFile::remove(meetPath(1));
        makeOlderMeet(1, QStringLiteral("旧形式の大会"));
        startMain();
        main->activateWindow();
        // Without this wait focusWidget could still be null, and the keys below would reach
        // nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        ASSERT_NE(meetList(), nullptr);
        ASSERT_TRUE(meetList()->isAncestorOf(QApplication::focusWidget()));

        RealMsgBoxes real(reactivation);
        press(Qt::Key_F1);
        real.waitForAnswers(2);
        EXPECT_EQ(real.texts(), (QStringList{QStringLiteral("最新データベースではありません。最新データにアップデートしますか？"),
                                             QStringLiteral("レストア・コンバートが終了しました")}));
        ASSERT_TRUE(main->meetMenusEnabled());
        ASSERT_TRUE(main->TView1->isVisible());
        frmDBUpDate* window = upgradeWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), window->parentWidget());
        EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget()))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "no control");

        // The starting row is remembered, not assumed: two presses of Down must move the selection
        // by two from wherever it stood, which shows that the keys arrive at the list.
        const int row = window->List1->currentRow();
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        EXPECT_EQ(window->List1->currentRow(), row + 2);
        press(Qt::Key_F10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(upgradeWindow(), nullptr);
        // The fixture's scripted boxes must have stayed unused, because both messages were to come
        // up as real ones.
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(" | ").toStdString();
        // Each round starts a main window of its own, so this one and the deletions it leaves
        // waiting are dealt with before the next begins.
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MaintenanceScreens, TheButtonDuringTheUpgradeCancelsItAndTheMeetStaysAsItWas) {
    makeOlderMeet(1, QStringLiteral("旧形式の大会"));
    const QByteArray before = bytesOf(meetPath(1));
    startMain();
    boxes.answer(vbOK);
    // The button is pressed as soon as the upgrade lets the window work.
    QTimer::singleShot(0, main, [this] {
        // The timer is set before chooseMeet because that call does not return until the upgrade
        // has ended; it fires when the running upgrade lets events through. If no window were open
        // at that moment, nothing would be clicked and the upgrade would not be cancelled.
        if (frmDBUpDate* w = upgradeWindow()) QTest::mouseClick(w->Command1, Qt::LeftButton);
    });
    chooseMeet(0);
    ASSERT_EQ(boxes.shown().size(), 2u) << boxes.prompts().join(" | ").toStdString();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("アップロードに失敗しました"));
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbCritical);
    // The first call delivers whatever is waiting, the second the deletions, including those that
    // the delivered events have asked for.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(upgradeWindow(), nullptr);
    EXPECT_FALSE(main->meetMenusEnabled());
    EXPECT_FALSE(gdbMain.isOpen());
    EXPECT_EQ(bytesOf(meetPath(1)), before);
    EXPECT_FALSE(QFileInfo::exists(QDir(dbFolder).filePath(kUpgradeWorkName)));
}

TEST_F(MaintenanceScreens, AMeetOpenOnAnotherTerminalIsNotUpgradedAndNotOpened) {
    makeOlderMeet(1, QStringLiteral("旧形式の大会"));
    const QByteArray before = bytesOf(meetPath(1));
    // A second Workspace in the same process plays the other terminal. Its connection is held to
    // the end of the test, so the meet counts as in use throughout.
    Workspace other;
    Database open = other.OpenDatabase(meetPath(1));
    startMain();
    boxes.answer(vbOK);
    chooseMeet(0);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("他の端末がこの大会データを使用中のため、アップデートできません。")));
    // The window stays with the caption of its run until it is closed; the meet is not opened.
    ASSERT_NE(upgradeWindow(), nullptr);
    EXPECT_EQ(upgradeWindow()->windowTitle(), QStringLiteral("ファイルNo.01にアップデート中…"));
    EXPECT_FALSE(main->meetMenusEnabled());
    EXPECT_EQ(bytesOf(meetPath(1)), before);
    // With no upgrade running, the same button closes the window instead of cancelling.
    QTest::mouseClick(upgradeWindow()->Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(upgradeWindow(), nullptr);
}

// ---- データ初期化 ----------------------------------------------------------------------

class DataInitScreen : public MaintenanceScreens {
protected:
    // Makes meet 03 in the current layout, so that choosing it opens it without the upgrade
    // question, and leaves it open for the tests. The connection that fills it is closed before
    // the program starts, as the initialisation is refused while another one holds the meet.
    void SetUp() override {
        MaintenanceScreens::SetUp();
        QFile::copy(folder.file(kMeetTemplateName), meetPath(3));
        QFile::setPermissions(meetPath(3), QFile::ReadOwner | QFile::WriteOwner);
        Workspace ws;
        Database db = ws.OpenDatabase(meetPath(3));
        fillMaintenanceMeet(db, QStringLiteral("夏季水泳大会"));
        db.Close();
        startMain();
        meetList()->lstList->setCurrentRow(0);
        QTest::keyClick(meetList()->lstList, Qt::Key_F1);
        ASSERT_TRUE(main->meetMenusEnabled());
        // Boxes shown while the meet was opened are forgotten, so the tests count theirs from
        // zero.
        boxes.clear();
    }
    frmDataInit* window() { return qobject_cast<frmDataInit*>(main->findForm(QStringLiteral("frmDataInit"))); }
    qint64 rows(const QString& table) { return scalarOf(gdbMain, "SELECT COUNT(*) FROM " + table).toLongLong(); }
    // A radio button reacts on its indicator and text, not on its whole rectangle. A click in the
    // centre, the default, could miss on a wide button, so this one goes 6 pixels in from the left
    // at half height.
    void click(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
};

TEST_F(DataInitScreen, OpensFromItsMenuItemAndItsTreeNodeAtTheTopLeft) {
    main->menuItem(QStringLiteral("mnuDataInit"))->trigger();
    frmDataInit* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("データ初期化"));
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // At 15 twips to the pixel, 8865 / 15 = 591 and 6510 / 15 = 434, measured with the frame.
    EXPECT_EQ(sub->frameGeometry().width(), 591);   // 8865 twips
    EXPECT_EQ(sub->frameGeometry().height(), 434);  // 6510 twips
    expectControlsInside(w);
    QTest::keyClick(w->CmdStart, Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(), nullptr);

    doubleClickNode(QStringLiteral("DataInit"));
    ASSERT_NE(window(), nullptr);
    // The second double-click finds the window already open and must not make another.
    doubleClickNode(QStringLiteral("DataInit"));
    EXPECT_EQ(openFormNames().count(QStringLiteral("frmDataInit")), 1);
}

TEST_F(DataInitScreen, TheOptionsOfTheChosenDataModeAndTheClassNames) {
    main->menuItem(QStringLiteral("mnuDataInit"))->trigger();
    frmDataInit* w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Optmain[1]->isChecked());
    EXPECT_TRUE(w->OptClass[1]->isChecked());
    EXPECT_FALSE(w->LblSub[2]->isVisible());
    // In the first mode these options are disabled, but a disabled group can still show a
    // selection, as OptSub3[2] does below.
    for (QRadioButton* b : {w->OptSub1[1], w->OptSub3[4], w->OptSub5[4], w->OptSub6[3], w->OptSub7[2]})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->OptSub3[2]->isChecked());

    click(w->Optmain[2]);
    for (QRadioButton* b : {w->OptSub1[1], w->OptSub3[3], w->OptSub3[4], w->OptSub5[4], w->OptSub6[3], w->OptSub7[2]})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The records are first set to an option that the next click rules out. The test can then see
    // the selection move to OptSub3[1], not just the options being disabled.
    click(w->OptSub3[3]);
    click(w->OptSub1[1]);  // clearing the class names clears their records too
    EXPECT_TRUE(w->LblSub[2]->isVisible());
    EXPECT_FALSE(w->OptSub3[2]->isEnabled());
    EXPECT_FALSE(w->OptSub3[3]->isEnabled());
    EXPECT_TRUE(w->OptSub3[1]->isChecked());
    // Coming back to this mode enables the groups again, which must not free the two record
    // options that the cleared class names forbid.
    click(w->Optmain[1]);
    click(w->Optmain[2]);
    EXPECT_FALSE(w->OptSub3[2]->isEnabled());  // still with the class names cleared
    // This frees the record options but does not bring back the earlier selection, so choice()
    // still reports Clear for the records.
    click(w->OptSub1[2]);
    EXPECT_FALSE(w->LblSub[2]->isVisible());
    EXPECT_TRUE(w->OptSub3[2]->isEnabled());
    click(w->OptSub5[4]);
    const DataInitChoice c = w->choice();
    EXPECT_EQ(c.mode, DataInitChoice::ChosenData);
    EXPECT_EQ(c.rows[DataInitChoice::Records], DataInitChoice::Clear);
    EXPECT_EQ(c.rows[DataInitChoice::Swimmers], DataInitChoice::AllEntriesTaking);
    click(w->Optmain[1]);
    EXPECT_FALSE(w->OptSub5[4]->isEnabled());
}

TEST_F(DataInitScreen, F5AsksFirstThenInitialisesAndOpensTheMeetConditions) {
    main->menuItem(QStringLiteral("mnuDataInit"))->trigger();
    frmDataInit* w = window();
    ASSERT_NE(w, nullptr);
    const qint64 results = rows("記録マスター");
    boxes.answer(vbCancel);
    QTest::keyClick(w->CmdStart, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("データの一部または全てを初期化します。\r初期化されたデータは完全に消去されます。\rよろしいですか？"));
    // vbDefaultButton2 preselects Cancel, so a hasty Enter erases nothing.
    EXPECT_EQ(boxes.last().style, vbOKCancel + vbExclamation + vbDefaultButton2);
    EXPECT_EQ(rows("記録マスター"), results);
    EXPECT_NE(window(), nullptr);

    click(w->OptClass[2]);
    boxes.clear();
    boxes.answer(vbOK);
    QTest::mouseClick(w->CmdStart, Qt::LeftButton);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("初期化しました"));
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbInformation);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(), nullptr);
    EXPECT_NE(main->findForm(QStringLiteral("frmSetTaikai")), nullptr);
    ASSERT_TRUE(gdbMain.isOpen());
    // The meet must come back opened shared, or the other terminals would stay locked out of it.
    EXPECT_FALSE(gdbMain.isExclusive());
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(rows("記録マスター") + rows("選手マスター") + rows("クラス"), 0);
    EXPECT_EQ(rows("新記録名称"), 15);
    EXPECT_EQ(scalarOf(gdbMain, "SELECT 大会名1 FROM 大会設定").toString(), QStringLiteral("夏季水泳大会"));
}

TEST_F(DataInitScreen, AMeetOpenOnAnotherTerminalIsNotInitialised) {
    main->menuItem(QStringLiteral("mnuDataInit"))->trigger();
    frmDataInit* w = window();
    ASSERT_NE(w, nullptr);
    const qint64 results = rows("記録マスター");
    Workspace other;
    Database open = other.OpenDatabase(meetPath(3));
    boxes.answer(vbOK);
    QTest::keyClick(w->CmdStart, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("他の端末で通常使用中ですので初期化できません。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("データ初期化"));
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbExclamation);
    EXPECT_NE(window(), nullptr);
    // After the refusal the program still has its own shared connection to the meet, with the
    // results in place.
    ASSERT_TRUE(gdbMain.isOpen());
    EXPECT_FALSE(gdbMain.isExclusive());
    EXPECT_EQ(rows("記録マスター"), results);
}

// Another terminal has the meet open: F5 learns it before any window closes. The job is
// refused at once, every other screen stays open, and the データ初期化 window is the active
// one with the keys where they were: F10 reaches it.
TEST_F(DataInitScreen, AMeetOpenOnAnotherTerminalIsRefusedBeforeAnyWindowCloses) {
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    main->menuItem(QStringLiteral("mnuSetTaikai"))->trigger();
    main->menuItem(QStringLiteral("mnuDataInit"))->trigger();
    frmDataInit* w = window();
    ASSERT_NE(w, nullptr);
    // The click also moves the focus to this option, which gives the check after the refusal a
    // definite control to look for.
    click(w->Optmain[2]);
    ASSERT_EQ(w->Optmain[2], QApplication::focusWidget());
    const QStringList open = openFormNames();
    ASSERT_EQ((QStringList{"frmSetTaikai", "frmDataInit"}), open);
    const qint64 results = rows("記録マスター");
    Workspace other;
    Database held = other.OpenDatabase(meetPath(3));

    boxes.answer(vbOK);
    press(Qt::Key_F5);
    EXPECT_EQ((QStringList{"データの一部または全てを初期化します。\r初期化されたデータは完全に消去されます。\rよろしいですか？",
                           "他の端末で通常使用中ですので初期化できません。"}),
              boxes.prompts());
    EXPECT_EQ(open, openFormNames());
    EXPECT_EQ(rows("記録マスター"), results);
    EXPECT_EQ(w->parentWidget(), main->mdiArea()->activeSubWindow());
    EXPECT_EQ(w->Optmain[2], QApplication::focusWidget());
    // The key goes to whatever has the focus, so the closing window shows that F10 reached it. The
    // other screen must stay open.
    press(Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(QStringList{QStringLiteral("frmSetTaikai")}, openFormNames());
}

}  // namespace
