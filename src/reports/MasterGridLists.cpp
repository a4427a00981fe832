/*
 * Draws a grid's rows as a numbered two-column list, with one set of code for three lists whose
 * differences sit in a Family constant. Each public report procedure hands its constant to
 * runList, which has runPlannedReport fill a GridListPlan with the grid and its row numbers.
 * drawPage then draws the header, takes the y of the first row from it and places the page's share
 * of the rows. Cell texts are read from the grid only while a page is drawn, so the grid must stay
 * alive and keep its rows until the last page is out.
 */
#include "reports/MasterGridLists.h"

#include <QDate>
#include <exception>

#include "common/Messages.h"
#include "platform/print/ReportTarget.h"
#include "report/ListGridSource.h"
#include "report/ColumnFit.h"
#include "report/PageWindow.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/PlannedReport.h"

namespace {

constexpr int kRowsPerColumn = 50;
// Two full columns: drawPage puts what exceeds kRowsPerColumn into the right-hand one, so this has
// to stay twice that number.
constexpr int kRowsPerPage = 100;
// From the lowest first row, 37, the fiftieth row lands at 37 + 49 * 5 = 282, just above the
// frame's bottom line at 287.
constexpr double kRowPitch = 5;
constexpr double kFontSize = 11;

// What tells the three lists apart.
struct Family {
    const char16_t* procedure;  // "funRpt020100"
    const char16_t* title;
    double titleX;
    double dateY;           // date and page number
    double captionY;
    const char16_t* nameCaption;
    const char16_t* readingCaption;  // nullptr: no reading column
    qint32 firstRowY;
    bool nameInFont2;       // column 2 in font 2 (else font 1)
    bool readingInFont2;    // column 3 in font 2 (else font 1)
};

const Family kRegional{u"funRpt020100", u"地 域 団 体 名 一 覧", 75, 20, 28, u"団体名", u"カナ", 37, false, true};
const Family kMember{u"funRpt020200", u"加盟団体名一覧", 90, 20, 28, u"団体名", nullptr, 36, false, false};
const Family kAffiliation{u"funRpt020300", u"所属名一覧", 80, 22, 30, u"所属名", u"ヨミガナ", 36, true, false};

QString str(const char16_t* text) { return QString::fromUtf16(text); }

qint32 drawHeader(ReportTarget& t, const Family& f, const QString& fontName, qint32 page) {
    t.setDrawWidth(1);
    t.setDrawStyle(DrawStyle::Solid);
    for (double y : {15.0, 26.0, 34.0, 287.0}) t.line(22, y, 180, 0);
    t.line(22, 15, 0, 272);
    t.line(202, 15, 0, 272);
    t.line(112, 26, 0, 261);

    t.setFontName(fontName);
    t.setFontSize(20);
    t.textAt(f.titleX, 18, str(f.title));
    t.setFontSize(kFontSize);
    t.textAt(27, f.dateY, reportDateText(QDate::currentDate()));
    t.textAt(175, f.dateY, QStringLiteral("Page"));
    t.textAt(190, f.dateY, funFormatAt(QString::number(page), 4));
    // The origins match those in drawPage, and the offsets 15 and 49 those in drawRow; change them
    // together or the captions leave their columns.
    for (double x0 : {20.0, 110.0}) {
        t.textAt(x0 + 5, f.captionY, QStringLiteral("№"));
        t.textAt(x0 + 15, f.captionY, str(f.nameCaption));
        if (f.readingCaption) t.textAt(x0 + 49, f.captionY, str(f.readingCaption));
    }
    return f.firstRowY;
}

// One grid row at (x0, y): number, name and reading, each kept inside its column.
void drawRow(ReportTarget& t, const Family& f, const ListGridSource& grid, int row, double x0, double y) {
    // The limits are the frame's vertical lines at 112 and 202, as drawHeader draws them.
    const double columnEnd = x0 < 110 ? 112 : 202;
    t.setFontSize(kFontSize);
    // Set again for each row, since the row before leaves the font of its name or reading in
    // force.
    t.setFontName(gsFontName2);
    t.textAt(x0, y, funFormatAt(grid.listCellText(1, row), 5));
    t.setFontName(f.nameInFont2 ? gsFontName2 : gsFontName1);
    // With a reading column the name gets 48 - 15 = 33 units. Without one it runs to one unit
    // before the frame line: 111 - 35 = 76 on the left, 201 - 125 = 76 on the right.
    const double nameEnd = f.readingCaption ? x0 + 48 : columnEnd - 1;
    t.textAt(x0 + 15, y, fitColumn(grid.listCellText(2, row), nameEnd - (x0 + 15), kFontSize));
    if (!f.readingCaption) return;
    t.setFontName(f.readingInFont2 ? gsFontName2 : gsFontName1);
    t.textAt(x0 + 49, y, fitColumn(grid.listCellText(3, row), columnEnd - 1 - (x0 + 49), kFontSize));
}

// The rows of the grid, cut into pages of 100.
struct GridListPlan {
    const Family* family = nullptr;
    const ListGridSource* grid = nullptr;
    // Row numbers of the grid in print order; they are passed back to listCellText as they stand.
    std::vector<int> rows;

    qint32 pageCount() const { return pagesOfRows(qint64(rows.size()), kRowsPerPage); }
    void drawPage(ReportTarget& target, qint32 page) const {
        const double y0 = drawHeader(target, *family, gsFontName1, page);
        // Pages count from 1. Page 2 starts at index 100, so index 150 is onPage 50 and opens the
        // right-hand column at y0.
        const size_t first = size_t(page - 1) * kRowsPerPage;
        for (size_t i = first; i < rows.size() && i < first + kRowsPerPage; ++i) {
            const int onPage = int(i - first);
            const double x0 = onPage < kRowsPerColumn ? 20 : 110;
            drawRow(target, *family, *grid, rows[i], x0, y0 + kRowPitch * (onPage % kRowsPerColumn));
        }
    }
};

// An exception ends here: it is shown under the procedure's name and the result is -1, which keeps
// it apart from the 0 of a list without data.
qint32 runList(const Family& f, ReportTarget& target, qint32 firstPage, qint32& lastPage) {
    const QString procedure = str(f.procedure);
    try {
        return runPlannedReport<GridListPlan>(target, firstPage, lastPage, procedure, procedure, [&](GridListPlan& plan) {
            plan.family = &f;
            plan.grid = reportSourceAs<ListGridSource>();
            // Without a grid of this kind the rows stay empty, so the plan is still made but holds
            // nothing to print.
            if (plan.grid) plan.rows = plan.grid->listRows();
            return PlanEnd::Made;
        });
    } catch (const std::exception& e) {
        showTrappedError(procedure, 0, QString::fromLocal8Bit(e.what()));
    }
    return -1;
}

}  // namespace

qint32 funRpt020100HDR(ReportTarget& target, const QString& fontName, qint32 page) {
    return drawHeader(target, kRegional, fontName, page);
}
qint32 funRpt020200HDR(ReportTarget& target, const QString& fontName, qint32 page) {
    return drawHeader(target, kMember, fontName, page);
}
qint32 funRpt020300HDR(ReportTarget& target, const QString& fontName, qint32 page) {
    return drawHeader(target, kAffiliation, fontName, page);
}

qint32 funRpt020100(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runList(kRegional, target, firstPage, lastPage);
}
qint32 funRpt020200(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runList(kMember, target, firstPage, lastPage);
}
qint32 funRpt020300(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runList(kAffiliation, target, firstPage, lastPage);
}
