/*
 * Draws blocks of fixed height straight from an on-screen grid. The plan holds only a pointer to
 * the grid and the row numbers listed when it was made; the cell texts are read later, when
 * drawPage calls drawBlock. The grid must therefore stay alive and unchanged until the last page
 * is drawn. Each page starts with funRpt020400HDR, whose return value places the first block.
 */
#include "reports/Rpt020400.h"

#include <exception>

#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "platform/print/ReportTarget.h"
#include "report/ListGridSource.h"
#include "report/ColumnFit.h"
#include "report/PageWindow.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "report/SwimmerListSource.h"
#include "reports/PlannedReport.h"

namespace {

const QString kProcedure = QStringLiteral("funRpt020400");
constexpr int kSwimmersPerPage = 15;
// With 15 blocks from y 53 the last one starts at 53 + 14 * 15 = 263 and its dotted rule lies at
// 276, just above the footer at 280. A larger pitch or count would run into the footer.
constexpr double kBlockPitch = 15;
constexpr double kFontSize = 11;

// Columns of the swimmer grid.
enum Column {
    // The affiliations lie three columns apart (7, 10, 13), each with its kana in the column after
    // it.
    kNumber = 1, kName = 2, kKana = 3, kSex = 4, kAffName1 = 7, kAffKana1 = 8, kAffName2 = 10, kAffKana2 = 11,
    kAffName3 = 13, kAffKana3 = 14, kSchool = 15, kGrade = 16, kBirth = 17, kAge = 18, kRegion = 19, kMember = 20,
    kFedCode = 22, kSearchCode = 24,
};

void drawBlock(ReportTarget& t, const ListGridSource& grid, int row, double y) {
    const auto cell = [&](int col) { return grid.listCellText(col, row); };
    // end is the right edge of the field, not its width. The fit is worked out for kFontSize, so
    // the size set below must stay in force for the whole block.
    const auto put = [&](double x, double y, double end, const QString& font, const QString& text) {
        t.setFontName(font);
        t.textAt(x, y, fitColumn(text, end - x, kFontSize));
    };
    t.setFontSize(kFontSize);
    const QString school = codeLabel(cell(kSchool));
    // For 一般 both the school type and the grade are left off.
    const bool general = school == u"一般";
    put(25, y, 79, gsFontName2, cell(kKana));
    put(80, y, 112, gsFontName1, cell(kAffName1));
    put(113, y, 154, gsFontName2, cell(kAffKana1));
    if (!general) put(155, y, 164, gsFontName1, school);
    const QString grade = cell(kGrade);
    // A grade that is blank or converts to 0 is skipped, so that no bare 年 or 0年 is printed.
    if (!grade.isEmpty() && funCLng(grade) != 0 && !general) put(165, y, 178, gsFontName1, grade + QStringLiteral("年"));
    put(179, y, 205, gsFontName2, cell(kRegion).left(7));

    put(10, y + 4, 24, gsFontName2, funFormatAt(cell(kNumber), 5));
    put(25, y + 4, 79, gsFontName1, cell(kName));
    put(80, y + 4, 112, gsFontName1, cell(kAffName2));
    put(113, y + 4, 154, gsFontName2, cell(kAffKana2));
    put(155, y + 4, 178, gsFontName2, cell(kBirth));
    put(179, y + 4, 205, gsFontName2, cell(kFedCode));

    if (!cell(kSex).isEmpty()) put(25, y + 8, 34, gsFontName1, codeLabel(cell(kSex)));
    // The check keeps an empty pair of brackets off the page.
    if (!cell(kMember).isEmpty())
        put(35, y + 8, 79, gsFontName2, QStringLiteral("(") + codeLabel(cell(kMember)) + QStringLiteral(")"));
    put(80, y + 8, 112, gsFontName1, cell(kAffName3));
    put(113, y + 8, 154, gsFontName2, cell(kAffKana3));
    const QString age = cell(kAge);
    if (!age.isEmpty() && age != u"0") put(155, y + 8, 178, gsFontName1, age);
    put(179, y + 8, 205, gsFontName2, cell(kSearchCode));

    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Dot);
    t.line(21, y + 13, 184, 0);
    // Without this the dotted style would carry over into whatever is drawn next.
    t.setDrawStyle(DrawStyle::Solid);
}

struct SwimmerBlockPlan {
    const ListGridSource* grid = nullptr;
    std::vector<int> rows;

    qint32 pageCount() const { return pagesOfRows(qint64(rows.size()), kSwimmersPerPage); }
    void drawPage(ReportTarget& target, qint32 page) const;
};

}  // namespace

qint32 funRpt020400HDR(ReportTarget& t, const QString& fontName, qint32 page) {
    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(185, 10, QStringLiteral("Page"));
    t.textAt(195, 10, funFormatAt(QString::number(page), 4));
    t.setFontSize(20);
    t.textAt(85, 20, QStringLiteral("登録選手一覧"));
    t.setDrawStyle(DrawStyle::Solid);
    t.setDrawWidth(4);
    t.line(10, 35, 194, 0);
    t.setFontSize(11);
    // The caption rows at 37, 41 and 45 keep the 4 mm step of the three lines in a block.
    t.textAt(25, 37, QStringLiteral("氏  名（カ  ナ）"));
    t.textAt(80, 37, QStringLiteral("所属名１"));
    t.textAt(155, 37, QStringLiteral("学年"));
    t.textAt(177, 37, QStringLiteral("団体"));
    t.textAt(10, 41, QStringLiteral("登録№"));
    t.textAt(25, 41, QStringLiteral("氏  名（漢  字）"));
    t.textAt(80, 41, QStringLiteral("所属名２"));
    t.textAt(155, 41, QStringLiteral("生年月日"));
    t.textAt(177, 41, QStringLiteral("日水連コード"));
    t.textAt(25, 45, QStringLiteral("性  別（加  盟）"));
    t.textAt(80, 45, QStringLiteral("所属名３"));
    t.textAt(155, 45, QStringLiteral("年齢"));
    t.textAt(177, 45, QStringLiteral("検索コード"));
    t.setDrawWidth(1);
    t.line(10, 51, 194, 0);
    SubDrawFOT(t, 10, 280, 195, 135);
    return 53;
}

void SwimmerBlockPlan::drawPage(ReportTarget& target, qint32 page) const {
    const double top = funRpt020400HDR(target, gsFontName1, page);
    const size_t first = size_t(page - 1) * kSwimmersPerPage;
    // The first bound ends a short last page, the second a full one: with 20 swimmers, page 2
    // draws the list indexes 15 to 19.
    for (size_t i = first; i < rows.size() && i < first + kSwimmersPerPage; ++i)
        drawBlock(target, *grid, rows[i], top + kBlockPitch * double(i - first));
}

qint32 funRpt020400(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    try {
        return runPlannedReport<SwimmerBlockPlan>(target, firstPage, lastPage, kProcedure, kProcedure,
                                                  [](SwimmerBlockPlan& plan) {
                                                      plan.grid = reportSourceAs<SwimmerListSource>();
                                                      // Without a grid the row list stays empty, so
                                                      // drawPage never gets to dereference the pointer.
                                                      if (plan.grid) plan.rows = plan.grid->listRows();
                                                      return PlanEnd::Made;
                                                  });
    } catch (const std::exception& e) {
        // The exception ends here; the caller learns of it through the -1 below.
        showTrappedError(kProcedure, 0, QString::fromLocal8Bit(e.what()));
    }
    return -1;
}
