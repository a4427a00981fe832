#pragma once
// Base of the print-option dialogs. A dialog fills a parameter set of its own from
// its controls and checks it; only when every check has passed is the set handed to
// the program and the report run, so a failed check never leaves a half-set report.
#include <QWidget>

#include "report/PrintParameters.h"

class PrintOptionDialog : public QWidget {
    Q_OBJECT
public:
    explicit PrintOptionDialog(QWidget* parent = nullptr);

protected:
    // A set to fill: the program's current set after the reset of the dialogs
    // (no report ID, both fonts Gothic, drawing mode).
    static PrintParameters freshParameters();
    // Hands the checked set over and runs its report: printed when print is true,
    // else shown in a new preview window. False when nothing was printed or shown.
    bool runReport(const PrintParameters& params, bool print);
    // Prints or previews as the request that opened the dialog asked (giDirectPrint).
    bool runReport(const PrintParameters& params) { return runReport(params, giDirectPrint == -1); }
};
