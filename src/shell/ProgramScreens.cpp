/*
 * Fills the screen catalog by calling each subsystem's registration function in turn, then adds
 * one command of its own. Nothing is opened here: the catalog only stores what it is handed, to be
 * looked up by name later. A new subsystem needs its call in this list, or its names stay unknown
 * to the catalog.
 */
#include "shell/ProgramScreens.h"

#include "competition/CompetitionScreens.h"
#include "exchange/ExchangeScreens.h"
#include "maintenance/MaintenanceScreens.h"
#include "points/PointScreens.h"
#include "online/screens/OnlineScreens.h"
#include "report/ReportScreens.h"
#include "reports/MasterListReports.h"
#include "reports/MeetDocumentReports.h"
#include "reports/RecordListReports.h"
#include "reports/ParticipantReports.h"
#include "reports/ProgrammeSheets.h"
#include "reports/ResultFiles.h"
#include "reports/ResultReports.h"
#include "reports/StartListReports.h"
#include "setup/OrganisationScreens.h"
#include "setup/SetupScreens.h"
#include "sheets/SheetScreens.h"
#include "shell/ScreenCatalog.h"
#include "meet/WriteMarks.h"
#include "swimmers/SwimmerScreens.h"

void registerProgramScreens() {
    registerSetupScreens();
    registerOrganisationScreens();
    registerCompetitionScreens();
    registerReportScreens();
    registerPointScreens();
    registerSheetScreens();
    registerSwimmerScreens();
    registerMeetDocumentReports();
    registerMasterListReports();
    registerStartListReports();
    registerResultFiles();
    registerResultReports();
    registerRecordListReports();
    registerProgrammeSheets();
    registerParticipantReports();
    registerOnlineScreens();
    registerExchangeScreens();
    registerMaintenanceScreens();
    // Registered as a command, not a screen, because it makes no widget: choosing it just runs the
    // function.
    ScreenCatalog::registerCommand(QStringLiteral("mnuSetWrite"), [] { subWriteMarkReset(); });
}
