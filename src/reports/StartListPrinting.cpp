/*
 * Prints or previews start lists by filling the global print parameters before the report engine
 * is called. The selection travels in gsSeedUIDList as UIDs joined by commas, so it must be set
 * before the call and restored only after it.
 */
#include "reports/StartListPrinting.h"

#include <QStringList>
#include <algorithm>

#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/ReportFrame.h"
#include "report/frmPreview.h"
#include "reports/Rpt030200.h"

bool printSeededStartLists(QWidget* parent) {
    glPrtPara[1] = 1;
    glPrtPara[2] = 999;
    return printStraight(parent, kStartListId, reportEvents(kStartListId),
                         [](ReportTarget& target, qint32& first, qint32& last) {
                             return funRpt030200(target, first, last, DispatchView::Print);
                         });
}

bool previewSeededStartLists(const QList<qint32>& uids) {
    // The whole set is saved before the reset and put back whether or not the preview opened.
    const PrintParameters kept = gPrintParameters;
    resetPrintParameters(true);
    gsRptID = kStartListId;
    glPrtPara[1] = 1;
    glPrtPara[2] = 999;
    QStringList parts;
    for (qint32 uid : uids) parts << QString::number(uid);
    gsSeedUIDList = parts.join(QLatin1Char(','));
    // The preview keeps its own copy of the parameters.
    const bool shown = SubPreviewShow() != nullptr;
    gPrintParameters = kept;
    return shown;
}

bool printFinalSeedStartLists(QWidget* parent, const QList<qint32>& uids, int copies) {
    const QString previousList = gsSeedUIDList;
    const qint16 previousFinal = giFinalSeedPrint;
    QStringList parts;
    for (qint32 uid : uids) parts << QString::number(uid);
    gsSeedUIDList = parts.join(QLatin1Char(','));
    giFinalSeedPrint = -1;
    bool ok = true;
    // The first copy that fails ends the loop, and the globals are still restored below. A count
    // of zero or less prints one copy.
    for (int n = 0; ok && n < std::max(1, copies); ++n) ok = printSeededStartLists(parent);
    gsSeedUIDList = previousList;
    giFinalSeedPrint = previousFinal;
    return ok;
}
