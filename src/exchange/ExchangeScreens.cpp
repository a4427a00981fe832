/*
 * Gives the screen catalogue a name, the kind Single and a factory for each data-exchange screen
 * included below, so that the catalogue can make a screen from its name.
 */
#include "exchange/ExchangeScreens.h"

#include "exchange/achievers/frmDataStd.h"
#include "exchange/basicdata/frmDataExport.h"
#include "exchange/imports/frmDataInport.h"
#include "exchange/jpnsys/frmDataJPNSYS.h"
#include "exchange/jpnsys/frmDataJPNSysGame.h"
#include "exchange/oldset/frmDataSysCopy.h"
#include "exchange/oldset/frmDataSysRest.h"
#include "shell/ScreenCatalog.h"

// Each lambda makes a new screen at every call and passes the bare pointer to its caller. The name
// is plain text which the compiler does not compare with the class, so the two must be kept in
// step by hand.
void registerExchangeScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmDataExport"), ScreenKind::Single, [] { return new frmDataExport; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataInport"), ScreenKind::Single, [] { return new frmDataInport; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataStd"), ScreenKind::Single, [] { return new frmDataStd; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataSysCopy"), ScreenKind::Single, [] { return new frmDataSysCopy; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataSysRest"), ScreenKind::Single, [] { return new frmDataSysRest; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataJPNSYS"), ScreenKind::Single, [] { return new frmDataJPNSYS; });
    ScreenCatalog::registerScreen(QStringLiteral("frmDataJPNSysGame"), ScreenKind::Single,
                                  [] { return new frmDataJPNSysGame; });
}
