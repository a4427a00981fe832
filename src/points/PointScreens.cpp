/*
 * Hands the screen catalog a name and a factory for each of two screens; each factory call makes a
 * new screen.
 */
#include "points/PointScreens.h"

#include "points/frmKSetPoint.h"
#include "points/frmSetPoint.h"
#include "shell/ScreenCatalog.h"

void registerPointScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmSetPoint"), ScreenKind::Single, [] { return new frmSetPoint; });
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetPoint"), ScreenKind::Single, [] { return new frmKSetPoint; });
}
