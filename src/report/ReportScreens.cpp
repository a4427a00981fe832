#include "report/ReportScreens.h"

#include "report/PrintParameters.h"
#include "report/ReportFrame.h"
#include "report/frmPrintKyogi.h"
#include "report/frmPrintNew.h"
#include "report/frmPrintSensyu.h"
#include "report/frmPrintTaikaiProgram.h"
#include "report/frmQRank.h"
#include "shell/AppGlobals.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"

namespace {

// Shows a print-option dialog of the main window; `reopen` closes an open one first,
// so that it loads afresh. Returns the dialog shown, or null.
QWidget* showPrintDialog(const QString& name, bool reopen) {
    if (!glMainForm) return nullptr;
    if (reopen)
        if (QWidget* open = glMainForm->findForm(name))
            if (!glMainForm->closeForm(open)) return nullptr;
    return glMainForm->showForm(name);
}

}  // namespace

void registerReportScreens() {
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintKyogi"), ScreenKind::Single, [] { return new frmPrintKyogi; });
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintSensyu"), ScreenKind::Single, [] { return new frmPrintSensyu; });
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintNew"), ScreenKind::Single, [] { return new frmPrintNew; });
    registerPrintDialog(QStringLiteral("frmPrintSensyu"), [](bool reopen) {
        // An open menu is shown unchanged; it prints from the swimmer screen that asked last.
        if (auto* menu = qobject_cast<frmPrintSensyu*>(showPrintDialog(QStringLiteral("frmPrintSensyu"), reopen)))
            menu->setReportSource(gPrintParameters.reportSource);
    });
    registerPrintDialog(QStringLiteral("frmPrintNew"),
                        [](bool reopen) { showPrintDialog(QStringLiteral("frmPrintNew"), reopen); });
    ScreenCatalog::registerScreen(QStringLiteral("frmQRank"), ScreenKind::Single, [] { return new frmQRank; });
    ScreenCatalog::registerScreen(QStringLiteral("frmPrintTaikaiProgram"), ScreenKind::Single,
                                  [] { return new frmPrintTaikaiProgram; });
    registerPrintDialog(QStringLiteral("frmPrintTaikaiProgram"),
                        [](bool reopen) { showPrintDialog(QStringLiteral("frmPrintTaikaiProgram"), reopen); });
}
