#include "report/ReportScreens.h"

#include "report/frmPrintKyogi.h"
#include "shell/ScreenCatalog.h"

void registerReportScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintKyogi"), ScreenKind::Single, [] { return new frmPrintKyogi; });
}
