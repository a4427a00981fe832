#include "shell/ProgramScreens.h"

#include "setup/SetupScreens.h"
#include "shell/ScreenCatalog.h"
#include "shell/WriteMarks.h"

void registerProgramScreens() {
    registerSetupScreens();
    ScreenCatalog::registerCommand(QStringLiteral("mnuSetWrite"), [] { subWriteMarkReset(); });
}
