#include "reports/StartListPrinting.h"

#include "platform/print/PrinterService.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "reports/Rpt030200.h"

bool printSeededStartLists(QWidget* parent) {
    PrinterService& service = printerService();
    PrinterSettings settings = service.settings();
    settings.colorMode = QPrinter::GrayScale;
    settings.orientation = QPageLayout::Portrait;
    service.setSettings(settings);
    gsFontName1 = QStringLiteral("ＭＳ ゴシック");
    glPrtPara[1] = 1;
    glPrtPara[2] = 999;
    giCountOnly = 0;

    std::unique_ptr<ReportTarget> target = service.createPrintTarget(parent, kStartListId);
    if (!target) return false;
    qint32 first = 1;
    qint32 last = 1;
    if (funRpt030200(*target, first, last, DispatchView::Print) < 0) {
        target->killDoc();
        return false;
    }
    target->endDoc();
    return true;
}
