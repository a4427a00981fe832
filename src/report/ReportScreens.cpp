#include "report/ReportScreens.h"

#include "report/frmPrintKyogi.h"
#include "report/frmQRank.h"
#include "shell/ScreenCatalog.h"

void registerReportScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintKyogi"), ScreenKind::Single, [] { return new frmPrintKyogi; });
    ScreenCatalog::registerScreen(QStringLiteral("frmQRank"), ScreenKind::Single, [] { return new frmQRank; });
}
