#include "setup/SetupScreens.h"

#include "setup/frmSetPoolCon.h"
#include "shell/ScreenCatalog.h"

void registerSetupScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmSetPoolCon"), ScreenKind::Single,
                                  [] { return new frmSetPoolCon; });
}
