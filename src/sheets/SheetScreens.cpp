#include "sheets/SheetScreens.h"

#include "sheets/frmPrintAllPo.h"
#include "sheets/frmPrintSubPo.h"
#include "shell/ScreenCatalog.h"

void registerSheetScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintAllPo"), ScreenKind::Single, [] { return new frmPrintAllPo; });
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintSubPo"), ScreenKind::Single, [] { return new frmPrintSubPo; });
}
