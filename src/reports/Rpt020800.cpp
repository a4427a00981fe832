/*
 * Prints the relay teams held in the screen's grid, first collecting a plan and then drawing pages
 * from it. The maker passed to runPlannedReport fills a TeamListPlan with two meet settings and
 * the grid's row numbers; cell texts are read later, while a page is drawn. The plan's drawPage
 * draws the header, takes the y that comes back as the first row's place and steps down from
 * there. The same settings go to the header and to the rows, so that captions and cells follow one
 * choice of body and class columns.
 */
#include "reports/Rpt020800.h"

#include <exception>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/ListGridSource.h"
#include "report/ColumnFit.h"
#include "report/PageWindow.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/PlannedReport.h"

namespace {

const QString kProcedure = QStringLiteral("funRpt020800");
// With 50 rows 4 apart, starting at 61, the last row lies at 61 + 49 * 4 = 257, just above the
// footer at 264. A change to the row count or the pitch has to keep that room.
constexpr int kRowsPerPage = 50;
constexpr double kRowPitch = 4;
constexpr double kFontSize = 9;

// Grid columns of the relay-team screen.
enum Column {
    // These numbers go straight to listCellText, so they must follow the grid's own column order.
    kNo = 1, kName = 3, kKana = 4, kBody = 5, kSchool = 6, kSex = 7, kStroke = 8, kDistance = 9, kClass = 10,
    kEntryTime = 11, kAbsent = 14, kOpen = 15, kNoPoints = 16,
};

struct TeamListSettings {
    bool classes = false;
    qint16 bodyKind = 3;  // 1 member body, 2 regional body, else none
};

// The two settings the list reads; nothing when the meet has no settings row. A Null
// value reads as "not used".
std::optional<TeamListSettings> readSettings() {
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT クラス分け, 団体名 FROM 大会設定"), dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    TeamListSettings s;
    s.classes = rs.value(QStringLiteral("クラス分け")).toBool();
    const QVariant body = rs.value(QStringLiteral("団体名"));
    // The Null test keeps the default 3. Without it toInt would turn Null into 0, and drawRow,
    // which leaves the body out for 3 alone, would print a column that has no caption.
    if (!body.isNull()) s.bodyKind = qint16(body.toInt());
    return s;
}

// A mark column: the mark when its box is ticked ("1"; a box never ticked is empty).
QString mark(const ListGridSource& grid, int col, int row, const QString& text) {
    return grid.listCellText(col, row) == u"1" ? text : QString();
}

void drawRow(ReportTarget& t, const ListGridSource& grid, int row, double y, const TeamListSettings& s) {
    const auto cell = [&](int col) { return grid.listCellText(col, row); };
    // Writes one cell between x and end. The team name, for example, gets 47 - 22 = 25 units, and
    // the fitting uses the same font size as the one set for the row.
    const auto put = [&](double x, double end, const QString& font, const QString& text) {
        t.setFontName(font);
        t.textAt(x, y, fitColumn(text, end - x, kFontSize));
    };
    t.setFontSize(kFontSize);
    put(11, 22, gsFontName2, funFormatAt(cell(kNo), 5));
    put(22, 47, gsFontName1, cell(kName));
    put(48, 72, gsFontName1, cell(kKana));
    if (s.bodyKind != 3) put(73, 85, gsFontName1, codeLabel(cell(kBody)));
    const QString school = codeLabel(cell(kSchool));
    // The label 一般 is left blank, so that the school column stands out for teams of the other
    // kinds. The test needs the label, not the raw cell text.
    if (school != u"一般") put(86, 94, gsFontName1, school);
    // Without classes the space from 95 to 117 stays empty; the columns to its right keep their
    // places.
    if (s.classes) put(95, 117, gsFontName1, codeLabel(cell(kClass)));
    put(118, 141, gsFontName1, codeLabel(cell(kStroke)));
    put(142, 153, gsFontName2, codeLabel(cell(kDistance)));
    put(154, 162, gsFontName1, codeLabel(cell(kSex)));
    put(163, 181, gsFontName2, cell(kEntryTime));
    t.setFontName(gsFontName2);
    t.textAt(182, y, mark(grid, kOpen, row, QStringLiteral("OP")));
    t.textAt(190, y, mark(grid, kAbsent, row, QStringLiteral("不")));
    t.textAt(198, y, mark(grid, kNoPoints, row, QStringLiteral("外")));
}

struct TeamListPlan {
    TeamListSettings settings;
    // Borrowed, not owned. It may be null, but then rows stays empty and drawPage's loop does not
    // reach it.
    const ListGridSource* grid = nullptr;
    std::vector<int> rows;

