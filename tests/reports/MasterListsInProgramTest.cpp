// The master and entry lists as the staff reach them in the running program: from the
// print frames of the master screens, through the swimmer-data print menu and the
// records print menu, and from the entry check and per-affiliation screens; printed
// (recorded) or previewed, and into a PDF file whose text is Japanese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/db/DbLayer.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "report/PrintParameters.h"
#include "report/frmPreview.h"
#include "report/frmPrintNew.h"
#include "report/frmPrintSensyu.h"
#include "setup/frmMasNewRec.h"
#include "shell/ProgramScreens.h"
#include "shell/frmMain.h"
#include "support/ExternalTool.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/SwimmerListSearch.h"
#include "swimmers/frmEntryCheck.h"
#include "swimmers/frmEntryTeam.h"
#include "swimmers/frmMasSensyu.h"

namespace {

using gridtest::typeIntoCell;

// Drives the staff's screens through the main window: a test opens a form by its menu item, clicks
// or presses keys on it, then reads the recorded print job, the open preview or the message boxes.
// A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can take main as
// ready for use.
class MasterListsInProgram : public ::testing::Test {
protected:
    // First member, so it goes last: puts back what the main window registers.
    ScopedProgramState programState;

    void SetUp() override {
        // The parameters are global and outlive a test, so they are emptied both here and in
        // TearDown; otherwise one test's report choice would reach the next.
        gPrintParameters = PrintParameters{};
        // Classes start switched off, which leaves one line in the class list of the records print
        // menu; the class group test switches them on before it opens its screen.
        meet.setting(QStringLiteral("クラス分け"), false).setting(QStringLiteral("団体名"), 1);
        meet.insert(QStringLiteral("団体"), {{QStringLiteral("団体番号"), 1}, {QStringLiteral("団体名"), QStringLiteral("中央地区")},
                                             {QStringLiteral("カナ"), QStringLiteral("ﾁｭｳｵｳ")}});
        meet.insert(QStringLiteral("加盟団体"), {{QStringLiteral("加盟団体番号"), 13}, {QStringLiteral("加盟団体名称"), QStringLiteral("東京")}});
        // 1 + n % 2 gives swimmers 1 and 3 sex 2 and swimmer 2 sex 1. Their entries of 1:10.00 are
        // slower than the 1:05.00 stored below.
        for (int n = 1; n <= 3; ++n) {
            meet.addSwimmer({.number = n, .sex = 1 + n % 2, .name = QStringLiteral("山田%1").arg(n), .kana = QStringLiteral("ﾔﾏﾀﾞ")});
            meet.addEntry({.swimmer = n, .stroke = QStringLiteral("自由形"), .entryTime = QStringLiteral(" 1:10.00")});
        }
        meet.addTeam({.number = 1, .name = QStringLiteral("山田リレー"), .extra = {{QStringLiteral("所属番号"), 1}}});
        meet.insert(QStringLiteral("新記録"), {{QStringLiteral("記録区分番号"), 1000}, {QStringLiteral("記録名称番号"), 0},
                                               {QStringLiteral("性別"), 1}, {QStringLiteral("種目"), QStringLiteral("自由形")},
                                               {QStringLiteral("距離"), QStringLiteral(" 100m")},
                                               {QStringLiteral("記録"), QStringLiteral(" 1:05.00")},
                                               {QStringLiteral("日付"), QStringLiteral("2")},
                                               {QStringLiteral("記録保持者"), QStringLiteral("1")}});
        registerProgramScreens();
        main = new frmMain;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
    }
    void TearDown() override {
        // main is a raw pointer owned by the fixture. It stays nullptr when SetUp stopped before
        // making the window, and deleting that does nothing. The window goes while meet and boxes
        // still exist, because members are destroyed only after TearDown.
        delete main;
        // Objects given to deleteLater wait for an event loop that the test no longer runs, so
        // their deletion is forced here, before the meet goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gPrintParameters = PrintParameters{};
    }

