#include "shell/ProgramScreens.h"

#include "reports/MeetDocumentReports.h"
#include "setup/SetupScreens.h"
#include "shell/ScreenCatalog.h"
#include "shell/WriteMarks.h"
#include "swimmers/SwimmerScreens.h"

void registerProgramScreens() {
    registerSetupScreens();
    registerSwimmerScreens();
    registerMeetDocumentReports();
    ScreenCatalog::registerCommand(QStringLiteral("mnuSetWrite"), [] { subWriteMarkReset(); });
}
