#include "shell/Startup.h"

#include <QEventLoop>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "shell/AppGlobals.h"
#include "shell/ProgramScreens.h"
#include "shell/SingleInstance.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

frmMain* Main(SingleInstance& instance) {
    initProgramFolder();

    frmSplash splash;
    if (!instance.tryAcquire()) {
        MsgBox(QStringLiteral("このシステムは２重起動できません。"), vbOKOnly + vbExclamation, gsProgramTitle);
        return nullptr;
    }
    splash.show();
    splash.repaint();

    // Keep the splash up until the clock passes the nearest whole second by one: a
    // timer, so the wait ends also across midnight.
    QEventLoop wait;
    QTimer::singleShot(splashWaitMs(QTime::currentTime().msecsSinceStartOfDay()), &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);

    registerProgramScreens();
    auto* main = new frmMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    splash.close();
    // Where no window manager maximises, the window takes the screen's room itself.
    if (QScreen* screen = main->screen()) main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    return main;
}
