/*
 * The point detail screen, built on PointSheetForm, with a table of points per event for each
 * slot. buildSheets reads a DetailSheet per slot, fills the matching grid and gathers the events
 * that could not be placed. Sorting and printing then work on the filled grid without reading
 * again.
 */
#include "sheets/frmPrintSubPo.h"

#include <QStringList>

#include "common/MsgBox.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "sheets/PointDetailSheet.h"
#include "sheets/PointSheetErrors.h"
#include "sheets/PointSheetPrint.h"
#include "sheets/PointTotalsSheet.h"

frmPrintSubPo::frmPrintSubPo(QWidget* parent)
    : PointSheetForm(QStringLiteral("frmPrintSubPo"), QStringLiteral("ポイント詳細印刷"), parent) {
    setFixedSize(tw(10590), tw(7395));
    setUp(QStringLiteral("詳細結果印刷のデータを作成します。"),
          {.classLabel = {150, 120, 855, 255},
           .classCombo = {1230, 120, 4335, 315},
           .build = {5940, 105, 1455, 375},
           .tabs = {120, 720, 10365, 5355},
           .sort = {180, 6270, 1365, 510},
           .print = {6795, 6270, 1365, 510},
           .close = {8835, 6270, 1365, 510},
           .status = {120, 6960, 10335, 255}});
}

void frmPrintSubPo::setupSheet(SpreadGrid& grid) { setupDetailGrid(grid, captions()); }

bool frmPrintSubPo::buildSheets() {
    DetailQuery query;
    query.calcKey = gameSetting().sCalcKey;
    query.classesInUse = gameSetting().クラス分け;
    query.classNo = pointClass().toInt();
    std::vector<int> unknown;
    for (int slot : buildOrder()) {
        // The combined slot sets no sex in the query; the others pass their slot number as text.
        query.sex = slot == kSlotCombined ? QString() : QString::number(slot);
        DetailSheet sheet;
        // A failed read ends the build before the notice on unknown events; grids filled earlier
        // keep their rows.
        if (!withPointRetry(kDetailErrors, [&] { sheet = readDetailSheet(query); })) return false;
        fillDetailGrid(*sheetOf(slot), sheet, captions());
        // An event can be unknown in more than one slot. Each number is kept once, in the order
        // first met: 5, 7 and then 7, 9 give 5, 7, 9.
        for (int e : sheet.unknownEvents)
            if (std::find(unknown.begin(), unknown.end(), e) == unknown.end()) unknown.push_back(e);
    }
    // One message covers all slots. It is only a notice, and the build still counts as successful.
    if (!unknown.empty()) {
        QStringList numbers;
        for (int e : unknown) numbers << QString::number(e);
        MsgBox(QStringLiteral("種目・距離が分からない競技のポイントは載せていません。（競技番号：%1）")
                   .arg(numbers.join(QStringLiteral("、"))),
               vbExclamation, kDetailErrors.title);
    }
    return true;
}

void frmPrintSubPo::resortShown() {
    SpreadGrid* grid = shownSheet();
    // A hidden grid is left alone.
    if (grid && grid->isVisible()) resortDetailGrid(*grid);
}

GridPrintResult frmPrintSubPo::printShown(SpreadGrid& grid, const QString& header, const QString& footer,
                                          ReportTarget& target) {
    return printDetailSheet(grid, grid.maxRows(), header, footer, target);
}
