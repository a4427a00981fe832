#include "shell/ProgramScreens.h"

#include "points/PointScreens.h"
#include "reports/MeetDocumentReports.h"
#include "setup/SetupScreens.h"
#include "shell/ScreenCatalog.h"
#include "shell/WriteMarks.h"

void registerProgramScreens() {
    registerSetupScreens();
    registerPointScreens();
    registerMeetDocumentReports();
    ScreenCatalog::registerCommand(QStringLiteral("mnuSetWrite"), [] { subWriteMarkReset(); });
}
