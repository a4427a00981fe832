// Every road that closes the program or a window, walked over one table: each road (the
// main window's close box, Alt+F4, ﾒﾆｭｰ → 終了, logging out of the desktop, Ctrl+F4, the
// window menu's 閉じる, the window's close box), by the window it closes (the program, the
// heat editor, the programme list), by the operator's answers. Two screens hold changes:
// 地域団体名登録, opened first, with a name typed, and a heat editor opened from the
// programme list with a time saved into nothing yet and another one still being typed;
// 競技印刷 was opened from the list after the editor. Every window asks once; after a
// Cancel no other window is asked or closed, the program stays open, and what was typed
// stays in its cell with the heat's mark held; Yes stores and No drops what each holds,
// and the windows close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "competition/HeatColumns.h"
#include "competition/frmKSetGame.h"
#include "competition/frmKSetOrder.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/GridTestSupport.h"
#include "setup/frmMasDantai.h"
#include "shell/AppGlobals.h"
#include "shell/ProgramScreens.h"
#include "shell/frmMain.h"
#include "support/CloseRoads.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

namespace {

using namespace gridtest;

const QString kExitQuestion = QStringLiteral("終了します。よろしいですか？ ");
const QString kSaveQuestion = QStringLiteral("内容が変更されています。保存しますか？");

// The window the road closes.
enum class Target {
    Program,     // the main window with every window in it
    HeatEditor,  // the heat editor
    List,        // the programme list, with the heat editor and 競技印刷 it goes with
};

// The operator's answers, to the exit question (Yes) and to the screens' questions in the
// order they come: 地域団体名登録's, then the heat editor's.
enum class Answer {
    CancelFirst,  // Cancel to the first screen asked
    CancelHeat,   // No to 地域団体名登録, Cancel to the heat editor
    Yes,          // Yes to every question
    No,           // No to every question but the exit
};

struct ClosingCase {
    CloseRoadCase road;
    Target target;
    Answer answer;
};

std::string caseName(const ClosingCase& c) {
    static const char* const roads[] = {"MainCloseBox", "AltF4",           "MenuExit",      "LogOut",
                                        "CtrlF4",       "WindowMenuClose", "ScreenCloseBox"};
    static const char* const targets[] = {"", "_HeatEditor", "_List"};
    static const char* const answers[] = {"_CancelFirst", "_CancelHeat", "_Yes", "_No"};
    return std::string(roads[int(c.road.road)]) + targets[int(c.target)] + answers[int(c.answer)];
}

std::vector<ClosingCase> closingCases() {
    std::vector<ClosingCase> cases;
    for (const CloseRoadCase& road : closeRoads()) {
        const std::vector<Target> targets =
            road.endsProgram ? std::vector<Target>{Target::Program} : std::vector<Target>{Target::HeatEditor, Target::List};
        for (Target target : targets)
            for (Answer answer : {Answer::CancelFirst, Answer::CancelHeat, Answer::Yes, Answer::No})
                // A window's road asks only the heat editor: its first screen is the editor.
                if (road.endsProgram || answer != Answer::CancelHeat) cases.push_back({road, target, answer});
    }
    return cases;
}

// Heat 1 of event 1 stores these before each case: lane 1's time is typed over and saved
// into the grid, lane 2's is being typed when the road is taken.
const QString kStoredTime1 = QStringLiteral(" 1:05.00 ");
const QString kStoredTime2 = QStringLiteral(" 1:06.00 ");

class ClosingRoadsTest : public ::testing::TestWithParam<ClosingCase> {
protected:
    void SetUp() override {
        meet.addEvent({.uid = 1, .sex = 1, .round = QStringLiteral("予選")});
        for (int n : {1, 2}) {
            meet.addSwimmer({.number = n, .name = QStringLiteral("選手%1").arg(n)});
            meet.addEntry({.swimmer = n, .entryTime = QStringLiteral(" 1:0%1.00 ").arg(n)});
        }
        meet.addLane({.uid = 1, .heat = 1, .lane = 1, .swimmer = 1, .goal = kStoredTime1});
        meet.addLane({.uid = 1, .heat = 1, .lane = 2, .swimmer = 2, .goal = kStoredTime2});
        meet.insert(QStringLiteral("団体"), {{"団体番号", 1}, {"団体名", "東京"}, {"カナ", "ﾄｳｷｮｳ"}});
        registerProgramScreens();
        main = new frmMain;
        main->setGeometry(0, 0, 1280, 960);
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
        ASSERT_TRUE(main->GetMenuSet(true));
    }
    void TearDown() override {
        for (QWidget* form : main ? main->openForms() : QList<QWidget*>())
            if (auto* editor = qobject_cast<frmKSetOrder*>(form)) editor->LetUPD(false);
        delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // 地域団体名登録 with body 1 renamed (its reading typed too), the programme list, the
    // heat editor on heat 1 of event 1 with lane 1's time typed (Enter) and 競技印刷; the
    // keys where the road is taken: in lane 2's time being typed, or in the programme list.
    void openTheScreens(Target target) {
        main->runMenuItem(QStringLiteral("mnuMasDantai"));
        bodies = qobject_cast<frmMasDantai*>(main->findForm(QStringLiteral("frmMasDantai")));
        ASSERT_NE(bodies, nullptr);
        typeIntoCell(*bodies->vasData, NumberedNameScreen::kNameCol, 1, QStringLiteral("Osaka"));
        typeIntoCell(*bodies->vasData, NumberedNameScreen::kKanaCol, 1, QStringLiteral("ｵｵｻｶ"));
        ASSERT_TRUE(bodies->GetUPD());

        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        list = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
        ASSERT_NE(list, nullptr);
        clickListRow();
        QTest::keyClick(list->lstView, Qt::Key_F2);
        editor = frmKSetOrder::goOrderForm();
        ASSERT_NE(editor, nullptr);
        QApplication::processEvents();
        typeIntoCell(*editor->vasData, heatcol::Goal, 1, QStringLiteral("1:02.22"));
        ASSERT_TRUE(editor->GetUPD());

        clickListRow();
        QTest::keyClick(list->lstView, Qt::Key_F5);
        print = main->findForm(QStringLiteral("frmPrintKyogi"));
        ASSERT_NE(print, nullptr);

        if (target == Target::List) {
            clickListRow();
            keys = list->lstView;
        } else {
            SpreadGrid& grid = *editor->vasData;
            clickCell(grid, heatcol::Goal, 2);
            typeKeys(grid, QStringLiteral("31.5"));
            ASSERT_TRUE(grid.isEditing());
            keys = QApplication::focusWidget();
        }
        boxes.clear();
    }

    void clickListRow() {
        QTreeWidgetItem* item = list->lstView->topLevelItem(0);
        QTest::mouseClick(list->lstView->viewport(), Qt::LeftButton, {}, list->lstView->visualItemRect(item).center());
        QApplication::processEvents();
    }

    QString stored(int lane) {
        return meet.scalar(QStringLiteral("SELECT ゴール FROM 記録マスター WHERE UID = 1 AND 組 = 1 AND 水路 = ?"), {lane})
            .toString();
    }
    QString storedBody() { return meet.scalar(QStringLiteral("SELECT 団体名 FROM 団体 WHERE 団体番号 = 1")).toString(); }
    bool heatMarkHeld() {
        return meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE 番号 = 1016 AND lUID = 1 AND 組 = 1 "
                                          "AND フラグ <> 0"))
                   .toInt() == 1;
    }
    bool isOpen(const QString& form) const { return main->findForm(form) != nullptr; }