    qint32 pageCount() const { return pagesOfRows(qint64(rows.size()), kRowsPerPage); }
    void drawPage(ReportTarget& target, qint32 page) const;
};

}  // namespace

qint32 funRpt020800HDR(ReportTarget& t, const QString& fontName, qint32 page, bool classes, qint16 bodyKind) {
    Q_UNUSED(fontName)  // the header always writes in the Gothic font
    t.setDrawStyle(DrawStyle::Solid);
    t.setDrawWidth(4);
    t.line(12, 50, 194, 0);
    t.setDrawWidth(1);
    t.line(12, 58, 194, 0);
    // The last two arguments are extents, not an end point: the line runs from 58 down to 58 + 206
    // = 264, where the footer begins. It stands between the class column, ending at 117, and the
    // stroke column, starting at 118.
    t.line(117, 58, 0, 206);

    t.setFontName(QStringLiteral("ＭＳ ゴシック"));
    t.setFontSize(11);
    t.textAt(185, 20, QStringLiteral("Page"));
    t.textAt(195, 20, funFormatAt(QString::number(page), 4));
    t.setFontSize(20);
    t.textAt(80, 30, QStringLiteral("チーム一覧"));
    t.setFontSize(9);
    t.textAt(13, 53, QStringLiteral("№"));
    t.textAt(22, 53, QStringLiteral("チーム名"));
    t.textAt(48, 53, QStringLiteral("ヨミガナ"));
    if (bodyKind == 1) t.textAt(73, 53, QStringLiteral("加盟"));
    else if (bodyKind == 2) t.textAt(73, 53, QStringLiteral("団体"));
    t.textAt(86, 53, QStringLiteral("学校"));
    if (classes) t.textAt(96, 53, QStringLiteral("クラス"));
    t.textAt(119, 53, QStringLiteral("種目"));
    t.textAt(144, 53, QStringLiteral("距離"));
    t.textAt(154, 53, QStringLiteral("性別"));
    t.textAt(164, 53, QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    t.textAt(180, 53, QStringLiteral("OPEN"));
    t.textAt(188, 53, QStringLiteral("参加"));
    t.textAt(196, 53, QStringLiteral("POINT"));
    SubDrawFOT(t, 12, 264, 194, 148);
    return 61;
}

void TeamListPlan::drawPage(ReportTarget& target, qint32 page) const {
    const double y0 = funRpt020800HDR(target, gsFontName1, page, settings.classes, settings.bodyKind);
    // Pages count from 1: page 2 starts at index 50 and stops before 100, or earlier where the
    // rows run out.
    const size_t first = size_t(page - 1) * kRowsPerPage;
    for (size_t i = first; i < rows.size() && i < first + kRowsPerPage; ++i)
        drawRow(target, *grid, rows[i], y0 + kRowPitch * double(i - first), settings);
}

qint32 funRpt020800(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runTrapped(kProcedure, [&]() -> qint32 {
        return runPlannedReport<TeamListPlan>(target, firstPage, lastPage, kProcedure, kProcedure, [](TeamListPlan& plan) {
            const std::optional<TeamListSettings> settings = readSettings();
            if (!settings) {
                MsgBox(QStringLiteral("[funRpt020800:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
                return PlanEnd::NoSettings;
            }
            plan.settings = *settings;
            plan.grid = reportSourceAs<ListGridSource>();
            // A missing or empty grid still ends as Made, with no rows; no warning is raised here,
            // that is left to runPlannedReport.
            if (plan.grid) plan.rows = plan.grid->listRows();
            return PlanEnd::Made;
        });
    });
}
