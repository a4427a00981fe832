// Where the keys go in the main window, driven through the keyboard and the mouse on a
// meet of realistic data: after a print job (its message a real modal box that takes the
// keys, as it does for a person) and after the preview closes, the screen that asked is the
// active window again with the keys at the control they were at, and a function key
// reaches it, not the programme list nor the online bar; a screen opened from the tree or
// the menu answers its function keys at once, and its first keys land where it shows the
// cursor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "EveryScreenMeet.h"
#include "competition/frmKSetGame.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "report/KyogiTestSupport.h"
#include "maintenance/frmDataInit.h"
#include "report/frmPrintKyogi.h"
#include "setup/frmMasNewRec.h"
#include "setup/frmMasShozoku.h"
#include "setup/frmSetProgTime.h"
#include "setup/frmSetProgTimeTable.h"
#include "sheets/frmPrintSubPo.h"
#include "shell/AppGlobals.h"
#include "shell/ProgramScreens.h"
#include "shell/frmMain.h"
#include "support/FakePrinters.h"
#include "support/HeldKey.h"
#include "support/RealMsgBoxes.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/WaitFor.h"

namespace {

using Texts = std::vector<std::string>;

Texts textsOf(const QStringList& list) {
    Texts texts;
    for (const QString& t : list) texts.push_back(t.toStdString());
    return texts;
}

class ScreenFocusTest : public ::testing::Test {
protected:
    ScopedProgramState state;
    SavedPrintParameters savedParams;
    EveryScreenMeet meet;
    FakePrinters printers;  // none installed: a print job writes a PDF file and says so
    ScriptedFileDialogs files;
    ScriptedMsgBox boxes;  // answers what no real box is shown for: no test waits for a person
    frmMain* main = nullptr;

