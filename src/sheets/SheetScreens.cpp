/*
 * Adds six sheet screens to the screen catalog as ScreenKind::Single, each under its class name as
 * the string key. What is handed over for each is a lambda that creates a new widget without a
 * parent when it is called, so registering needs none of the screens to exist.
 */
#include "sheets/SheetScreens.h"

#include "sheets/frmPrintAllPo.h"
#include "sheets/frmPrintSubPo.h"
#include "report/frmPrintSei.h"
#include "sheets/frmDataQRank.h"
#include "sheets/frmPrintTeam.h"
#include "sheets/frmSeisekiLst.h"
#include "shell/ScreenCatalog.h"

void registerSheetScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintAllPo"), ScreenKind::Single, [] { return new frmPrintAllPo; });
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintSubPo"), ScreenKind::Single, [] { return new frmPrintSubPo; });
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintSei"), ScreenKind::Single, [] { return new frmPrintSei; });
    ScreenCatalog::registerScreen(QStringLiteral("frmSeisekiLst"), ScreenKind::Single, [] { return new frmSeisekiLst; });
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintTeam"), ScreenKind::Single, [] { return new frmPrintTeam; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataQRank"), ScreenKind::Single, [] { return new frmDataQRank; });
}