    // Runs the menu item, then looks the form up by name. The result is nullptr both when no such
    // form is open and when it is of another class, so callers assert on it; QWidget serves where
    // the form's own class is not needed.
    template <class Form>
    Form* open(const char* menuItem, const char* form) {
        main->runMenuItem(QString::fromLatin1(menuItem));
        return qobject_cast<Form*>(main->findForm(QString::fromLatin1(form)));
    }
    // The texts of the only print job.
    QStringList printed(const FakePrinters& printers) {
        // EXPECT is used because ASSERT cannot leave a function that returns a value. The code
        // goes on after a failure, hence the separate empty check before back().
        EXPECT_EQ(printers.jobs().size(), 1u);
        if (printers.jobs().empty()) return {};
        EXPECT_TRUE(printers.jobs().back().ended);
        return printers.jobs().back().textsOfPage(1);
    }
    int previews() {
        int n = 0;
        for (QWidget* w : main->openForms()) n += w->objectName() == QStringLiteral("frmPreview");
        return n;
    }
    // Overwrites last as it walks the open forms, so the result is the final frmPreview in that
    // order, or nullptr when there is none.
    frmPreview* lastPreview() {
        frmPreview* last = nullptr;
        for (QWidget* w : main->openForms())
            if (auto* p = qobject_cast<frmPreview*>(w)) last = p;
        return last;
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    frmMain* main = nullptr;
};

}  // namespace

TEST_F(MasterListsInProgram, TheMasterScreensPrintTheirGridsAsShownEditsIncluded) {
    QWidget* bodies = open<QWidget>("mnuMasDantai", "frmMasDantai");
    ASSERT_NE(bodies, nullptr);
    auto* grid = bodies->findChild<SpreadGrid*>();
    ASSERT_NE(grid, nullptr);
    // SetUp stores 中央地区 as the body's name, so Kita can reach the printed page only through this
    // edit. Nothing in the test saves it before F4.
    typeIntoCell(*grid, 2, 1, QStringLiteral("Kita"));
    FakePrinters printers;
    printers.recordJobs();
    QTest::keyClick(grid, Qt::Key_F4);
    const QStringList texts = printed(printers);
    EXPECT_TRUE(texts.contains(QStringLiteral("Kita"))) << texts.join(u' ').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("地 域 団 体 名 一 覧")));

    struct Case {
        const char* menu;
        const char* form;
        QString title, value;
    };
    // 東京 and 山田リレー are rows that SetUp inserts; テストクラブ is not, so the affiliation case leans on
    // data that MeetFixture brings itself.
    for (const Case& c : {Case{"mnuMasDantai2", "frmMasDantai2", QStringLiteral("加盟団体名一覧"), QStringLiteral("東京")},
                          Case{"mnuMasShozoku", "frmMasShozoku", QStringLiteral("所属名一覧"), QStringLiteral("テストクラブ")},
                          Case{"mnuMasTeam", "frmMasTeam", QStringLiteral("チーム一覧"), QStringLiteral("山田リレー")}}) {
        QWidget* screen = open<QWidget>(c.menu, c.form);
        ASSERT_NE(screen, nullptr) << c.form;
        // A new recorder for each screen keeps its list at one job, as printed() demands.
        FakePrinters jobs;
        jobs.recordJobs();
        QTest::keyClick(screen->findChild<SpreadGrid*>(), Qt::Key_F4);
        const QStringList list = printed(jobs);
        EXPECT_TRUE(list.contains(c.title)) << c.form;
        EXPECT_TRUE(list.contains(c.value)) << c.form << ": " << list.join(u' ').toStdString();
    }
    // The preview of the same list.
    auto* frame = bodies->findChild<QRadioButton*>(QStringLiteral("Option2"));
    ASSERT_NE(frame, nullptr);
    frame->setChecked(true);
    // The loop opened three more screens after this one, so its subwindow, the parent of the form,
    // is made active again before the key press. With Option2 checked the same F4 now gives a
    // preview.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(bodies->parentWidget()));
    QTest::keyClick(grid, Qt::Key_F4);
    ASSERT_NE(lastPreview(), nullptr);
    EXPECT_EQ(lastPreview()->mlMaxPage(), 1);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
}