    void SetUp() override {
        registerProgramScreens();
        main = new frmMain;
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
        QAction* tree = main->menuItem(QStringLiteral("mnuViewMenuWindow"));
        tree->setChecked(true);
        main->runMenuItem(tree->objectName());
        QApplication::processEvents();
    }
    void TearDown() override {
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A key as the keyboard gives it: to whatever has the keys in the main window.
    void press(Qt::Key key) {
        QTest::keyClick(main->windowHandle(), key);
        QApplication::processEvents();
    }
    void hold(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { holdKey(main->windowHandle(), key, modifiers); }
    static QWidget* keys() { return QApplication::focusWidget(); }
    QWidget* activeScreen() const {
        QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    QStringList openForms() const {
        QStringList names;
        for (QWidget* w : main->openForms()) names << w->objectName();
        return names;
    }
    template <class Form>
    Form* form(const char* name) const {
        return qobject_cast<Form*>(main->findForm(QString::fromLatin1(name)));
    }
    static void click(QWidget* w, QPoint at = QPoint()) {
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        QApplication::processEvents();
    }
    void clickTree() { click(main->TView1->viewport(), QPoint(5, main->TView1->viewport()->height() - 5)); }
    void doubleClickTreeNode(const QString& key) {
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) node = *it;
        ASSERT_NE(node, nullptr) << key.toStdString();
        QWidget* viewport = main->TView1->viewport();
        QTest::mouseDClick(main->windowHandle(), Qt::LeftButton, {},
                           viewport->mapTo(main, main->TView1->visualItemRect(node).center()));
        QApplication::processEvents();
    }

    // The programme list with its first event chosen, and 競技印刷 opened from it by F5 on its
    // start-list tab, the operator on its check box 全組印刷.
    frmPrintKyogi* openCompetitionPrint() {
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        auto* list = form<frmKSetGame>("frmKSetGame");
        if (!list) return nullptr;
        click(list->lstView->viewport(), list->lstView->visualItemRect(list->lstView->topLevelItem(0)).center());
        press(Qt::Key_F5);
        auto* dialog = form<frmPrintKyogi>("frmPrintKyogi");
        if (!dialog) return nullptr;
        click(dialog->TabPrint->tabBar(), dialog->TabPrint->tabBar()->tabRect(1).center());
        click(dialog->chkAll, QPoint(6, dialog->chkAll->height() / 2));
        return dialog;
    }
    // Runs the print job of a key with no printer installed: the operator picks its PDF file
    // and answers its message, a real box, as a person does. The texts of the boxes shown.
    Texts printToPdf(Qt::Key key, RealMsgBoxes::Reactivation reactivation = RealMsgBoxes::Reactivation::Later) {
        m_pdf = meet.folder().file(QStringLiteral("print%1.pdf").arg(++m_pdfs));
        files.answer(m_pdf);
        RealMsgBoxes real(reactivation);
        press(key);
        real.waitForAnswers(1);
        return textsOf(real.texts());
    }
    // The message of the last of those jobs, as its box shows it.
    Texts pdfWritten() const {
        const QFileInfo file(m_pdf);
        return {QStringLiteral("PDFファイル「%1」を作成しました。\n出力先：%2")
                    .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()))
                    .toStdString()};
    }

private:
    QString m_pdf;
    int m_pdfs = 0;
};

// ---------------------------------------------------------------- after a print job

TEST_F(ScreenFocusTest, AfterAPrintJobThePrintDialogHasTheKeysWhereTheyWere) {
    struct Case {
        const char* name;
        bool printer;  // a printer installed: no message after the job
        RealMsgBoxes::Reactivation reactivation;
    };
    const Case cases[] = {
        {"PDF, the main window active again a moment after its message", false, RealMsgBoxes::Reactivation::Later},
        {"PDF, the main window active again at once, its controls still locked", false,
         RealMsgBoxes::Reactivation::AtOnce},
        {"printer, no message", true, RealMsgBoxes::Reactivation::Later},
    };
    frmPrintKyogi* dialog = openCompetitionPrint();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->chkAll, keys());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.printer) {
            FakePrinters installed({QStringLiteral("Office-A")}, QStringLiteral("Office-A"));
            installed.recordJobs();
            press(Qt::Key_F4);
            EXPECT_EQ(1u, installed.jobs().size());
        } else {
            const Texts shown = printToPdf(Qt::Key_F4, c.reactivation);
            EXPECT_EQ(pdfWritten(), shown);
        }
        EXPECT_EQ(dialog, activeScreen());
        EXPECT_EQ(dialog->chkAll, keys());
        // F3 is the dialog's preview; the programme list's F3 seeds heats, the online bar has none.
        press(Qt::Key_F3);
        ASSERT_SOON(form<QWidget>("frmPreview"));
        EXPECT_EQ((QStringList{QStringLiteral("frmKSetGame"), QStringLiteral("frmPrintKyogi"), QStringLiteral("frmPreview")}),
                  openForms());
        press(Qt::Key_F10);
        ASSERT_SOON(!form<QWidget>("frmPreview"));
    }
    EXPECT_EQ(Texts(), textsOf(boxes.prompts()));
}

// ---------------------------------------------------------------- after the preview

