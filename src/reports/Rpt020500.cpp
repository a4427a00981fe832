/*
 * Joins the listed grid rows with the stored entries and prints them as blocks placed one below
 * the other. readPlan copies the needed texts into SwimmerSheet records and sheetPages then deals
 * out their indexes, so the grid is no longer needed when drawPage runs. drawSwimmerSheet draws a
 * block and returns how far down the next one starts.
 */
#include "reports/Rpt020500.h"

#include <exception>

#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "platform/db/DbError.h"
#include "platform/print/ReportTarget.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "report/SwimmerListSource.h"
#include "reports/EntrySheet.h"
#include "reports/PlannedReport.h"
#include "meet/GameSetting.h"

namespace {

const QString kProcedure = QStringLiteral("funRpt020500");

// Columns of the swimmer grid.
enum Column {
    kNumber = 1, kName = 2, kKana = 3, kAffName1 = 7, kAffKana1 = 8, kSchool = 15, kGrade = 16, kAge = 18,
    kFedCode = 22, kNewFedCode = 23,
};

struct SheetPlan {
    bool classes = false;
    int sexFilter = 0;
    std::vector<SwimmerSheet> sheets;
    // These are indexes into sheets, so sheets must not be reordered or shortened once the pages
    // are made.
    std::vector<std::vector<size_t>> pages;

    qint32 pageCount() const { return qint32(pages.size()); }
    void drawPage(ReportTarget& target, qint32 page) const {
        double top = funRpt020500HDR(target, gsFontName1, page, sexFilter);
        for (size_t i : pages[size_t(page - 1)]) top += drawSwimmerSheet(target, top, sheets[i], classes);
    }
};

// The swimmers of the grid's listed rows with their printed entries.
SheetPlan readPlan(const SwimmerListSource& grid, const GameSetting& gs) {
    SheetPlan plan;
    plan.classes = gs.クラス分け;
    plan.sexFilter = grid.GetSortKey1();
    // The affiliation slot of the meet: columns 7/8, 10/11 or 13/14.
    const int slot = gs.選手使用所属 >= 1 && gs.選手使用所属 <= 3 ? gs.選手使用所属 : 1;
    // Slot 2 gives 7 + 3 * 1 = 10 for the name and 11 for the kana. A setting outside 1 to 3 has
    // become slot 1 above, so the columns stay within the three affiliations.
    const int affName = kAffName1 + 3 * (slot - 1);
    const int affKana = kAffKana1 + 3 * (slot - 1);
    // Fetched once for the whole list before the loop, then looked up by swimmer number.
    const QHash<qint32, std::vector<SheetEntry>> entries = individualEntries();
    const QHash<QString, QString> shortForms = schoolShortForms();
    for (int row : grid.listRows()) {
        const auto cell = [&](int col) { return grid.listCellText(col, row); };
        SwimmerSheet s;
        s.number = funCLng(cell(kNumber));
        s.fedCode = cell(kFedCode);
        s.name = cell(kName);
        s.affName = cell(affName);
        s.school = sheetSchoolText(shortForms, codeLabel(cell(kSchool)), cell(kGrade));
        s.newFedCode = cell(kNewFedCode);
        s.kana = cell(kKana);
        s.affKana = cell(affKana);
        s.age = cell(kAge);
        // A number without entries gives an empty list, and the swimmer still gets a sheet.
        s.entries = entries.value(s.number);
        plan.sheets.push_back(std::move(s));
    }
    plan.pages = sheetPages(plan.sheets);
    return plan;
}

}  // namespace

qint32 funRpt020500(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    try {
        return runPlannedReport<SheetPlan>(target, firstPage, lastPage, kSwimmerEntrySheetId, kProcedure, [](SheetPlan& plan) {
            GameSetting gs;
            if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
            // Without a grid the plan keeps its empty page list, which counts as 0 pages and not
            // as an error.
            if (const SwimmerListSource* grid = reportSourceAs<SwimmerListSource>()) plan = readPlan(*grid, gs);
            return PlanEnd::Made;
        });
    } catch (const DbError& e) {
        // A database error is shown with its own number; the handler below has none to give and
        // passes 0.
        showTrappedError(kProcedure, e.number(), e.description());
    } catch (const std::exception& e) {
        showTrappedError(kProcedure, 0, QString::fromLocal8Bit(e.what()));
    }
    return -1;
}