// Follows the way from a search to each list: without found swimmers the menu does not open, after
// a search each option prints its own list, and Option2 leads to a preview instead.
TEST_F(MasterListsInProgram, TheSwimmerListsOpenThroughTheSwimmerDataPrintMenu) {
    auto* swimmers = open<frmMasSensyu>("mnuMasSensyu", "frmMasSensyu");
    ASSERT_NE(swimmers, nullptr);
    // Nothing found yet: the warning, and no menu.
    QTest::mouseClick(swimmers->CmdExit, Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("該当ﾃﾞｰﾀがありません。")});
    EXPECT_EQ(main->findForm(QStringLiteral("frmPrintSensyu")), nullptr);
    // The expected warning would otherwise stay in the record and break the check for no boxes at
    // the end of the test.
    boxes.clear();

    searchAllSwimmers(swimmers);
    struct Case {
        int option;
        QString title;
    };
    // contains on a QStringList compares whole items, so the blank at the end of エントリー一覧 is part
    // of the expected text.
    for (const Case& c : {Case{0, QStringLiteral("登録選手一覧")}, Case{1, QStringLiteral("エントリー一覧 ")},
                          Case{2, QStringLiteral("選手一覧 (全て)")}}) {
        FakePrinters printers;
        printers.recordJobs();
        // Option1 means print, and CmdExit is the button that opens the print menu. Option2,
        // further down, turns the same click into a preview.
        swimmers->Option1->setChecked(true);
        QTest::mouseClick(swimmers->CmdExit, Qt::LeftButton);
        auto* menu = qobject_cast<frmPrintSensyu*>(main->findForm(QStringLiteral("frmPrintSensyu")));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->optPrint[0]->isChecked()) << "the first option is chosen as the menu opens";
        QTest::mouseClick(menu->optPrint[size_t(c.option)], Qt::LeftButton);
        QTest::keyClick(menu->optPrint[size_t(c.option)], Qt::Key_F5);
        // The menu may still be waiting for its deferred deletion, so those events are delivered
        // by hand before asking whether it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main->findForm(QStringLiteral("frmPrintSensyu")), nullptr) << "the menu closes itself";
        const QStringList texts = printed(printers);
        EXPECT_TRUE(texts.contains(c.title)) << c.option << ": " << texts.join(u' ').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("山田1"))) << c.option;
    }
    // The preview road: the menu again, a preview window of the list.
    swimmers->Option2->setChecked(true);
    QTest::mouseClick(swimmers->CmdExit, Qt::LeftButton);
    auto* menu = qobject_cast<frmPrintSensyu*>(main->findForm(QStringLiteral("frmPrintSensyu")));
    ASSERT_NE(menu, nullptr);
    // No option is clicked this time: the menu opens with the first one chosen, so Rpt020400 is
    // expected, the list that the loop reached as case 0.
    QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
    ASSERT_NE(lastPreview(), nullptr);
    EXPECT_EQ(lastPreview()->session().parameters().gsRptID, QStringLiteral("Rpt020400"));
    EXPECT_EQ(lastPreview()->mlMaxPage(), 1);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
}

