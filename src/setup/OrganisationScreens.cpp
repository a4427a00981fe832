/*
 * Ties the names of four master screens to functions that create them. Registering builds no
 * window: each function makes a new one when it is called, and a name can be opened only after
 * this has run.
 */
#include "setup/OrganisationScreens.h"

#include "setup/frmMasDantai.h"
#include "setup/frmMasDantai2.h"
#include "setup/frmMasShozoku.h"
#include "setup/frmMasTeam.h"
#include "shell/ScreenCatalog.h"

void registerOrganisationScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmMasDantai"), ScreenKind::Single, [] { return new frmMasDantai; });
    ScreenCatalog::registerScreen(QStringLiteral("frmMasDantai2"), ScreenKind::Single,
                                  [] { return new frmMasDantai2; });
    ScreenCatalog::registerScreen(QStringLiteral("frmMasShozoku"), ScreenKind::Single,
                                  [] { return new frmMasShozoku; });
    ScreenCatalog::registerScreen(QStringLiteral("frmMasTeam"), ScreenKind::Single, [] { return new frmMasTeam; });
}
