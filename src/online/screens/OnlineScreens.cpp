/*
 * Enters the online screens and the main window's online commands in the ScreenCatalog under
 * string keys. Screens go in as factories, so none is built at registration. Most commands pass
 * through the main window's OnlineBar, which each looks up afresh when it runs.
 */
#include "online/screens/OnlineScreens.h"

#include <QCoreApplication>

#include "online/scoreboard/Denko.h"
#include "online/screens/OnlineBar.h"
#include "online/screens/frmKSetLight.h"
#include "online/screens/frmKSetOnline.h"
#include "online/screens/frmKSetPT.h"
#include "online/screens/frmSetOnline.h"
#include "shell/AppGlobals.h"
#include "shell/ScreenCatalog.h"

// Single and Modal are the kinds the catalog is told for each screen; each factory returns a new
// object with no parent.
void registerOnlineScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetLight"), ScreenKind::Single, [] { return new frmKSetLight; });
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetOnline"), ScreenKind::Single, [] { return new frmKSetOnline; });
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetPT"), ScreenKind::Single, [] { return new frmKSetPT; });
    ScreenCatalog::registerScreen(QStringLiteral("frmSetOnline"), ScreenKind::Modal, [] { return new frmSetOnline; });
    // glMainForm is read when the command runs, not when it is registered, so registration can
    // come before the main window exists. A null bar makes the command do nothing.
    ScreenCatalog::registerCommand(QStringLiteral("subOnlineConnect"), [] {
        if (OnlineBar* bar = OnlineBar::of(glMainForm)) bar->subOnlineConnect();
    });
    ScreenCatalog::registerCommand(QStringLiteral("subOnlineDisconnect"), [] {
        if (OnlineBar* bar = OnlineBar::of(glMainForm)) bar->subOnlineDisconnect();
    });
    ScreenCatalog::registerCommand(QStringLiteral("subOnlineResume"), [] {
        if (OnlineBar* bar = OnlineBar::of(glMainForm)) bar->subOnlineResume();
    });
    // Hands over this process's own id and needs no online bar.
    ScreenCatalog::registerCommand(QStringLiteral("funDenkoQuit"),
                                   [] { funDenkoQuit(QCoreApplication::applicationPid()); });
    // The meet's menus are on: a meet was opened. What it holds as saved of the receive
    // journal is done before its event list fills.
    ScreenCatalog::registerCommand(QStringLiteral("getProg_List"), [] {
        if (OnlineBar* bar = OnlineBar::of(glMainForm)) {
            bar->meetOpened();
            bar->getProg_List();
        }
    });
}