// Steps through the states of one menu window: an empty record list, the entry limits, the
// standards without a choice, and last F10 to close it. Each step builds on the state left by the
// one before.
TEST_F(MasterListsInProgram, TheRecordListsOpenThroughTheRecordsPrintMenu) {
    auto* records = open<frmMasNewRec>("mnuMasNewRec", "frmMasNewRec");
    ASSERT_NE(records, nullptr);
    QTest::mouseClick(records->CmdExit, Qt::LeftButton);
    auto* menu = qobject_cast<frmPrintNew*>(main->findForm(QStringLiteral("frmPrintNew")));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->lstClass->count(), 1);
    EXPECT_EQ(menu->lstClass->item(0)->text(), QStringLiteral("  0: 優先記録"));
    EXPECT_TRUE(menu->optNew->isChecked());
    EXPECT_TRUE(menu->optMan->isChecked());
    ASSERT_GT(menu->lstKiroku->count(), 0);
    EXPECT_EQ(menu->lstKiroku->currentItem()->text(), QStringLiteral("世界"));

    // The records of 世界 hold nothing: the list says so.
    QTest::keyClick(menu->lstKiroku, Qt::Key_F5);
    // SetUp's only 新記録 row is stored under 記録区分番号 1000, so nothing is found for 世界. The comparison
    // is exact, down to the blank at the end of the message.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("funRpt020700該当ﾃﾞｰﾀがありません。 ")});
    boxes.clear();

    // The entry limits print, and the menu stays open for the next list.
    FakePrinters printers;
    printers.recordJobs();
    QTest::mouseClick(menu->OptEnt, Qt::LeftButton);
    EXPECT_FALSE(menu->lstKiroku->isVisible());
    QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
    const QStringList texts = printed(printers);
    EXPECT_TRUE(texts.contains(QStringLiteral("エントリー制限一覧")));
    EXPECT_TRUE(texts.contains(QStringLiteral("不可")));
    // The same pointer shows that the menu was neither closed nor opened again.
    EXPECT_EQ(main->findForm(QStringLiteral("frmPrintNew")), menu);

    // Standards: none chosen until the group is clicked.
    QTest::mouseClick(menu->optStandard, Qt::LeftButton);
    EXPECT_TRUE(menu->lstKiroku->isVisible());
    EXPECT_EQ(menu->lstKiroku->count(), 5);
    EXPECT_EQ(menu->lstKiroku->item(2)->text(), QStringLiteral("標準３"));
    QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("記録区分を選択してください。")});
    // The count is still the one job of the entry limits: the refused standards list sent nothing
    // to the printer.
    EXPECT_EQ(printers.jobs().size(), 1u);
    QTest::keyClick(menu->lstKiroku, Qt::Key_F10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->findForm(QStringLiteral("frmPrintNew")), nullptr);
}

