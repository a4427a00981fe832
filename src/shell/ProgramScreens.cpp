#include "shell/ProgramScreens.h"

#include "online/OnlineScreens.h"
#include "reports/MeetDocumentReports.h"
#include "setup/OrganisationScreens.h"
#include "setup/SetupScreens.h"
#include "shell/ScreenCatalog.h"
#include "shell/WriteMarks.h"

void registerProgramScreens() {
    registerSetupScreens();
    registerOrganisationScreens();
    registerMeetDocumentReports();
    registerOnlineScreens();
    ScreenCatalog::registerCommand(QStringLiteral("mnuSetWrite"), [] { subWriteMarkReset(); });
}
