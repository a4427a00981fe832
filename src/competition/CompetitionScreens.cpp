/*
 * Enters the competition windows in the screen catalog, each under its class name with a factory
 * that builds it. A factory returns a new window without a parent, so the window belongs to
 * whoever called the factory until it is handed on.
 */
#include "competition/CompetitionScreens.h"

#include "competition/frmKSetGame.h"
#include "competition/frmKSetOrder.h"
#include "competition/frmKSetSearch.h"
#include "competition/frmKSetHan.h"
#include "competition/frmKSetHanMove.h"
#include "competition/frmKSetRejudge.h"
#include "competition/frmSetHan.h"
#include "shell/ScreenCatalog.h"

void registerCompetitionScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetGame"), ScreenKind::Single, [] { return new frmKSetGame; });
    // The one screen here registered as Multiple; the others are Single.
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetOrder"), ScreenKind::Multiple, [] { return new frmKSetOrder; });
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetSearch"), ScreenKind::Single, [] { return new frmKSetSearch; });
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetHan"), ScreenKind::Single, [] { return new frmKSetHan; });
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetHanMove"), ScreenKind::Single, [] { return new frmKSetHanMove; });
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetRejudge"), ScreenKind::Single, [] { return new frmKSetRejudge; });
    ScreenCatalog::registerScreen(QStringLiteral("frmSetHan"), ScreenKind::Single, [] { return new frmSetHan; });
}