// 新記録登録 → プレビュー → a click on the class group 「1: クラス１」: 記録区分 lists the
// group's record names, the first chosen, and F5 previews the class's record list. The
// Down key chooses a group as the click does.
TEST_F(MasterListsInProgram, AClickOnAClassGroupListsItsRecordNamesAndItsListIsMade) {
    // The setting and the rows below are stored before the records screen and its menu open, so
    // both find them there.
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.insert(QStringLiteral("クラス"), {{QStringLiteral("番号"), 1}, {QStringLiteral("クラス名称"), QStringLiteral("クラス１")}});
    meet.insert(QStringLiteral("クラス"), {{QStringLiteral("番号"), 2}, {QStringLiteral("クラス名称"), QStringLiteral("クラス２")}});
    // Groups 1 and 2 get different names, 大会 and 県, so the contents of 記録区分 tell which group the
    // menu has taken.
    meet.insert(QStringLiteral("新記録名称"), {{QStringLiteral("記録区分番号"), 1}, {QStringLiteral("記録名称番号"), 1},
                                               {QStringLiteral("記録名称"), QStringLiteral("大会")}});
    meet.insert(QStringLiteral("新記録名称"), {{QStringLiteral("記録区分番号"), 2}, {QStringLiteral("記録名称番号"), 1},
                                               {QStringLiteral("記録名称"), QStringLiteral("県")}});
    meet.insert(QStringLiteral("新記録"), {{QStringLiteral("記録区分番号"), 1}, {QStringLiteral("記録名称番号"), 1},
                                           {QStringLiteral("性別"), 1}, {QStringLiteral("種目"), QStringLiteral("自由形")},
                                           {QStringLiteral("距離"), QStringLiteral(" 100m")},
                                           {QStringLiteral("記録"), QStringLiteral(" 1:01.23")},
                                           {QStringLiteral("記録保持者"), QStringLiteral("山田1")}});
    auto* records = open<frmMasNewRec>("mnuMasNewRec", "frmMasNewRec");
    ASSERT_NE(records, nullptr);
    // The click lands 6 pixels from the left edge, on the round mark. The default is the widget's
    // centre, where a radio button wider than its text may not react.
    QTest::mouseClick(records->Option2, Qt::LeftButton, {}, QPoint(6, records->Option2->height() / 2));
    ASSERT_TRUE(records->Option2->isChecked());
    QTest::mouseClick(records->CmdExit, Qt::LeftButton);
    auto* menu = qobject_cast<frmPrintNew*>(main->findForm(QStringLiteral("frmPrintNew")));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->lstClass->count(), 3);
    const auto names = [&] {
        QStringList listed;
        for (int i = 0; i < menu->lstKiroku->count(); ++i) listed << menu->lstKiroku->item(i)->text();
        return listed;
    };
    // The press makes the item current before it selects it.
    QListWidgetItem* first = menu->lstClass->item(1);
    ASSERT_EQ(first->text(), QStringLiteral("  1: クラス１"));
    // Item views take mouse events on their viewport, and visualItemRect is given in its
    // coordinates; a click sent to the list widget itself would not reach the item.
    QTest::mouseClick(menu->lstClass->viewport(), Qt::LeftButton, {}, menu->lstClass->visualItemRect(first).center());
    ASSERT_TRUE(first->isSelected());
    EXPECT_EQ(names(), QStringList{QStringLiteral("大会")});
    ASSERT_NE(menu->lstKiroku->currentItem(), nullptr);
    EXPECT_TRUE(menu->lstKiroku->currentItem()->isSelected());

    QTest::keyClick(menu->lstClass, Qt::Key_F5);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
    frmPreview* preview = lastPreview();
    ASSERT_NE(preview, nullptr);
    const PrintParameters& p = preview->session().parameters();
    EXPECT_EQ(p.gsRptID, QStringLiteral("Rpt020700"));
    // Slots 2 and 3 agree with 記録区分番号 1 and 記録名称番号 1 of the stored record; gsRecClass keeps the
    // line as listed, leading blanks included.
    EXPECT_EQ(p.glPrtPara[2], 1);
    EXPECT_EQ(p.glPrtPara[3], 1);
    EXPECT_EQ(p.gsRecName, QStringLiteral("大会"));
    EXPECT_EQ(p.gsRecClass, QStringLiteral("  1: クラス１"));
    EXPECT_EQ(preview->mlMaxPage(), 1);
    QStringList texts;
    // A recorded page holds several kinds of item in a variant; get_if gives nullptr for those
    // that are not text, and they are passed over.
    for (const RecordedPages::Item& item : preview->session().recordedPages().page(1))
        if (const auto* t = std::get_if<ReportTarget::TextItem>(&item)) texts << t->text;
    EXPECT_TRUE(texts.contains(QStringLiteral("山田1"))) << texts.join(u' ').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("大会記録一覧"))) << texts.join(u' ').toStdString();

    // The keys choose the next group as the click did.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(menu->parentWidget()));
    // The preview came up after the menu, so the focus has to return to the class list; Down then
    // moves from row 1 to row 2, whose only name is 県.
    menu->lstClass->setFocus();
    QTest::keyClick(menu->lstClass, Qt::Key_Down);
    EXPECT_EQ(menu->lstClass->currentRow(), 2);
    EXPECT_EQ(names(), QStringList{QStringLiteral("県")});
}

