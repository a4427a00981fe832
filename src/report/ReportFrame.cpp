/*
 * Turns a screen's preview or print button into a report. Both entry points take the same path:
 * the print globals are reset, the form's objectName is looked up in a table, and the entry found
 * either opens a print dialog or puts a report ID in gsRptID and starts the preview or the print
 * job. Dialogs are reached through a map from name to opener that is filled at run time, so this
 * code needs none of their classes.
 */
#include "report/ReportFrame.h"

#include <QHash>
#include <QWidget>
#include <exception>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/frmPreview.h"

namespace {

// What a form's preview or print button does.
struct FrameAction {
    const char16_t* form;
    const char16_t* reportId;     // a report chosen at once, or nullptr
    const char16_t* dialog;       // a print-option dialog, or nullptr
    bool reopenOnPreview = false; // the preview road shows the dialog afresh
    bool needsRows = false;       // nothing to print without data rows in the form's grid
    bool preview = true;          // false: the preview button does nothing
};

// actionOf takes the first entry whose form matches, so a second entry for the same form would
// have no effect. An entry with a dialog needs no report ID, because runFrame looks at the dialog
// first and returns.
const FrameAction kActions[] = {
    {u"frmSetCourse", u"Rpt010100", nullptr},
    {u"frmSetHan", u"Rpt010100", nullptr},
    {u"frmSetPrint", u"Rpt010100", nullptr},
    {u"frmMasProgram", nullptr, u"frmPrintTaikaiProgram", true},
    {u"frmSetPoint", u"Rpt010400", nullptr},
    {u"frmMasDantai", u"Rpt020100", nullptr},
    {u"frmMasDantai2", u"Rpt020200", nullptr},
    {u"frmMasShozoku", u"Rpt020300", nullptr},
    {u"frmMasSensyu", nullptr, u"frmPrintSensyu", false, true},
    {u"frmMasNewRec", nullptr, u"frmPrintNew", true},
    {u"frmMasTeam", u"Rpt020800", nullptr},
    {u"frmDataStd", u"Rpt040100", nullptr},
    {u"frmEntryCheck", u"Rpt000004", nullptr, false, true, false},
    {u"frmEntryTeam", u"Rpt030500", nullptr},
};

// A static inside the function exists from the first call on, so a registration made during static
// initialization of another source file still finds a constructed map.
QHash<QString, PrintDialogOpener>& dialogs() {
    static QHash<QString, PrintDialogOpener> openers;
    return openers;
}

const FrameAction* actionOf(const QWidget* frm) {
    if (!frm) return nullptr;
    const QString name = frm->objectName();
    for (const FrameAction& a : kActions)
        if (name == QString::fromUtf16(a.form)) return &a;
    return nullptr;
}

// A form that does not implement DataRowSource counts as having no rows; an entry with needsRows
// must therefore belong to a form that does, or its button ends at the message.
bool hasDataRows(const QWidget* frm) {
    const auto* source = dynamic_cast<const DataRowSource*>(frm);
    return source && source->dataRowCount() > 0;
}

// An unknown name and an empty opener both end in the error box; calling an empty std::function
// would throw instead.
void openDialog(const QString& dialogName, bool reopen, const QString& procName) {
    const auto it = dialogs().constFind(dialogName);
    if (it == dialogs().constEnd() || !*it) {
        showTrappedError(procName, 0, QStringLiteral("印刷ダイアログ「%1」がありません。").arg(dialogName));
        return;
    }
    (*it)(reopen);
}

bool runFrame(QWidget* frm, bool forPreview) {
    const QString procName = forPreview ? QStringLiteral("funPreview") : QStringLiteral("funPrint");
    try {
        // The reset clears gsRptID and reportSource, so it has to run before either is set below.
        resetPrintParameters(forPreview);
        gPrintParameters.reportSource = frm;
        const FrameAction* action = actionOf(frm);
        // A form without an entry is no error: the parameters have been reset and the button does
        // nothing more.
        if (!action || (forPreview && !action->preview)) return true;
        if (action->needsRows && !hasDataRows(frm)) {
            MsgBox(QStringLiteral("該当ﾃﾞｰﾀがありません。"), vbOKOnly, QStringLiteral("[Warning]"));
            return true;
        }
        if (action->dialog) {
            openDialog(QString::fromUtf16(action->dialog), forPreview && action->reopenOnPreview, procName);
            return true;
        }
        gsRptID = QString::fromUtf16(action->reportId);
        if (forPreview)
            SubPreviewShow();
        else
            SubPrint(frm);
        // True says that no exception came out, not that pages were printed; the result of
        // SubPrint is not passed on.
        return true;
    } catch (const std::exception& e) {
        showTrappedError(procName, 0, QString::fromLocal8Bit(e.what()));
        return false;
    }
}

}  // namespace

void resetPrintParameters(bool forPreview) {
    gsRptID.clear();
    gPrintParameters.reportSource.clear();
    gsFontName1 = QStringLiteral("ＭＳ ゴシック");
    gsFontName2 = QStringLiteral("ＭＳ ゴシック");
    if (forPreview) giCountOnly = 0;
    giDirectPrint = forPreview ? 0 : -1;
}

bool funPreview(QWidget* frm) { return runFrame(frm, true); }
bool funPrint(QWidget* frm) { return runFrame(frm, false); }

// A second registration under the same name replaces the first opener.
void registerPrintDialog(const QString& dialogName, PrintDialogOpener opener) {
    dialogs().insert(dialogName, std::move(opener));
}

void unregisterPrintDialog(const QString& dialogName) { dialogs().remove(dialogName); }
