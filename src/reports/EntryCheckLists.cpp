/*
 * Prints the entry check as one of two lists: funRpt000004 from the rows of the check's grid,
 * funRpt000000 from the temporary table EntryTemp. Each fills a plan with its rows and hands it to
 * runPlannedReport; the plan's pageCount and drawPage then work on those rows alone, with no
 * further query. Both draw the same page head through drawHeader and set their rows 4 mm apart
 * below it. The second list needs the check to have run on the same database connection, since a
 * temporary table is not seen from another.
 */
#include "reports/EntryCheckLists.h"

#include <exception>

#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/EntryCheckGridSource.h"
#include "report/ListGridSource.h"
#include "report/ColumnFit.h"
#include "report/PageWindow.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/EntrySheet.h"
#include "reports/PlannedReport.h"
#include "reports/RecordTableLists.h"
#include "meet/GameSetting.h"

namespace {

constexpr int kRowsPerPage = 50;
constexpr int kLinesPerPage = 50;
constexpr double kPitch = 4;
constexpr double kFontSize = 9;

void drawHeader(ReportTarget& t, const QString& fontName, qint32 page, bool classes) {
    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(187, 15, QStringLiteral("Page"));
    t.textAt(198, 15, funFormatAt(QString::number(page), 4));
    t.setFontSize(20);
    t.textAt(84, 23, QStringLiteral("ｴﾝﾄﾘｰﾁｪｯｸ"));
    t.setDrawStyle(DrawStyle::Solid);
    t.setDrawWidth(4);
    t.line(18, 34, 190, 0);
    t.setFontSize(11);
    const QStringList captions = {QStringLiteral("種目"),     QStringLiteral("距離"), QStringLiteral("クラス"),
                                  QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"), QStringLiteral("理由"), QStringLiteral("選手番号"),
                                  QStringLiteral("性別"),     QStringLiteral("氏名"), QStringLiteral("所属")};
    const double withClasses[] = {18, 36, 54, 77, 99, 117, 139, 157, 183};
    // Nine positions in both arrays, matching the captions by index. The 0 at the third place
    // marks the class caption as not printed, which the test x > 0 below relies on.
    const double without[] = {18, 40, 0, 58, 83, 103, 129, 151, 177};
    for (int i = 0; i < captions.size(); ++i) {
        const double x = classes ? withClasses[i] : without[i];
        if (x > 0) t.textAt(x, 37, captions[i]);
    }
    t.setDrawWidth(1);
    t.line(18, 44, 190, 0);
    SubDrawFOT(t, 18, 255, 190, 129);
}

// One item of a grid row: where it is printed, in which font, and how.
struct GridItem {
    // x and end are the left and right edges of the column. Their difference is the width the text
    // is fitted into: the first item, 18 to 35, leaves 17 mm.
    double x;
    double end;
    bool font2;
    enum Form { Label, AsIs, Number } form;
};
// The items of the 9-column grid (with classes) and of the 8-column one, by grid column.
const GridItem kWithClasses[] = {
    {18, 35, true, GridItem::Label},  {36, 53, true, GridItem::Label},  {54, 78, false, GridItem::Label},
    {79, 99, false, GridItem::AsIs},  {100, 120, true, GridItem::Label}, {121, 138, true, GridItem::Number},
    {139, 156, false, GridItem::AsIs}, {157, 182, true, GridItem::AsIs},  {183, 208, true, GridItem::AsIs},
};
// Without the class column everything from the third item on moves up one: index 2 is the entry
// time here, but the class in kWithClasses.
const GridItem kWithoutClasses[] = {
    {18, 39, true, GridItem::Label},  {40, 60, true, GridItem::Label},  {61, 82, false, GridItem::AsIs},
    {83, 109, true, GridItem::Label}, {110, 129, true, GridItem::Number}, {130, 150, false, GridItem::AsIs},
    {151, 176, true, GridItem::AsIs}, {177, 208, true, GridItem::AsIs},
};

void drawGridRow(ReportTarget& t, const QStringList& cells, bool classes, double y) {
    t.setFontSize(kFontSize);
    // Must equal the lengths of the two item arrays, as they are indexed up to it.
    const int count = classes ? 9 : 8;
    // The second test lets a row with fewer cells print the columns it has.
    for (int c = 0; c < count && c < cells.size(); ++c) {
        const GridItem& item = classes ? kWithClasses[c] : kWithoutClasses[c];
        QString value = cells[c];
        if (item.form == GridItem::Label) value = codeLabel(value);
        else if (item.form == GridItem::Number) value = funFormatAt(value, 5);
        t.setFontName(item.font2 ? gsFontName2 : gsFontName1);
        // The font is set before the text is fitted and drawn, and the size passed on must be the
        // one set above, or the fit would be worked out for another size.
        t.textAt(item.x, y, fitColumn(value, item.end - item.x, kFontSize));
    }
}

// Holds finished print texts, converted while reading, so drawing needs neither the database nor
// the code tables.
struct TempRow {
    QString stroke, distance, time, reason, number, sex, name, affiliation;
};

QString reasonText(const QVariant& reason) {
    if (reason.isNull()) return QString();
    switch (reason.toInt()) {
    case 1: return QStringLiteral("1:制限ﾀｲﾑ");
    case 2: return QStringLiteral("2:ｴﾝﾄﾘｰ数");
    case 3: return QStringLiteral("3:Open不可");
    // An unknown code prints as blank, as does a text that is no number, because toInt gives 0 for
    // it.
    default: return QString();
    }
}

// The rows of the work table whose stroke and distance have codes, in their order;
// nothing when the check has not made the table on this connection.
std::vector<TempRow> readWorkTable() {
    std::vector<TempRow> rows;
    // Selecting from a table that does not exist would raise an error, so its presence is looked
    // up first. The comparison is case-sensitive: the table has to be created under exactly this
    // spelling.
    Recordset exists = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = 'EntryTemp'"), dbOpenForwardOnly);
    if (exists.Eof()) return rows;
    // The inner joins drop a row whose stroke or distance is missing from the code tables, so the
    // list can be shorter than the table. RTRIM on both sides makes trailing blanks irrelevant.
    // The fields are read by position below, so the order of the selected columns matters.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT w.種目, w.距離, w.エントリータイム, w.Reson, w.選手番号, w.性別, w.氏名, w.所属名称１"
                       " FROM temp.EntryTemp w INNER JOIN mt1100 k ON RTRIM(k.sKind) = RTRIM(w.種目)"
                       " INNER JOIN mt1200 d ON RTRIM(d.sDis) = RTRIM(w.距離) ORDER BY k.iSort, d.iSort, w.性別"),
        dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({vbCStr(rs.Fields(0).Value()), vbCStr(rs.Fields(1).Value()), printedEntryTime(rs.Fields(2).Value()),
                        reasonText(rs.Fields(3).Value()), vbCStr(rs.Fields(4).Value()),
                        funMojiOut(QStringLiteral("性別"), rs.Fields(5).Value()), vbCStr(rs.Fields(6).Value()),
                        vbCStr(rs.Fields(7).Value())});
    return rows;
}

