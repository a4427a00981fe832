#include "maintenance/MaintenanceScreens.h"

#include "maintenance/frmDBUpDate.h"
#include "maintenance/frmDataInit.h"
#include "shell/ScreenCatalog.h"

void registerMaintenanceScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmDataInit"), ScreenKind::Single, [] { return new frmDataInit; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDBUpDate"), ScreenKind::Single, [] { return new frmDBUpDate; });
}
