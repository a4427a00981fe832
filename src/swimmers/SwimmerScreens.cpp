#include "swimmers/SwimmerScreens.h"

#include "shell/ScreenCatalog.h"
#include "swimmers/frmMasSensyu.h"

void registerSwimmerScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmMasSensyu"), ScreenKind::Single, [] { return new frmMasSensyu; });
}
