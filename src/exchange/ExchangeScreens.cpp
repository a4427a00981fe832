#include "exchange/ExchangeScreens.h"

#include "exchange/frmDataInport.h"
#include "shell/ScreenCatalog.h"

void registerExchangeScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmDataInport"), ScreenKind::Single, [] { return new frmDataInport; });
}
