#include "maintenance/MaintenanceScreens.h"

#include "maintenance/frmDBUpDate.h"
#include "maintenance/frmDataBP.h"
#include "maintenance/frmDataConv.h"
#include "maintenance/frmDataInit.h"
#include "shell/ScreenCatalog.h"

void registerMaintenanceScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmDataInit"), ScreenKind::Single, [] { return new frmDataInit; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataBP"), ScreenKind::Single, [] { return new frmDataBP; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataConv"), ScreenKind::Single, [] { return new frmDataConv; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDBUpDate"), ScreenKind::Single, [] { return new frmDBUpDate; });
}
