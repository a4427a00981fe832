#include "shell/ProgramScreens.h"

#include "reports/MeetDocumentReports.h"
#include "setup/OrganisationScreens.h"
#include "setup/SetupScreens.h"
#include "shell/ScreenCatalog.h"
#include "shell/WriteMarks.h"
#include "swimmers/SwimmerScreens.h"

void registerProgramScreens() {
    registerSetupScreens();
    registerOrganisationScreens();
    registerSwimmerScreens();
    registerMeetDocumentReports();
    ScreenCatalog::registerCommand(QStringLiteral("mnuSetWrite"), [] { subWriteMarkReset(); });
}
