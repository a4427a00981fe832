/*
 * Sets the global print parameters afresh for each job, then runs the heat or event print between
 * an optional switch of printer and the switch back.
 */
#include "online/screens/IntakePrinting.h"

#include "report/PrintParameters.h"
#include "report/ReportSettings.h"
#include "reports/EventResultPrinting.h"
#include "reports/ResultPrinting.h"
#include "setup/BusyPointer.h"

void setIntakePrintParameters() {
    gsFontName1 = QStringLiteral("ＭＳ ゴシック");
    glPrtPara[0] = 1;
    glPrtPara[1] = 1;
    glPrtPara[2] = 999;
    giCountOnly = 0;
    giLapPrint = giIniLap;
    giBirthPrint = giIniBirth;
    giInfoKumi = giIniInfo;
    giInfoEvent = giIniInfo;
    giReactKumi = giIniReactPrint;
    giReactEvent = giIniReactPrint;
    // Count and list are emptied together so that they agree.
    giClassListCount = 0;
    gsClassList.clear();
}

void subOnlinePrint(QWidget* parent, int mode, qint32 uid, qint32 heat, bool secondPrinter) {
    // Leaves before the printer or a global is changed.
    if (mode != 1 && mode != 2) return;
    BusyPointer busy;
    if (secondPrinter) subSelectPrinter(2);
    setIntakePrintParameters();
    // With giIniLap at 2, giLapPrint holds 2 but the event print is passed false.
    if (mode == 1)
        printHeatResults(parent, uid, heat);
    else
        printEventResults(parent, {uid}, giIniLap == 1);
    if (secondPrinter) subSelectPrinter(0);
}
