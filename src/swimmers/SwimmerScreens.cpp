#include "swimmers/SwimmerScreens.h"

#include "shell/ScreenCatalog.h"
#include "swimmers/frmMasSensyu.h"
#include "swimmers/frmMasSensyuKo.h"

void registerSwimmerScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmMasSensyu"), ScreenKind::Single, [] { return new frmMasSensyu; });
    ScreenCatalog::registerScreen(QStringLiteral("frmMasSensyuKo"), ScreenKind::Single, [] { return new frmMasSensyuKo; });
}