TEST_F(MasterListsInProgram, TheEntryScreensPrintTheirLists) {
    // SetUp's limit is for sex 1 alone. This row adds sex 2, that of swimmers 1 and 3, so both
    // sexes have a limit of 1:05.00 against entries of 1:10.00.
    meet.insert(QStringLiteral("新記録"), {{QStringLiteral("記録区分番号"), 1000}, {QStringLiteral("記録名称番号"), 0},
                                           {QStringLiteral("性別"), 2}, {QStringLiteral("種目"), QStringLiteral("自由形")},
                                           {QStringLiteral("距離"), QStringLiteral(" 100m")},
                                           {QStringLiteral("記録"), QStringLiteral(" 1:05.00")},
                                           {QStringLiteral("日付"), QStringLiteral("2")},
                                           {QStringLiteral("記録保持者"), QStringLiteral("1")}});
    auto* check = open<frmEntryCheck>("mnuEntryCheck", "frmEntryCheck");
    ASSERT_NE(check, nullptr);
    QTest::mouseClick(check->cmdCheck, Qt::LeftButton);
    ASSERT_GT(check->vasEnt->dataRowCount(), 0);
    boxes.clear();
    {
        FakePrinters printers;
        printers.recordJobs();
        QTest::mouseClick(check->CmdPrint, Qt::LeftButton);
        const QStringList texts = printed(printers);
        EXPECT_TRUE(texts.contains(QStringLiteral("ｴﾝﾄﾘｰﾁｪｯｸ")));
        EXPECT_TRUE(texts.contains(QStringLiteral("制限ﾀｲﾑ"))) << texts.join(u' ').toStdString();
    }

    auto* team = open<frmEntryTeam>("mnuEntryTeam", "frmEntryTeam");
    ASSERT_NE(team, nullptr);
    {
        // Nothing ticked: the list asks for an affiliation.
        FakePrinters printers;
        printers.recordJobs();
        QTest::mouseClick(team->CmdPrint, Qt::LeftButton);
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("所属を選択してください")});
        EXPECT_TRUE(printers.jobs().empty());
        // overrideCursor() is nullptr when no override is set, so this proves that a refused print
        // leaves no such cursor behind.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    boxes.clear();
    QTest::mouseClick(team->cmdALLCheck, Qt::LeftButton);
    {
        FakePrinters printers;
        printers.recordJobs();
        QTest::keyClick(team->SS_Shozoku, Qt::Key_F4);
        ASSERT_EQ(printers.jobs().size(), 1u);
        // Swimmers come on page 1 and relay teams on page 2; the F3 preview below must reach the
        // same count.
        EXPECT_EQ(printers.jobs()[0].pages, 2);
        EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("山田1")));
        EXPECT_TRUE(printers.jobs()[0].textsOfPage(2).contains(QStringLiteral("山田リレー")));
    }
    QTest::keyClick(team->SS_Shozoku, Qt::Key_F3);
    ASSERT_NE(lastPreview(), nullptr);
    EXPECT_EQ(lastPreview()->mlMaxPage(), 2);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'/').toStdString();
}

// With no printer, the print road asks for a file name and writes a PDF instead. Reading it back
// with pdftotext proves that the Japanese is stored as characters and not just as shapes.
TEST_F(MasterListsInProgram, WithoutAPrinterAListGoesIntoAPdfFileInJapanese) {
    auto* swimmers = open<frmMasSensyu>("mnuMasSensyu", "frmMasSensyu");
    ASSERT_NE(swimmers, nullptr);
    searchAllSwimmers(swimmers);
    FakePrinters printers;  // none installed
    ScriptedFileDialogs files;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("swimmers.pdf"));
    // The answer is given before the click because the file dialog is asked for while the click is
    // still being handled.
    files.answer(pdf);
    QTest::mouseClick(swimmers->CmdExit, Qt::LeftButton);
    auto* menu = qobject_cast<frmPrintSensyu*>(main->findForm(QStringLiteral("frmPrintSensyu")));
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(menu->cmdOk, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& expected : {QStringLiteral("登録選手一覧"), QStringLiteral("山田1"),
                                    QStringLiteral("テストクラブ")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}
