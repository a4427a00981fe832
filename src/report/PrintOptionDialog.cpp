/*
 * Prepares a parameter set for a dialog and later installs it as the program's set, which printing
 * and previewing then work from.
 */
#include "report/PrintOptionDialog.h"

#include "report/ReportDispatch.h"
#include "report/frmPreview.h"

PrintOptionDialog::PrintOptionDialog(QWidget* parent) : QWidget(parent) {}

PrintParameters PrintOptionDialog::freshParameters() {
    // Starting from a copy keeps the options of earlier dialogs that are not reset below.
    PrintParameters params = gPrintParameters;
    params.gsRptID.clear();
    params.gsFontName1 = QStringLiteral("ＭＳ ゴシック");
    params.gsFontName2 = QStringLiteral("ＭＳ ゴシック");
    params.giCountOnly = 0;
    return params;
}

bool PrintOptionDialog::runReport(const PrintParameters& params, bool print) {
    gPrintParameters = params;
    if (print) return SubPrint(this);
    return SubPreviewShow() != nullptr;
}