TEST_F(ScreenFocusTest, AfterThePreviewClosesThePrintDialogHasTheKeysWhereTheyWere) {
    frmPrintKyogi* dialog = openCompetitionPrint();
    ASSERT_NE(dialog, nullptr);
    press(Qt::Key_F3);
    QWidget* preview = form<QWidget>("frmPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview, activeScreen());

    press(Qt::Key_F10);
    ASSERT_SOON(!form<QWidget>("frmPreview"));
    EXPECT_EQ(dialog, activeScreen());
    EXPECT_EQ(dialog->chkAll, keys());
    // F4 prints from the dialog; at the programme list it would ask for a final's event.
    const Texts shown = printToPdf(Qt::Key_F4);
    EXPECT_EQ(pdfWritten(), shown);
    EXPECT_EQ(Texts(), textsOf(boxes.prompts()));
    EXPECT_EQ(dialog, activeScreen());
    EXPECT_EQ(dialog->chkAll, keys());
}

// A print dialog opened from a screen and closed after its print: the screen that opened it
// is active again, with the keys where they were, and its own keys answer.
TEST_F(ScreenFocusTest, AfterItsPrintDialogClosesTheRecordsScreenHasTheKeysWhereTheyWere) {
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    main->runMenuItem(QStringLiteral("mnuMasNewRec"));
    auto* records = form<frmMasNewRec>("frmMasNewRec");
    ASSERT_NE(records, nullptr);
    click(records->Option1, QPoint(6, records->Option1->height() / 2));
    ASSERT_EQ(records->Option1, keys());
    press(Qt::Key_F4);
    QWidget* printMenu = form<QWidget>("frmPrintNew");
    ASSERT_NE(printMenu, nullptr);
    ASSERT_EQ(printMenu, activeScreen());

    const Texts shown = printToPdf(Qt::Key_F5);
    EXPECT_EQ(pdfWritten(), shown);
    EXPECT_EQ(printMenu, activeScreen());
    EXPECT_TRUE(printMenu->isAncestorOf(keys()));

    press(Qt::Key_F10);
    ASSERT_SOON(!form<QWidget>("frmPrintNew"));
    EXPECT_EQ(records, activeScreen());
    EXPECT_EQ(records->Option1, keys());
    // F4 is the records screen's print; the programme list's F4 would seed a final.
    press(Qt::Key_F4);
    EXPECT_NE(form<QWidget>("frmPrintNew"), nullptr);
    EXPECT_EQ((QStringList{QStringLiteral("frmKSetGame"), QStringLiteral("frmMasNewRec"), QStringLiteral("frmPrintNew")}),
              openForms());
    EXPECT_EQ(Texts(), textsOf(boxes.prompts()));
}

// ---------------------------------------------------------------- a key held down

// A key held down repeats where it went down, and nowhere else: F4 held in the programme
// list opens 決勝班組 once (its lists stay closed), F10 held in 決勝班組 closes it alone, and
// Ctrl+F4 held closes the one window it went down in.
TEST_F(ScreenFocusTest, AKeyHeldDownActsOnlyInTheWindowItWentDownIn) {
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    auto* list = form<frmKSetGame>("frmKSetGame");
    ASSERT_NE(list, nullptr);
    const auto openFinalsSeeding = [&] {
        QTreeWidgetItem* final = list->lstView->topLevelItem(2);
        click(list->lstView->viewport(), list->lstView->visualItemRect(final).center());
        hold(Qt::Key_F4);
    };
    openFinalsSeeding();
    const QPointer<QWidget> seeding = main->findForm(QStringLiteral("frmKSetHan"));
    ASSERT_NE(seeding, nullptr) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(nullptr, QApplication::activePopupWidget());
    EXPECT_EQ(seeding, activeScreen());
    EXPECT_TRUE(seeding->isAncestorOf(keys()));
    click(seeding, QPoint(seeding->width() / 2, seeding->height() / 2));
    hold(Qt::Key_F10);
    EXPECT_EQ(nullptr, seeding.data());
    EXPECT_EQ(QStringList{QStringLiteral("frmKSetGame")}, openForms());
    EXPECT_EQ(list, activeScreen());
    EXPECT_TRUE(list->isAncestorOf(keys()));

    openFinalsSeeding();
    ASSERT_NE(main->findForm(QStringLiteral("frmKSetHan")), nullptr);
    hold(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(QStringList{QStringLiteral("frmKSetGame")}, openForms());
    EXPECT_EQ(Texts(), textsOf(boxes.prompts()));
}

// Enter held on the save question of 所属名登録, opened from the tree with a name and its
// reading typed in a new row and closed by F10: the press answers はい, the screen saves
// and closes, and the repeats that come after it, marked as such or not, act nowhere until
// Enter comes up: no screen opens (neither the intake from the online bar's boxes nor a
// screen from the tree), no write mark is taken, the online bar's boxes keep what they held.
TEST_F(ScreenFocusTest, EnterHeldOnASaveQuestionActsNowhereOnceTheScreenItClosedIsGone) {
    const auto marks = [] {
        return scalarOf(gdbMain, QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt();
    };
    const auto onlineBar = [this] { return main->txtEvNo->text() + u'|' + main->txtKumi->text(); };
    const QString barBefore = onlineBar();
    const struct {
        const char* road;
        HeldRepeats repeats;
        QString name;
    } cases[] = {
        {"repeats marked as such", HeldRepeats::Marked, QStringLiteral("新しいクラブ")},
        {"repeats left unmarked, as on a busy X server", HeldRepeats::Unmarked, QStringLiteral("次のクラブ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        doubleClickTreeNode(QStringLiteral("MasShozoku"));
        auto* screen = form<frmMasShozoku>("frmMasShozoku");
        ASSERT_NE(screen, nullptr);
        SpreadGrid& grid = *screen->vasData;
        int row = 1;
        while (row < grid.maxRows() && !grid.text(2, row).trimmed().isEmpty()) ++row;
        gridtest::typeIntoCell(grid, 2, row, c.name);
        gridtest::typeIntoCell(grid, 3, row, QStringLiteral("ｼﾝｸﾗﾌﾞ"));
        ASSERT_EQ(c.name, grid.text(2, row));
        ASSERT_EQ(0, marks());

        RealMsgBoxes real;
        real.holdEnterOnTheNextBox();
        press(Qt::Key_F10);
        real.waitForAnswers(1);
        ASSERT_EQ(Texts{"内容が変更されています。保存しますか？"}, textsOf(real.texts()));
        ASSERT_EQ(QStringList(), openForms()) << "saved and closed by the press";
        keyRepeatsAndComesUp(main->windowHandle(), Qt::Key_Return, {}, 5, c.repeats);
        QApplication::processEvents();

        EXPECT_EQ(QStringList(), openForms());
        EXPECT_EQ(0, marks());
        EXPECT_EQ(barBefore, onlineBar());
        EXPECT_EQ(Texts{"内容が変更されています。保存しますか？"}, textsOf(real.texts()));
        EXPECT_EQ(1, scalarOf(gdbMain, QStringLiteral("SELECT COUNT(*) FROM 所属 WHERE 所属名 = ?"), {c.name}).toInt());
        main->closeAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(Texts(), textsOf(boxes.prompts()));
}

// ---------------------------------------------------------------- the screens a job closes

// データ初期化 closes every other screen before it empties the meet, each with its own
// question: ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定 and its timetable, both changed, each ask once, in front as
// they ask (the timetable, which its screen closes with it, too), and the job follows the
// answers: a Cancel keeps that window, the other screen's and the meet as they were; OK to
// both initialises the meet.
TEST_F(ScreenFocusTest, TheScreensDataInitialisationClosesAskOnceEachInFront) {
    gsMdbPath = meet.path();
    const QString settingsQuestion = QStringLiteral("設定が保存されていません。終了してよろしいですか？");
    const QString timetableQuestion = QStringLiteral("設定は保存されていません。終了してよろしいですか？");
    const auto results = [] { return scalarOf(gdbMain, QStringLiteral("SELECT COUNT(*) FROM 記録マスター")).toInt(); };
    const int resultsBefore = results();
    ASSERT_LT(0, resultsBefore);

    main->runMenuItem(QStringLiteral("mnuSetProgTime"));
    auto* settings = form<frmSetProgTime>("frmSetProgTime");
    ASSERT_NE(settings, nullptr);
    gridtest::typeIntoCell(*settings->sprStart, 1, 1, QStringLiteral("930"));
    press(Qt::Key_F3);
    frmSetProgTimeTable* timetable = settings->timetable();
    ASSERT_NE(timetable, nullptr);
    ASSERT_EQ(timetable, activeScreen());
    timetable->sprTable->setFocus();
    press(Qt::Key_F5);
    ASSERT_LT(0, timetable->sprTable->maxRows());
    gridtest::typeIntoCell(*timetable->sprTable, frmSetProgTimeTable::Col::kDuration, 1, QStringLiteral("530"));
    ASSERT_TRUE(timetable->GetUPD());
    main->runMenuItem(QStringLiteral("mnuDataInit"));
    auto* init = form<frmDataInit>("frmDataInit");
    ASSERT_NE(init, nullptr);
    ASSERT_EQ(init, activeScreen());
    boxes.clear();

    QStringList asked;  // each question, with the screen in front as it is asked
    boxes.whileShown([&](const MsgBoxRequest& box) {
        QWidget* front = activeScreen();
        asked << box.prompt + u'@' + (front ? front->objectName() : QString());
    });
    const struct {
        const char* road;
        std::vector<int> answers;  // the job's question, then the screens' in turn
        QStringList asked;         // the screens' questions
        QStringList open;          // the windows open after it; none: the meet initialised
    } cases[] = {
        {"Cancel to the settings", {vbOK, vbCancel},
         {settingsQuestion + QStringLiteral("@frmSetProgTime")},
         {"frmSetProgTime", "frmSetProgTimeTable", "frmDataInit"}},
        {"OK to the settings, Cancel to the timetable", {vbOK, vbOK, vbCancel},
         {settingsQuestion + QStringLiteral("@frmSetProgTime"), timetableQuestion + QStringLiteral("@frmSetProgTimeTable")},
         {"frmSetProgTime", "frmSetProgTimeTable", "frmDataInit"}},
        {"OK to both", {vbOK, vbOK, vbOK},
         {settingsQuestion + QStringLiteral("@frmSetProgTime"), timetableQuestion + QStringLiteral("@frmSetProgTimeTable")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        asked.clear();
        // The operator goes back to the data initialisation's window and presses F5.
        click(init->Optmain[1], QPoint(6, init->Optmain[1]->height() / 2));
        ASSERT_EQ(init, activeScreen());
        for (int answer : c.answers) boxes.answer(answer);
        press(Qt::Key_F5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QStringList screensAsked = asked.mid(1);
        if (!c.open.isEmpty()) {
            EXPECT_EQ(c.asked, screensAsked);
            EXPECT_EQ(c.open, openForms());
            EXPECT_EQ(resultsBefore, results());
        } else {
            EXPECT_EQ(c.asked + QStringList{QStringLiteral("初期化しました@frmDataInit")}, screensAsked);
            for (const char* gone : {"frmSetProgTime", "frmSetProgTimeTable", "frmDataInit"})
                EXPECT_FALSE(openForms().contains(QLatin1String(gone))) << gone;
            EXPECT_EQ(0, results());
        }
    }
    boxes.whileShown({});
}

// ---------------------------------------------------------------- opened from the tree or the menu

TEST_F(ScreenFocusTest, AScreenOpenedFromTheTreeOrTheMenuAnswersItsKeysAtOnce) {
    meet.calculatePoints();
    boxes.clear();
    struct Case {
        const char* name;
        bool openBefore;  // the screen is the active window already, the operator in the tree
        std::function<void()> open;
    };
    const Case cases[] = {
        {"from the tree, opened anew", false, [this] { doubleClickTreeNode(QStringLiteral("PrintSubPo")); }},
        {"from the tree, the active window already", true, [this] { doubleClickTreeNode(QStringLiteral("PrintSubPo")); }},
        {"from the menu, the active window already", true,
         [this] { main->menuItem(QStringLiteral("mnuPrintSubPo"))->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->closeAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        doubleClickTreeNode(QStringLiteral("KSetGame"));
        if (c.openBefore) doubleClickTreeNode(QStringLiteral("PrintSubPo"));
        clickTree();
        ASSERT_EQ(main->TView1, keys());

        c.open();
        auto* sheets = form<frmPrintSubPo>("frmPrintSubPo");
        ASSERT_NE(sheets, nullptr);
        EXPECT_EQ(sheets, activeScreen());
        EXPECT_TRUE(sheets->isAncestorOf(keys()));
        // F5 builds its sheets.
        ASSERT_EQ(0, sheets->sheets[0]->dataRowCount());
        press(Qt::Key_F5);
        EXPECT_LT(0, sheets->sheets[0]->dataRowCount());
    }
    EXPECT_EQ(Texts(), textsOf(boxes.prompts()));
}

// ---------------------------------------------------------------- the first keys after opening

// A screen of a grid and boxes, opened from the tree with the operator in the tree: the keys
// go where the screen shows the cursor. A grid that draws a current cell has the keys, and
// the first keys typed land in that cell; a screen whose boxes have the keys draws no cell
// current.
TEST_F(ScreenFocusTest, TheFirstKeysTypedAfterAScreenOpensLandInTheCellDrawnCurrent) {
    struct Case {
        const char* node;
        const char* form;
    };
    const Case cases[] = {
        {"MasSensyu", "frmMasSensyu"},   // search boxes above the grid
        {"MasTeam", "frmMasTeam"},       // the grid alone takes keys
        {"MasProgram", "frmMasProgram"},
        {"MasShozoku", "frmMasShozoku"},
        {"MasDantai", "frmMasDantai"},
        {"MasDantai2", "frmMasDantai2"},
        {"MasNewRec", "frmMasNewRec"},   // record group, options and buttons beside its grids
        {"SetPoolCon", "frmSetPoolCon"},
        {"SetNew", "frmSetNew"},
        {"SetPoint", "frmSetPoint"},
        {"SetProgTime", "frmSetProgTime"},
        {"MasSensyuKo", "frmMasSensyuKo"},  // boxes above its entry grid
        {"EntryTeam", "frmEntryTeam"},
        {"EntryCheck", "frmEntryCheck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        main->closeAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clickTree();
        ASSERT_EQ(main->TView1, keys());
        doubleClickTreeNode(QString::fromLatin1(c.node));
        QWidget* screen = activeScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(QString::fromLatin1(c.form), screen->objectName());
        ASSERT_TRUE(screen->isAncestorOf(keys()));

        // The grids that draw a current cell: its cell selected, or the grid with the keys.
        std::vector<SpreadGrid*> drawing;
        for (SpreadGrid* grid : screen->findChildren<SpreadGrid*>()) {
            if (!grid->isVisible()) continue;
            const bool selected = grid->view()->selectionModel()->hasSelection();
            if (selected || (grid->containsFocus() && grid->view()->currentIndex().isValid())) drawing.push_back(grid);
        }
        SpreadGrid* keysGrid = nullptr;
        for (SpreadGrid* grid : drawing)
            if (grid->containsFocus()) keysGrid = grid;
        if (drawing.empty()) continue;  // the keys at the box that shows the cursor
        ASSERT_NE(keysGrid, nullptr) << "the keys at " << keys()->metaObject()->className() << " "
                                     << keys()->objectName().toStdString() << " while "
                                     << drawing.front()->objectName().toStdString() << " draws a current cell";
        const int col = keysGrid->activeCol(), row = keysGrid->activeRow();
        const bool typable = !keysGrid->lock(col, row) && keysGrid->cellType(col, row).kind != CellType::Static &&
                             keysGrid->cellType(col, row).kind != CellType::CheckBox;
        for (char ch : std::string("101")) QTest::keyClick(main->windowHandle(), ch);
        QApplication::processEvents();
        EXPECT_EQ(col, keysGrid->activeCol());
        EXPECT_EQ(row, keysGrid->activeRow());
        if (typable) {
            EXPECT_TRUE(keysGrid->isEditing());
            EXPECT_EQ(QStringLiteral("101"), keysGrid->editText());
        }
        press(Qt::Key_Escape);
        EXPECT_FALSE(keysGrid->isEditing());
    }
}

}  // namespace
