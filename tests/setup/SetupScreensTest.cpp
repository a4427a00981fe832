// The pool conditions screen opens from its menu item and its tree node in the
// main window, once, and the Edit menu of the main window works on its grid.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "MainWindowMeet.h"
#include "platform/grid/GridTestSupport.h"
#include "setup/ClassRowCheck.h"
#include "setup/frmSetClass.h"
#include "support/CloseRoads.h"
#include "support/SmallMeet.h"
#include "setup/SetupScreens.h"
#include "setup/frmSetPoolCon.h"
#include "setup/frmSetTaikai.h"
#include "shell/AppGlobals.h"
#include <QLineEdit>
#include <QPushButton>
#include "shell/frmMain.h"
#include "platform/box/TextBox.h"

// Registers just the settings screens; the main window, the scripted message boxes and the meet
// come from the base fixture.
class SetupScreensTest : public MainWindowMeetTest {
protected:
    SetupScreensTest() : MainWindowMeetTest(registerSetupScreens) {}
};

// Goes through the whole life of the screen in one main window: opened by the menu item, asked for
// again, edited through the Edit menu, then closed first with Cancel and then with No. The steps
// build on each other, so their order matters.
TEST_F(SetupScreensTest, PoolConditionsOpenFromTheMenuAndTheTreeOnce) {
    QAction* item = main->menuItem(QStringLiteral("mnuSetPoolCon"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    auto* screen = qobject_cast<frmSetPoolCon*>(main->findForm(QStringLiteral("frmSetPoolCon")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(QStringLiteral("ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ"), screen->windowTitle());

    QTreeWidgetItem* node = nullptr;
    // Tree nodes carry their screen key in the user role of column 0, without the mnu or frm
    // prefix: mnuSetPoolCon in the menu is SetPoolCon here.
    for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("SetPoolCon")) node = *it;
    ASSERT_NE(node, nullptr);
    // The screen is still open from the trigger above, so this second request must find it again;
    // a count of 2 would mean a duplicate window.
    main->runMenuItem(QStringLiteral("mnuSetPoolCon"));
    EXPECT_EQ(1, openCount(QStringLiteral("frmSetPoolCon")));

    // A right click on the grid pops up the main window's Edit menu.
    QMenu* edit = main->menu(QStringLiteral("mnuEdit"));
    QTest::mousePress(screen->vasData->view()->viewport(), Qt::RightButton, {}, screen->vasData->cellCenter(1, 1));
    QApplication::processEvents();
    EXPECT_TRUE(edit->isVisible());
    // The popup is hidden by hand because a visible popup menu would take the input meant for the
    // window behind it.
    edit->hide();

    // The main window's Edit menu acts on the screen's grid and marks it changed.
    exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/01'"));
    // Cell arguments are column first, then row: these three lines fill columns 1 to 3 of row 1
    // with day, time and weather.
    screen->vasData->setText(1, 1, QStringLiteral("2024/07/01"));
    screen->vasData->setText(2, 1, QStringLiteral("08:00"));
    screen->vasData->setText(3, 1, QStringLiteral("晴れ"));
    screen->vasData->setMaxRows(2);
    // Column -1 selects row 1 as a whole. Delete then removes the row, which the grid does by
    // hiding it, and the screen counts as changed from there on.
    screen->vasData->setSelection(-1, 1, -1, 1);
    main->menuItem(QStringLiteral("mnuEditDelete"))->trigger();
    EXPECT_TRUE(screen->vasData->rowHidden(1));
    EXPECT_TRUE(screen->GetUPD());

    // Leaving with the change asks; Cancel keeps the screen and stops the closing of all.
    boxes.answer(vbCancel);
    // The answer is queued before the call because the question comes up inside closeAllForms.
    // Cancel makes it return false with the screen still open; the No queued further down lets the
    // second call close it without saving.
    EXPECT_FALSE(main->closeAllForms());
    EXPECT_EQ(QStringList{QStringLiteral("内容が変更されています。保存しますか？")}, boxes.prompts());
    EXPECT_EQ(1, openCount(QStringLiteral("frmSetPoolCon")));
    boxes.answer(vbNo);
    EXPECT_TRUE(main->closeAllForms());
    EXPECT_EQ(0, openCount(QStringLiteral("frmSetPoolCon")));
}

TEST_F(SetupScreensTest, MeetCourseAndPrintConditionsOpenFromTheirMenuItemsAndNodes) {
    struct Case {
        const char* item;
        const char* node;
        const char* form;
        const char* caption;
    };
    // The node keys are compared with case, so SetCouRSe has to be written exactly as the tree
    // holds it.
    const Case cases[] = {
        {"mnuSetTaikai", "SetTaikai", "frmSetTaikai", "大会条件"},
        {"mnuSetCourse", "SetCouRSe", "frmSetCourse", "ｺｰｽ条件"},
        {"mnuSetPrint", "SetPrint", "frmSetPrint", "帳票条件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        main->runMenuItem(QStringLiteral("mnuSetPoolCon"));  // a grid screen enables the Edit menu
        QApplication::processEvents();
        // Copy must be enabled before the next screen opens; otherwise finding it disabled
        // afterwards would prove nothing. From the second pass on, the pool conditions are already
        // open and the menu item brings them back to the front.
        ASSERT_TRUE(main->menuItem(QStringLiteral("mnuEditCopy"))->isEnabled());
        QAction* item = main->menuItem(QString::fromUtf8(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        QWidget* screen = main->findForm(QString::fromUtf8(c.form));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(QString::fromUtf8(c.caption), screen->windowTitle());
        QApplication::processEvents();
        EXPECT_FALSE(main->menuItem(QStringLiteral("mnuEditCopy"))->isEnabled());  // no grid on these screens
        bool nodeFound = false;
        // The flag gathers matches over the whole tree, so a later node that doesn't match can't
        // clear an earlier hit.
        for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
            nodeFound |= (*it)->data(0, Qt::UserRole).toString() == QString::fromUtf8(c.node);
        EXPECT_TRUE(nodeFound);
        main->runMenuItem(QString::fromUtf8(c.item));
        EXPECT_EQ(1, openCount(QString::fromUtf8(c.form)));
    }
    // Nothing was edited on these screens, so closing them must succeed without a question; a
    // prompt here would mean that opening a screen already marks it as changed.
    EXPECT_TRUE(main->closeAllForms());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Opens the meet settings, types a new name, saves, and expects the main window to show it at once
// as the program title followed by the name in square brackets. The period and base date are
// stored before the screen opens.
TEST_F(SetupScreensTest, ASavedMeetNameGoesIntoTheMainWindowsCaption) {
    exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/02', 基準日 = '2024/04/01'"));
    main->runMenuItem(QStringLiteral("mnuSetTaikai"));
    auto* screen = qobject_cast<frmSetTaikai*>(main->findForm(QStringLiteral("frmSetTaikai")));
    ASSERT_NE(screen, nullptr);
    screen->txtText[0]->setText(QStringLiteral("夏季記録会"));
    screen->CmdSave->click();
    EXPECT_EQ(funWindowTitle() + QStringLiteral("[夏季記録会]"), main->windowTitle());
    // With the name saved there is nothing left to ask about, so the close goes through without a
    // scripted answer.
    EXPECT_TRUE(main->closeAllForms());
}

// Runs the same check over three screens: the menu item is enabled and opens the form with its
// caption, the tree has an enabled node for it, and a second request leaves one window. The forms
// stay open from pass to pass, so each count is taken with the earlier ones still present.
TEST_F(SetupScreensTest, ProgrammeAndRecordScreensOpenFromTheirMenuItemsAndTreeNodesOnce) {
    struct Screen {
        const char* item;
        const char* node;
        const char* form;
        QString caption;
    };
    const std::vector<Screen> screens{
        {"mnuMasProgram", "MasProgram", "frmMasProgram", QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ登録")},
        {"mnuSetNew", "SetNew", "frmSetNew", QStringLiteral("新記録条件")},
        {"mnuMasNewRec", "MasNewRec", "frmMasNewRec", QStringLiteral("新記録登録")},
    };
    for (const Screen& s : screens) {
        QAction* item = main->menuItem(QLatin1String(s.item));
        ASSERT_NE(item, nullptr) << s.item;
        EXPECT_TRUE(item->isEnabled()) << s.item;
        item->trigger();
        QWidget* form = main->findForm(QLatin1String(s.form));
        ASSERT_NE(form, nullptr) << s.form;
        EXPECT_EQ(s.caption, form->windowTitle());
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(s.node)) node = *it;
        // The node is asserted before its flags are read, since the search leaves it null when no
        // key matches.
        ASSERT_NE(node, nullptr) << s.node;
        EXPECT_TRUE(node->flags().testFlag(Qt::ItemIsEnabled)) << s.node;
        main->runMenuItem(QLatin1String(s.item));
        EXPECT_EQ(1, openCount(QLatin1String(s.form))) << s.form;
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(SetupScreensTest, SettingsScreensOpenAtTheTopLeftWithTheirBorders) {
    struct Case {
        const char* item;
        const char* form;
        bool fixed;  // fixed single border without minimise and maximise box
    };
    const Case cases[] = {
        {"mnuSetPoolCon", "frmSetPoolCon", false},
        {"mnuSetTaikai", "frmSetTaikai", true},
        {"mnuSetCourse", "frmSetCourse", true},
        {"mnuSetPrint", "frmSetPrint", true},
    };
    // Each opens while the ones before it are still open, where a new window would cascade.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        main->runMenuItem(QString::fromUtf8(c.item));
        QWidget* screen = main->findForm(QString::fromUtf8(c.form));
        ASSERT_NE(screen, nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        ASSERT_NE(sub, nullptr);
        // The position is relative to the MDI area, so (0, 0) is its top left corner, whatever
        // windows are already there.
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
        // The pool conditions window can be resized, so the border checks below don't apply to it.
        if (!c.fixed) continue;
        // The mask joins both button flags, so the check fails if either the minimise or the
        // maximise box is present.
        EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
        // The screen's geometry is relative to its child window, while the child window's is
        // relative to the MDI area. Shifting the first by the window's position puts both in the
        // same coordinates, so the test can tell whether the screen is cut off.
        EXPECT_TRUE(sub->geometry().contains(screen->geometry().translated(sub->pos())));
    }
    EXPECT_TRUE(main->closeAllForms());
}

// Opens the time settings from the menu, checks the tree node and the single window, then goes on
// to the timetable with F3. The meet has no programme, so exactly one message about that is
// expected over the whole test, and the timetable window opens all the same.
TEST_F(SetupScreensTest, ProgrammeTimeSettingsOpenFromTheMenuAndTheTreeOnce) {
    exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/02'"));
    QAction* item = main->menuItem(QStringLiteral("mnuSetProgTime"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QWidget* screen = main->findForm(QStringLiteral("frmSetProgTime"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定"), screen->windowTitle());
    bool nodeFound = false;
    for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
        nodeFound |= (*it)->data(0, Qt::UserRole).toString() == QStringLiteral("SetProgTime");
    EXPECT_TRUE(nodeFound);
    main->runMenuItem(QStringLiteral("mnuSetProgTime"));
    EXPECT_EQ(1, openCount(QStringLiteral("frmSetProgTime")));
    // Its calculation button opens the timetable beside it in the main window.
    QTest::keyClick(screen, Qt::Key_F3);
    EXPECT_EQ(1, openCount(QStringLiteral("frmSetProgTimeTable")));
    EXPECT_TRUE(main->closeAllForms());
    EXPECT_EQ(QStringList{QStringLiteral("プログラムが設定されていません。")}, boxes.prompts());
}

// Every road that closes the program or 大会条件 takes the class being typed in the class
// window (a window of its own beside the screen) as Enter does, and asks as the screen
// asks: Yes to every question stores it; a cell the grid refuses stops the close with the
// typed text still in its editor; No to the exit question keeps every window as it was.
TEST_F(SetupScreensTest, EveryRoadThatClosesTakesTheClassBeingTypedAndAsks) {
    exec(QStringLiteral("UPDATE 大会設定 SET クラス分け = 1, 始期間 = '2024/05/03', 終期間 = '2024/05/04',"
                        " 基準日 = '2024/05/03'"));
    // Two classes are stored, and class 2 is the one edited below, so the typed cell lies in row 2
    // of the class grid.
    for (const auto& [number, name] : {std::pair{1, "A"}, {2, "B"}})
        exec(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ, 始生年月日, 終生年月日, 始学校, 始学年, 終学校,"
                            " 終学年, 始年齢, 終年齢) VALUES (?, ?, '', '', '', '', 0, '', 0, 0, 0)"),
             {number, QString::fromUtf8(name)});
    // Reads what is stored once the program has closed its meet.
    Terminal reader(path(), QStringLiteral("reader"));
    // Queries afresh on each call through the reader's own connection, so it sees what was really
    // stored and not what a grid still holds.
    const auto stored = [&reader](const char* column) {
        return scalarOf(reader.db(), QStringLiteral("SELECT %1 FROM クラス WHERE 番号 = 2").arg(QString::fromUtf8(column)))
            .toString();
    };
    const QString exitQuestion = QStringLiteral("終了します。よろしいですか？ ");
    const QString saveQuestion = QStringLiteral("変更内容を保存しますか？");
    enum class Answer { YesToAll, RefusedCell, NoToExit };
    for (const CloseRoadCase& road : closeRoads()) {
        for (Answer answer : {Answer::YesToAll, Answer::RefusedCell, Answer::NoToExit}) {
            // Roads that close just the screen don't ask the exit question, so there is nothing to
            // answer No to.
            if (answer == Answer::NoToExit && !road.endsProgram) continue;
            SCOPED_TRACE(std::string(road.name) + (answer == Answer::YesToAll      ? ", Yes"
                                                   : answer == Answer::RefusedCell ? ", a refused cell"
                                                                                   : ", No to the exit"));
            // A main window of its own on the meet (a road before closed it), 大会条件 with
            // its class window, and class 2 being renamed (or a reading typed in full width).
            delete main;
            // Cleared at once, because main is a fixture member and would point at a deleted
            // window until the new one is made.
            main = nullptr;
            // Runs the deletions that closed windows left in the event queue, so the old screens
            // are gone before their terminal is replaced.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The new terminal is constructed before the assignment destroys the old one; use()
            // then makes it the program's current terminal for the window created below.
            m_one = std::make_unique<Terminal>(path(), QStringLiteral("terminal1"));
            m_one->use();
            // An earlier Yes pass has stored 背泳ぎ as the name of class 2. Without this reset the No
            // pass would not find B, and typing the same name again would change nothing.
            exec(QStringLiteral("UPDATE クラス SET クラス名称 = 'B', カナ = '' WHERE 番号 = 2"));
            main = new frmMain;
            main->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
            if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
            ASSERT_TRUE(main->GetMenuSet(true));
            main->menuItem(QStringLiteral("mnuSetTaikai"))->trigger();
            auto* screen = qobject_cast<frmSetTaikai*>(main->findForm(QStringLiteral("frmSetTaikai")));
            ASSERT_NE(screen, nullptr);
            ASSERT_NE(screen->classGrid(), nullptr);
            SpreadGrid& grid = *screen->classGrid()->vasData;
            const bool refused = answer == Answer::RefusedCell;
            // The refused case types a full-width ア into the reading column, which takes
            // half-width text only. The other cases type 背泳ぎ into the name column, which accepts
            // it.
            const int col = refused ? kClassKana : kClassName;
            const QString typed = refused ? QStringLiteral("ア") : QStringLiteral("背泳ぎ");
            gridtest::clickCell(grid, col, 2);
            gridtest::typeKeys(grid, typed);
            // No Enter is sent, so the text is still in the open editor when the close begins;
            // that pending state is what the test is about.
            ASSERT_TRUE(grid.isEditing());
            // The focused widget is the one the keystrokes went to, and a road that closes by
            // keyboard needs it as its target.
            QWidget* keys = QApplication::focusWidget();
            ASSERT_NE(keys, nullptr);

            // Made anew for each pass, so the prompts and leftover answers checked below belong to
            // this pass alone.
            ScriptedMsgBox answers;
            if (answer == Answer::YesToAll) {
                // The exit question comes before the save question, so a road that ends the
                // program needs two Yes answers and the others need one. The refused pass queues
                // none, as no question should be reached.
                if (road.endsProgram) answers.answer(vbYes);
                answers.answer(vbYes);
            } else if (answer == Answer::NoToExit) {
                answers.answer(vbNo);
            }
            closeThrough(road.road, *main, *screen, *keys);
            // Closed screens are deleted later through the event queue; running those deletions
            // now makes the lookups below see the final state.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            switch (answer) {
            case Answer::YesToAll:
                EXPECT_EQ(answers.prompts(), (road.endsProgram ? QStringList{exitQuestion, saveQuestion}
                                                               : QStringList{saveQuestion}));
                EXPECT_EQ(stored("クラス名称"), typed);
                // The main window object still exists after a road has closed it, since the test
                // deletes it at the start of the next pass; that is why it can be asked here.
                EXPECT_EQ(main->findForm(QStringLiteral("frmSetTaikai")), nullptr);
                EXPECT_EQ(main->findForm(QStringLiteral("frmSetClass")), nullptr);
                EXPECT_EQ(main->isVisible(), !road.endsProgram);
                break;
            case Answer::RefusedCell:
                // Nothing but the cell's refusal: the typed text stays in its editor.
                EXPECT_EQ(answers.prompts(), QStringList{QStringLiteral("半角のみの入力です")});
                EXPECT_EQ(stored("カナ"), QString());
                EXPECT_EQ(main->findForm(QStringLiteral("frmSetTaikai")), screen);
                // The grid belongs to the screen, and the expectation above doesn't stop the test
                // when it fails. This check keeps the grid reference from being used after the
                // screen is gone.
                if (main->findForm(QStringLiteral("frmSetTaikai")) == screen) {
                    EXPECT_TRUE(grid.isEditing());
                    EXPECT_EQ(grid.editText(), typed);
                }
                EXPECT_TRUE(main->isVisible());
                break;
            case Answer::NoToExit:
                EXPECT_EQ(answers.prompts(), QStringList{exitQuestion});
                // The close has already moved the typed name from the editor into the grid when No
                // is answered, so the grid shows 背泳ぎ while the meet still holds B.
                EXPECT_EQ(stored("クラス名称"), QStringLiteral("B"));
                EXPECT_EQ(main->findForm(QStringLiteral("frmSetTaikai")), screen);
                if (main->findForm(QStringLiteral("frmSetTaikai")) == screen)
                    EXPECT_EQ(grid.text(kClassName, 2), typed);  // taken into the grid, not stored
                EXPECT_TRUE(main->isVisible());
                break;
            }
            // An answer left over would mean that an expected question was not asked.
            EXPECT_EQ(answers.pendingAnswers(), 0);
        }
    }
}