void drawTempRow(ReportTarget& t, const TempRow& r, double y) {
    const auto put = [&](double x, double end, const QString& font, const QString& value) {
        t.setFontName(font);
        t.textAt(x, y, fitColumn(value, end - x, kFontSize));
    };
    t.setFontSize(kFontSize);
    put(18, 42, gsFontName1, r.stroke);
    put(43, 62, gsFontName2, r.distance);
    put(63, 84, gsFontName2, r.time);
    put(85, 107, gsFontName1, r.reason);
    put(108, 130, gsFontName2, r.number);
    put(131, 150, gsFontName2, r.sex);
    put(151, 176, gsFontName2, r.name);
    put(177, 208, gsFontName2, r.affiliation);
}

// The grid's rows, 50 a page.
struct GridCheckPlan {
    bool classes = false;
    std::vector<QStringList> rows;

    qint32 pageCount() const { return pagesOfRows(qint64(rows.size()), kRowsPerPage); }
    void drawPage(ReportTarget& target, qint32 page) const {
        // The call draws the head and returns 32, so the first row stands at 48 and the fiftieth
        // at 48 + 49 × 4 = 244.
        const double top = (classes ? funRpt000001HDR(target, gsFontName1, page)
                                    : funRpt000000HDR(target, gsFontName1, page)) + 16;
        // Pages count from 1. With 120 rows page 3 starts at index 100 and draws 20 rows, the last
        // at 48 + 19 × 4 = 124.
        const size_t first = size_t(page - 1) * kRowsPerPage;
        for (size_t i = first; i < rows.size() && i < first + kRowsPerPage; ++i)
            drawGridRow(target, rows[i], classes, top + kPitch * double(i - first));
    }
};

