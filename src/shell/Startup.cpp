#include "shell/Startup.h"

#include <QEventLoop>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <future>
#include <optional>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "platform/desktop/QtTranslations.h"
#include "shell/AppGlobals.h"
#include "shell/MeetDatabase.h"
#include "shell/ProgramScreens.h"
#include "shell/SingleInstance.h"
#include "shell/frmInit.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

frmMain* Main(SingleInstance& instance, bool splashWait) {
    initProgramFolder();
    // The standard dialogs (file and folder choice) speak Japanese like the screens.
    installQtTranslations();

    // The lock is taken (and written through to its disk) while the splash is made; the
    // meet list's files are read from the moment it is held, while the splash is made
    // and up.
    const QString listFolder = meetListFolder();
    std::optional<MeetListReading> meets;
    std::future<bool> held = std::async(std::launch::async, [&] {
        if (!instance.tryAcquire()) return false;
        meets.emplace(listFolder);
        return true;
    });
    frmSplash splash;
    if (!held.get()) {
        MsgBox(QStringLiteral("このシステムは２重起動できません。"), vbOKOnly + vbExclamation, gsProgramTitle);
        return nullptr;
    }
    splash.show();
    splash.repaint();

    if (splashWait) {
        // Keep the splash up until the clock passes the nearest whole second by one: a
        // timer, so the wait ends also across midnight.
        QEventLoop wait;
        QTimer::singleShot(splashWaitMs(QTime::currentTime().msecsSinceStartOfDay()), &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }

    registerProgramScreens();
    auto* main = new frmMain(nullptr, &*meets);
    main->setAttribute(Qt::WA_DeleteOnClose);
    splash.close();
    // Where no window manager maximises, the window takes the screen's room itself.
    if (QScreen* screen = main->screen()) main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    return main;
}
