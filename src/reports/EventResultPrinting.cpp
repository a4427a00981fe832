#include "reports/EventResultPrinting.h"

#include <vector>

#include "platform/print/PrinterService.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "reports/EventResultData.h"
#include "reports/Rpt030501.h"
#include "reports/Rpt030504.h"

bool printEventResults(QWidget* parent, const QList<qint32>& uids, bool withLaps) {
    PrinterService& service = printerService();
    PrinterSettings settings = service.settings();
    settings.colorMode = QPrinter::GrayScale;
    settings.orientation = QPageLayout::Portrait;
    service.setSettings(settings);
    gsFontName1 = QStringLiteral("ＭＳ ゴシック");
    giCountOnly = 0;

    const QString selection = eventresult::selectionOfUids(std::vector<qint32>(uids.begin(), uids.end()));
    std::unique_ptr<ReportTarget> target =
        service.createPrintTarget(parent, withLaps ? kEventLapResultsId : kEventResultsId);
    if (!target) return false;
    qint32 first = 1;
    qint32 last = 0;
    const qint32 pages = withLaps ? funRpt030504(*target, first, last, selection)
                                  : funRpt030501(*target, first, last, selection);
    if (pages <= 0) {
        target->killDoc();
        return false;
    }
    return target->endDoc();
}