// The work table's rows with an empty line before each new stroke, 50 lines a page.
struct WorkTablePlan {
    std::vector<TempRow> rows;
    // Runs parallel to rows: true where an empty line goes before the row of the same index.
    std::vector<bool> gaps;
    // Holds indices into rows, page by page, so rows must not be reordered once the pages are
    // made.
    std::vector<std::vector<size_t>> pages;

    qint32 pageCount() const { return qint32(pages.size()); }
    void drawPage(ReportTarget& target, qint32 page) const {
        double y = funRpt000000HDR(target, gsFontName1, page) + 15;
        for (size_t i : pages[size_t(page - 1)]) {
            // Rows start at 32 + 15 = 47. A row with a gap is drawn at 51 instead, and the next
            // one without a gap follows at 55.
            if (gaps[i]) y += kPitch;
            drawTempRow(target, rows[i], y);
            y += kPitch;
        }
    }
};

qint32 trapped(const QString& procedure, const std::function<qint32()>& body) {
    return runTrapped(procedure, [&]() -> qint32 {
        return body();
    });
}

}  // namespace

qint32 funRpt000000HDR(ReportTarget& target, const QString& fontName, qint32 page) {
    drawHeader(target, fontName, page, false);
    // The height is a fixed value that does not follow from the drawing; both plans add their own
    // distance to it, so moving the head's lines means changing it here and in funRpt000001HDR.
    return 32;
}

qint32 funRpt000001HDR(ReportTarget& target, const QString& fontName, qint32 page) {
    drawHeader(target, fontName, page, true);
    return 32;
}

qint32 funRpt000004(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    const QString procedure = QStringLiteral("funRpt000004");
    return trapped(procedure, [&] {
        return runPlannedReport<GridCheckPlan>(target, firstPage, lastPage, procedure, procedure, [](GridCheckPlan& plan) {
            // The meet must be readable; the columns are those of the grid as the check filled it.
            GameSetting gs;
            if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
            if (const EntryCheckGridSource* grid = reportSourceAs<EntryCheckGridSource>()) {
                // The flag comes from the grid and not from the settings just read, so head and
                // cells agree even if the meet's class setting has changed since the check ran.
                plan.classes = grid->entryCheckWithClasses();
                plan.rows = grid->entryCheckRows();
            }
            // Also reached when the current report source is no entry-check grid; the plan then
            // has no rows.
            return PlanEnd::Made;
        });
    });
}

qint32 funRpt000000(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    const QString procedure = QStringLiteral("funRpt000000");
    return trapped(procedure, [&] {
        return runPlannedReport<WorkTablePlan>(target, firstPage, lastPage, procedure, procedure, [](WorkTablePlan& plan) {
            plan.rows = readWorkTable();
            std::vector<QString> strokes;
            // The query orders the rows by stroke code, so the rows of a stroke stand together
            // before the changes are looked for.
            for (const TempRow& r : plan.rows) strokes.push_back(r.stroke);
            plan.gaps = strokeChanges(strokes);
            // Needs the finished gaps, because the empty lines count towards the 50 of a page
            // along with the rows.
            plan.pages = strokeGapPages(plan.gaps, kLinesPerPage);
            return PlanEnd::Made;
        });
    });
}
