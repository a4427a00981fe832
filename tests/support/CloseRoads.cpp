#include "CloseRoads.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSessionManager>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWindow>

#include "shell/frmMain.h"

namespace {

QMdiSubWindow* childWindowOf(QWidget& screen) {
    auto* sub = qobject_cast<QMdiSubWindow*>(screen.parentWidget());
    EXPECT_NE(sub, nullptr) << "the screen is no child window";
    return sub;
}

// The middle of the close box in the title bar of a child window, laid out as the window
// lays out its title bar.
QPoint closeBoxOf(QMdiSubWindow& sub) {
    QStyleOptionTitleBar title;
    title.initFrom(&sub);
    title.subControls = QStyle::SC_All;
    title.titleBarFlags = sub.windowFlags();
    title.titleBarState = sub.windowState();
    title.text = sub.windowTitle();
    const int height = sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, &sub);
    const int border = sub.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &sub);
    title.rect = QRect(border, border, sub.width() - 2 * border, height - border);
    return sub.style()->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarCloseButton, &sub).center();
}

QAction* windowMenuClose(QMdiSubWindow& sub) {
    QMenu* menu = sub.systemMenu();
    EXPECT_NE(menu, nullptr) << "the child window has no window menu";
    if (!menu) return nullptr;
    const QList<QKeySequence> close = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && !close.isEmpty() && a->shortcuts().contains(close.first())) return a;
    ADD_FAILURE() << "no 閉じる in the window menu";
    return nullptr;
}

}  // namespace

const std::vector<CloseRoadCase>& closeRoads() {
    static const std::vector<CloseRoadCase> roads = {
        {CloseRoad::MainCloseBox, "the main window's close box", true},
        {CloseRoad::AltF4, "Alt+F4", true},
        {CloseRoad::MenuExit, "the menu's 終了", true},
        {CloseRoad::LogOut, "logging out of the desktop", true},
        {CloseRoad::CtrlF4, "Ctrl+F4", false},
        {CloseRoad::WindowMenuClose, "the window menu's 閉じる", false},
        {CloseRoad::ScreenCloseBox, "the screen's close box", false},
    };
    return roads;
}

void closeThrough(CloseRoad road, frmMain& main, QWidget& screen, QWidget& keys) {
    // The operator works in the main window: it is the active one.
    if (!main.isActiveWindow()) {
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    switch (road) {
    case CloseRoad::MainCloseBox:
        // As the window system delivers the close box's click.
        ASSERT_NE(main.windowHandle(), nullptr);
        main.windowHandle()->close();
        break;
    case CloseRoad::AltF4:
        QTest::keyClick(&keys, Qt::Key_F4, Qt::AltModifier);
        break;
    case CloseRoad::MenuExit:
        main.menuItem(QStringLiteral("mnuMenuExit"))->trigger();
        break;
    case CloseRoad::LogOut: {
        auto* manager = qApp->findChild<QSessionManager*>();
        ASSERT_NE(manager, nullptr) << "no session manager";
        emit qApp->commitDataRequest(*manager);
        break;
    }
    case CloseRoad::CtrlF4:
        QTest::keyClick(&keys, Qt::Key_F4, Qt::ControlModifier);
        break;
    case CloseRoad::WindowMenuClose:
        if (QMdiSubWindow* sub = childWindowOf(screen))
            if (QAction* close = windowMenuClose(*sub)) close->trigger();
        break;
    case CloseRoad::ScreenCloseBox:
        if (QMdiSubWindow* sub = childWindowOf(screen)) {
            const QPoint box = closeBoxOf(*sub);
            // The pointer comes to the box from within the window: where it already stood (a
            // close box clicked before, in another window), a move is none, and the box would
            // not know the pointer is over it.
            QTest::mouseMove(sub, sub->rect().center());
            QTest::mouseMove(sub, box);
            QTest::mouseClick(sub, Qt::LeftButton, {}, box);
        }
        break;
    }
    // A refused cell opens again through the queue.
    QApplication::processEvents();
    QApplication::processEvents();
}
