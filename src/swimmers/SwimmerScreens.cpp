/*
 * Enters five screens in the catalogue, each under its class name and with a function that creates
 * the form when called, so registering builds no form.
 */
#include "swimmers/SwimmerScreens.h"

#include "shell/ScreenCatalog.h"
#include "swimmers/frmEntryCheck.h"
#include "swimmers/frmEntryTeam.h"
#include "swimmers/frmKSetEntryList.h"
#include "swimmers/frmMasSensyu.h"
#include "swimmers/frmMasSensyuKo.h"

void registerSwimmerScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmMasSensyu"), ScreenKind::Single, [] { return new frmMasSensyu; });
    ScreenCatalog::registerScreen(QStringLiteral("frmMasSensyuKo"), ScreenKind::Single, [] { return new frmMasSensyuKo; });
    ScreenCatalog::registerScreen(QStringLiteral("frmEntryCheck"), ScreenKind::Single, [] { return new frmEntryCheck; });
    ScreenCatalog::registerScreen(QStringLiteral("frmEntryTeam"), ScreenKind::Single, [] { return new frmEntryTeam; });
    // The one screen registered as Multiple; the other four are Single. The name is the key given
    // to the catalogue, so it has to match what callers ask for.
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetEntryList"), ScreenKind::Multiple,
                                  [] { return new frmKSetEntryList; });
}
