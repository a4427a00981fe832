#pragma once
// The entry points of the screens' preview and print buttons: by the screen's form
// name (its objectName) they reset the print parameters and choose a report, or
// open the print-option dialog that chooses one.
#include <QString>
#include <functional>

class QWidget;

// Resets the parameters for a preview and acts on the form: a report ID and a new
// preview window, a print-option dialog, or nothing. False after an error.
bool funPreview(QWidget* frm);
// The same for direct printing (SubPrint).
bool funPrint(QWidget* frm);

// The reset at the start of both entry points.
void resetPrintParameters(bool forPreview);

// A screen whose grid decides whether there is anything to print.
class DataRowSource {
public:
    virtual ~DataRowSource() = default;
    virtual int dataRowCount() const = 0;
};

// Print-option dialogs register how they are shown, by their form name.
// reopen: an open dialog is closed and shown afresh (the preview road).
using PrintDialogOpener = std::function<void(bool reopen)>;
void registerPrintDialog(const QString& dialogName, PrintDialogOpener opener);
void unregisterPrintDialog(const QString& dialogName);
