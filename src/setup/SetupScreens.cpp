/*
 * Ties the name of each setup screen to a function that builds it, so that ScreenCatalog can
 * create the screen from its name. Registering builds no screen: each `new` runs only when its
 * function is called.
 */
#include "setup/SetupScreens.h"

#include "setup/frmMasNewRec.h"
#include "setup/frmMasProgram.h"
#include "setup/frmSetCourse.h"
#include "setup/frmSetPoolCon.h"
#include "setup/frmSetNew.h"
#include "setup/frmSetPrint.h"
#include "setup/frmSetProgTime.h"
#include "setup/frmSetTaikai.h"
#include "shell/ScreenCatalog.h"

void registerSetupScreens() {
    // The names are plain strings that the compiler does not check against the classes, so a name
    // changed here must be changed wherever the screen is opened by it.
    ScreenCatalog::registerScreen(QStringLiteral("frmSetPoolCon"), ScreenKind::Single,
                                  [] { return new frmSetPoolCon; });
    ScreenCatalog::registerScreen(QStringLiteral("frmSetTaikai"), ScreenKind::Single, [] { return new frmSetTaikai; });
    ScreenCatalog::registerScreen(QStringLiteral("frmSetCourse"), ScreenKind::Single, [] { return new frmSetCourse; });
    ScreenCatalog::registerScreen(QStringLiteral("frmSetPrint"), ScreenKind::Single, [] { return new frmSetPrint; });
    ScreenCatalog::registerScreen(QStringLiteral("frmMasProgram"), ScreenKind::Single, [] { return new frmMasProgram; });
    ScreenCatalog::registerScreen(QStringLiteral("frmSetNew"), ScreenKind::Single, [] { return new frmSetNew; });
    ScreenCatalog::registerScreen(QStringLiteral("frmMasNewRec"), ScreenKind::Single, [] { return new frmMasNewRec; });
    ScreenCatalog::registerScreen(QStringLiteral("frmSetProgTime"), ScreenKind::Single,
                                  [] { return new frmSetProgTime; });
}
