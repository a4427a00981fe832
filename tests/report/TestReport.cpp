/*
 * Draws a small paged report and registers it under two ids, so that tests can send it through the
 * real print and preview code. Each call is logged with its page range, the counting flag and the
 * kind of target before anything is drawn. The settings are read through a pointer at the time of
 * the call, so a test can change them between runs. The result is the page count, 0 for no data or
 * -1 for a failure.
 */
#include "TestReport.h"

#include <stdexcept>

#include "platform/print/ReportTarget.h"
#include "report/PageWalker.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"

namespace {

constexpr double kBodyTop = 30;
constexpr double kRowHeight = 10;
// 30 + 22 * 10 = 250, so exactly 22 rows fit and the footer rule at 280 stays clear of them.
constexpr double kBodyBottom = kBodyTop + RegisteredTestReport::kRowsPerPage * kRowHeight;

void drawHeader(ReportTarget& t, const QString& title, qint32 page) {
    t.setFontName(gsFontName1);
    t.setFontSize(14);
    t.setFontBold(true);
    t.textAt(20, 12, title);
    t.setFontBold(false);
    t.setFontSize(9);
    // No blank is written after "Page" because numberText brings its own: page 3 reads "Page 3".
    t.textAt(170, 14, QStringLiteral("Page") + ReportTarget::numberText(page));
    t.setDrawWidth(4);
    t.line(20, 24, 170, 0);
    SubDrawFOT(t, 10, 280, 190, 135);
}

qint32 drawTestReport(ReportTarget& t, qint32 first, qint32 last, const TestReportSettings& s) {
    if (s.rows == 0) {
        SubNotFound(QStringLiteral("funRptTest"));
        return 0;
    }
    t.setLandscape(s.landscape);
    PageWalker walker(t, first, last, giCountOnly == -1, kBodyTop, kBodyBottom);
    for (int row = 1; row <= s.rows; ++row) {
        // Rows that are not to be drawn are skipped, but the loop runs on to the last row. That is
        // how a run limited to page 2 still returns 3 pages.
        if (!walker.place(kRowHeight)) continue;
        if (walker.startsPage()) {
            drawHeader(t, s.title, walker.page());
            if (s.whileDrawing && giCountOnly != -1) s.whileDrawing(walker.page());
        }
        // Set again for each row, because the header and footer leave the font at size 9.
        t.setFontName(gsFontName1);
        t.setFontSize(11);
        t.textAt(20, walker.y(), RegisteredTestReport::rowText(row));
        // Tested after a row is drawn, so the failing page already holds its header and first row,
        // as in a real failure part-way.
        if (walker.page() == s.failOnPage) return -1;
        if (walker.page() == s.throwOnPage) throw std::runtime_error("test report failure");
    }
    return walker.pageCount();
}

}  // namespace

QString RegisteredTestReport::rowText(int row) {
    return QStringLiteral("第%1行　自由形　競泳ミオラ").arg(row);
}

RegisteredTestReport::RegisteredTestReport() {
    auto procedureFor = [this](const TestReportSettings* s) {
        // Captures the addresses of this object and of one of its settings, so the object must
        // stay where it is until its destructor removes the entries.
        return [this, s](ReportTarget& t, qint32& first, qint32& last, DispatchView view) {
            calls.push_back({first, last, giCountOnly, t.isPrinter(), view});
            return drawTestReport(t, first, last, *s);
        };
    };
    registerReport(kTestReportId, ReportEntry{procedureFor(&settings), {}, true, settings.title});
    registerReport(kOtherReportId, ReportEntry{procedureFor(&other), {}, true, other.title});
}

RegisteredTestReport::~RegisteredTestReport() {
    unregisterReport(kTestReportId);
    unregisterReport(kOtherReportId);
}
