// The pool conditions screen opens from its menu item and its tree node in the
// main window, once, and the Edit menu of the main window works on its grid.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "MainWindowMeet.h"
#include "platform/grid/GridTestSupport.h"
#include "setup/SetupScreens.h"
#include "setup/frmSetPoolCon.h"
#include "setup/frmSetTaikai.h"
#include "shell/AppGlobals.h"
#include <QLineEdit>
#include <QPushButton>
#include "shell/frmMain.h"
#include "platform/box/TextBox.h"

class SetupScreensTest : public MainWindowMeetTest {
protected:
    SetupScreensTest() : MainWindowMeetTest(registerSetupScreens) {}
};

TEST_F(SetupScreensTest, PoolConditionsOpenFromTheMenuAndTheTreeOnce) {
    QAction* item = main->menuItem(QStringLiteral("mnuSetPoolCon"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    auto* screen = qobject_cast<frmSetPoolCon*>(main->findForm(QStringLiteral("frmSetPoolCon")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(QStringLiteral("ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝ"), screen->windowTitle());

    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("SetPoolCon")) node = *it;
    ASSERT_NE(node, nullptr);
    main->runMenuItem(QStringLiteral("mnuSetPoolCon"));
    EXPECT_EQ(1, openCount(QStringLiteral("frmSetPoolCon")));

    // A right click on the grid pops up the main window's Edit menu.
    QMenu* edit = main->menu(QStringLiteral("mnuEdit"));
    QTest::mousePress(screen->vasData->view()->viewport(), Qt::RightButton, {}, screen->vasData->cellCenter(1, 1));
    QApplication::processEvents();
    EXPECT_TRUE(edit->isVisible());
    edit->hide();

    // The main window's Edit menu acts on the screen's grid and marks it changed.
    exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/01'"));
    screen->vasData->setText(1, 1, QStringLiteral("2024/07/01"));
    screen->vasData->setText(2, 1, QStringLiteral("08:00"));
    screen->vasData->setText(3, 1, QStringLiteral("晴れ"));
    screen->vasData->setMaxRows(2);
    screen->vasData->setSelection(-1, 1, -1, 1);
    main->menuItem(QStringLiteral("mnuEditDelete"))->trigger();
    EXPECT_TRUE(screen->vasData->rowHidden(1));
    EXPECT_TRUE(screen->GetUPD());

    // Leaving with the change asks; Cancel keeps the screen and stops the closing of all.
    boxes.answer(vbCancel);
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
    const Case cases[] = {
        {"mnuSetTaikai", "SetTaikai", "frmSetTaikai", "大会条件"},
        {"mnuSetCourse", "SetCouRSe", "frmSetCourse", "ｺｰｽ条件"},
        {"mnuSetPrint", "SetPrint", "frmSetPrint", "帳票条件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        main->runMenuItem(QStringLiteral("mnuSetPoolCon"));  // a grid screen enables the Edit menu
        QApplication::processEvents();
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
        for (QTreeWidgetItemIterator it(main->TView1); *it; ++it)
            nodeFound |= (*it)->data(0, Qt::UserRole).toString() == QString::fromUtf8(c.node);
        EXPECT_TRUE(nodeFound);
        main->runMenuItem(QString::fromUtf8(c.item));
        EXPECT_EQ(1, openCount(QString::fromUtf8(c.form)));
    }
    EXPECT_TRUE(main->closeAllForms());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(SetupScreensTest, ASavedMeetNameGoesIntoTheMainWindowsCaption) {
    exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/02', 基準日 = '2024/04/01'"));
    main->runMenuItem(QStringLiteral("mnuSetTaikai"));
    auto* screen = qobject_cast<frmSetTaikai*>(main->findForm(QStringLiteral("frmSetTaikai")));
    ASSERT_NE(screen, nullptr);
    screen->txtText[0]->setText(QStringLiteral("夏季記録会"));
    screen->CmdSave->click();
    EXPECT_EQ(funWindowTitle() + QStringLiteral("[夏季記録会]"), main->windowTitle());
    EXPECT_TRUE(main->closeAllForms());
}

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
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
        if (!c.fixed) continue;
        EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
        EXPECT_TRUE(sub->geometry().contains(screen->geometry().translated(sub->pos())));
    }
    EXPECT_TRUE(main->closeAllForms());
}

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
