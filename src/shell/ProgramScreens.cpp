#include "shell/ProgramScreens.h"

#include "shell/ScreenCatalog.h"
#include "shell/WriteMarks.h"

void registerProgramScreens() {
    ScreenCatalog::registerCommand(QStringLiteral("mnuSetWrite"), [] { subWriteMarkReset(); });
}