    ScopedProgramState state;
    MeetFixture meet;
    ScriptedMsgBox boxes;
    frmMain* main = nullptr;
    frmMasDantai* bodies = nullptr;
    frmKSetGame* list = nullptr;
    frmKSetOrder* editor = nullptr;
    QWidget* print = nullptr;
    QWidget* keys = nullptr;
};

TEST_P(ClosingRoadsTest, EachWindowAsksOnceAndACancelStopsTheClosing) {
    const ClosingCase& c = GetParam();
    openTheScreens(c.target);
    if (HasFatalFailure()) return;
    const bool typing = c.target != Target::List;
    const bool program = c.target == Target::Program;

    // The questions the case expects, in order, each answered.
    QStringList questions;
    if (program) {
        questions << kExitQuestion << kSaveQuestion;
        boxes.answer(vbYes);
        switch (c.answer) {
        case Answer::CancelFirst: boxes.answer(vbCancel); break;
        case Answer::CancelHeat: boxes.answer(vbNo).answer(vbCancel); break;
        case Answer::Yes: boxes.answer(vbYes).answer(vbYes); break;
        case Answer::No: boxes.answer(vbNo).answer(vbNo); break;
        }
        if (c.answer != Answer::CancelFirst) questions << kSaveQuestion;
    } else {
        questions << kSaveQuestion;
        boxes.answer(c.answer == Answer::Yes ? vbYes : c.answer == Answer::No ? vbNo : vbCancel);
    }
    closeThrough(c.road.road, *main, c.target == Target::List ? static_cast<QWidget&>(*list) : *editor, *keys);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The program that ended closed its meet: opened again to look at what it stored.
    if (!gdbMain.isOpen()) gdbMain = gwsMain.OpenDatabase(meet.path());

    EXPECT_EQ(boxes.prompts(), questions);
    EXPECT_EQ(boxes.pendingAnswers(), 0);
    const bool heatCancelled = c.answer == Answer::CancelHeat || (!program && c.answer == Answer::CancelFirst);
    const bool everythingStays = program && c.answer == Answer::CancelFirst;
    const bool heatStays = heatCancelled || everythingStays;
    EXPECT_EQ(main->isVisible(), !program || heatStays);
    EXPECT_EQ(isOpen(QStringLiteral("frmMasDantai")), !program || everythingStays);
    EXPECT_EQ(isOpen(QStringLiteral("frmKSetOrder")), heatStays);
    EXPECT_EQ(isOpen(QStringLiteral("frmKSetGame")), c.target == Target::HeatEditor || heatStays);
    EXPECT_EQ(isOpen(QStringLiteral("frmPrintKyogi")), c.target == Target::HeatEditor || heatStays);

    // The body's name: stored on Yes, kept on the screen by a Cancel, dropped by No.
    EXPECT_EQ(storedBody(), program && c.answer == Answer::Yes ? QStringLiteral("Osaka") : QStringLiteral("東京"));
    if (heatStays) {
        // What was typed stays in its cell, not stored, under the heat's mark.
        EXPECT_EQ(main->findForm(QStringLiteral("frmKSetOrder")), editor);
        if (main->findForm(QStringLiteral("frmKSetOrder")) == editor) {
            EXPECT_EQ(editor->vasData->text(heatcol::Goal, 1), QStringLiteral(" 1:02.22"));
            if (typing) {
                const SpreadGrid& grid = *editor->vasData;
                EXPECT_EQ(grid.isEditing() ? grid.editText() : grid.text(heatcol::Goal, 2).trimmed(),
                          grid.isEditing() ? QStringLiteral("31.5") : QStringLiteral("31.50"));
            }
            EXPECT_TRUE(editor->GetUPD());
        }
        EXPECT_TRUE(heatMarkHeld());
        EXPECT_EQ(stored(1), kStoredTime1);
        EXPECT_EQ(stored(2), kStoredTime2);
    } else {
        const bool saved = c.answer == Answer::Yes;
        EXPECT_EQ(stored(1), saved ? QStringLiteral(" 1:02.22 ") : kStoredTime1);
        EXPECT_EQ(stored(2), saved && typing ? QStringLiteral("   31.50 ") : kStoredTime2);
        EXPECT_FALSE(heatMarkHeld());
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ClosingRoadsTest, ::testing::ValuesIn(closingCases()),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) { return caseName(info.param); });

}  // namespace
