/*
 * Prints three lists from the record table: records, a variant of them, and the entry limits.
 * runList is the common path: it reads the rows the print parameters ask for, marks where the
 * stroke changes, divides the rows into pages, and leaves the running of the plan to
 * runPlannedReport. RecordListPlan then draws a page from the stored rows without going back to
 * the database. The print parameters and the global names and fonts are read while planning and
 * drawing, so they must be set before a list is run.
 */
#include "reports/RecordTableLists.h"

#include <exception>

#include "common/Messages.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "platform/print/ReportTarget.h"
#include "report/ColumnFit.h"
#include "report/PrintParameters.h"
#include "report/SharedPageProcedures.h"
#include "reports/PlannedReport.h"

namespace {

constexpr int kLinesPerPage = 50;
constexpr double kLinePitch = 4;
constexpr double kFontSize = 9;

// The kinds share the reading and paging; they differ in the query conditions, the captions and
// how a row is drawn.
enum class Kind { Records, RecordsVariant, EntryLimits };

// The fields are in the order of the select in readRows, which fills them by position. For the
// entry limits two of them carry something else: date holds the number shown under 参加数 and holder
// the code shown under オープン.
struct RecordRow {
    QVariant sex;
    QString stroke;
    QVariant distance, record, date, holder, affiliation, venue;
};

QString procedureName(Kind kind) {
    switch (kind) {
    case Kind::Records: return QStringLiteral("funRpt020700");
    case Kind::RecordsVariant: return QStringLiteral("funRpt020900");
    case Kind::EntryLimits: return QStringLiteral("funRpt021000");
    }
    return {};
}

// The rows the print parameters choose, in stroke-code and distance order; a stroke
// that mt1100 does not know is left out.
std::vector<RecordRow> readRows(Kind kind) {
    const qint32 type = glPrtPara[0];
    const qint32 sex = glPrtPara[1];
    const qint32 group = glPrtPara[2];
    // The inner join brings in the sort code of the stroke and also drops the rows whose stroke
    // has no match. Both sides are trimmed, so padding does not prevent a match.
    QString sql = QStringLiteral(
        "SELECT 新記録.性別, 新記録.種目, 新記録.距離, 新記録.記録, 新記録.日付, 新記録.記録保持者, 新記録.所属, 新記録.会場"
        " FROM mt1100 INNER JOIN 新記録 ON TRIM(mt1100.sKind) = TRIM(新記録.種目) WHERE 新記録.記録区分番号 = ?");
    // The parameters are bound by position, so each one must be added in the order its question
    // mark appears in the statement.
    QVariantList params;
    if (kind == Kind::EntryLimits) {
        // Entry limits share the table with the records and are told apart by the offset: group 3
        // is looked up as 1003.
        params << 1000 + group;
    } else if (type == 2) {
        // Standard records combine both choices in one number: parameter 4 with group 3 gives 4 *
        // 100 + 3 = 403.
        params << glPrtPara[3] * 100 + group;
    } else {
        // Here the group number stands alone, and the record name is a condition of its own.
        params << group;
        sql += QStringLiteral(" AND 新記録.記録名称番号 = ?");
        params << glPrtPara[3];
    }
    // Any other value adds no condition, so rows are read whatever their sex.
    if (sex >= 1 && sex <= 3) {
        sql += QStringLiteral(" AND 新記録.性別 = ?");
        params << sex;
    }
    sql += QStringLiteral(" ORDER BY mt1100.iSort, 新記録.距離");
    std::vector<RecordRow> rows;
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenForwardOnly);
    // The fields are read by index; a column added to or moved in the select must be changed here
    // and in RecordRow too.
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.Fields(0).Value(), vbCStr(rs.Fields(1).Value()), rs.Fields(2).Value(), rs.Fields(3).Value(),
                        rs.Fields(4).Value(), rs.Fields(5).Value(), rs.Fields(6).Value(), rs.Fields(7).Value()});
    return rows;
}

// Each "#" in a stored record is shown as "0", so "1:#2.30" prints as "1:02.30". Unlike shownTime
// of the other record lists, this has no check for an unset time.
QString recordText(const QVariant& record) { return funReplace(vbCStr(record), QStringLiteral("#"), QStringLiteral("0")); }

void drawHeader(ReportTarget& t, Kind kind, const QString& fontName, qint32 page) {
    t.setFontName(fontName);
    t.setFontSize(11);
    t.textAt(187, 15, QStringLiteral("Page"));
    t.textAt(198, 15, funFormatAt(QString::number(page), 4));
    t.setFontSize(20);
    // Type 2 means standard records, as in readRows, but it has no such meaning for the entry
    // limits.
    const bool standard = kind != Kind::EntryLimits && glPrtPara[0] == 2;
    QString title = QStringLiteral("エントリー制限一覧");
    if (kind != Kind::EntryLimits)
        title = standard ? QStringLiteral("標準記録一覧") : gsRecName + QStringLiteral("記録一覧");
    // The title may use 186 - 84 = 102, which keeps a long record name clear of the page number on
    // the right. The last argument has to equal the font size set above, or the fit is worked out
    // for the wrong size.
    t.textAt(84, 23, fitColumn(title, 186 - 84, 20));
    if (standard) {
        t.setFontSize(11);
        t.textAt(150, 26, QStringLiteral(" ( ") + gsRecName.trimmed() + QStringLiteral(" )"));
    }
    t.setDrawStyle(DrawStyle::Solid);
    // The rule above the captions is thick and the one below them thin, so the width is set again
    // before the second line.
    t.setDrawWidth(4);
    t.line(18, 42, 190, 0);
    t.setFontSize(11);
    t.textAt(18, 45, QStringLiteral("種目"));
    t.textAt(44, 45, QStringLiteral("距離"));
    t.textAt(60, 45, QStringLiteral("記録"));
    if (kind == Kind::Records) {
        t.textAt(74, 45, QStringLiteral("記録保持者"));
        t.textAt(119, 45, QStringLiteral("所属"));
        t.textAt(149, 45, QStringLiteral("会場"));
        t.textAt(184, 45, QStringLiteral("日付"));
    } else if (kind == Kind::EntryLimits) {
        t.textAt(76, 45, QStringLiteral("参加数"));
        t.textAt(98, 45, QStringLiteral("オープン"));
    }
    t.setDrawWidth(1);
    t.line(18, 50, 190, 0);
    SubDrawFOT(t, 18, 255, 190, 129);
}

// The sex and the record group over a page's rows.
void drawHeading(ReportTarget& t, const RecordRow& first, double y) {
    t.setFontName(gsFontName1);
    t.setFontSize(20);
    // A Null sex counts as 0 and prints no label; the group is still printed beside the empty
    // place.
    const qint32 sex = first.sex.isNull() ? 0 : first.sex.toInt();
    if (sex == 1) t.textAt(18, y, QStringLiteral("男子"));
    else if (sex == 2) t.textAt(18, y, QStringLiteral("女子"));
    else if (sex == 3) t.textAt(18, y, QStringLiteral("混合"));
    t.setFontSize(14);
    // Group 0 has no class of its own and is headed 優先記録 instead of the class name.
    t.textAt(48, y + 2, glPrtPara[2] != 0 ? gsRecClass : QStringLiteral("優先記録"));
}

void drawRow(ReportTarget& t, Kind kind, const RecordRow& r, double y) {
    // Sets the font for each column, since they differ, and fits the value between the column's
    // start and end: the stroke gets 42 - 18 = 24. The fit assumes kFontSize, so the size set
    // below must stay the same.
    const auto put = [&](double x, double end, const QString& font, const QString& value) {
        t.setFontName(font);
        t.textAt(x, y, fitColumn(value, end - x, kFontSize));
    };
    t.setFontSize(kFontSize);
    put(18, 42, gsFontName1, r.stroke);
    put(43, 55, gsFontName2, vbCStr(r.distance));
    if (kind == Kind::EntryLimits) {
        put(56, 84, gsFontName2, recordText(r.record));
        put(85, 102, gsFontName2, vbCStr(r.date));
        // The code "0" prints 許可 and "1" prints 不可; anything else leaves the column empty.
        const QString open = vbCStr(r.holder);
        put(103, 130, gsFontName1, open == u"0" ? QStringLiteral("許可") : open == u"1" ? QStringLiteral("不可") : QString());
        return;
    }
    put(56, 73, kind == Kind::RecordsVariant ? gsFontName2 : gsFontName1, recordText(r.record));
    put(74, 118, gsFontName1, vbCStr(r.holder));
    put(119, 148, gsFontName1, vbCStr(r.affiliation));
    put(149, 183, gsFontName1, vbCStr(r.venue));
    put(184, 208, gsFontName2, vbCStr(r.date));
}

// The rows of the list on their pages.
struct RecordListPlan {
    Kind kind = Kind::Records;
    std::vector<RecordRow> rows;
    // One entry for each row, true where a blank line goes before it. The pages hold indexes into
    // both rows and gaps, so the three must be built from the same reading.
    std::vector<bool> gaps;
    std::vector<std::vector<size_t>> pages;

    qint32 pageCount() const { return qint32(pages.size()); }
    // Pages count from 1. The heading goes above the first row of every page and takes its sex
    // from that row.
    void drawPage(ReportTarget& target, qint32 page) const {
        drawHeader(target, kind, gsFontName1, page);
        double y = 32;
        bool firstRow = true;
        for (size_t i : pages[size_t(page - 1)]) {
            // The gap is added even to the first row of a page and then moves the heading down
            // too. strokeGapPages counts the same two lines for such a row, so drawing and paging
            // must be changed together.
            if (gaps[i]) y += kLinePitch;
            if (firstRow) {
                drawHeading(target, rows[i], y);
                y += 22;
                firstRow = false;
            }
            // The heading leaves a larger font size behind; drawRow sets its own font and size
            // again for each row.
            drawRow(target, kind, rows[i], y);
            y += kLinePitch;
        }
    }
};

qint32 runList(Kind kind, ReportTarget& target, qint32 firstPage, qint32& lastPage) {
    const QString procedure = procedureName(kind);
    // The reading happens inside the trapped run too, as the plan is filled by the lambda below.
    return runTrapped(procedure, [&]() -> qint32 {
        return runPlannedReport<RecordListPlan>(target, firstPage, lastPage, procedure, procedure, [kind](RecordListPlan& plan) {
            plan.kind = kind;
            plan.rows = readRows(kind);
            std::vector<QString> strokes;
            for (const RecordRow& r : plan.rows) strokes.push_back(r.stroke);
            // The order matters: the gaps come from the strokes of the sorted rows, and the pages
            // from the gaps.
            plan.gaps = strokeChanges(strokes);
            plan.pages = strokeGapPages(plan.gaps, kLinesPerPage);
            return PlanEnd::Made;
        });
    });
}

}  // namespace

// Returns one flag for each stroke, compared with the one just before it. "A ", "A", "B" gives
// false, false, true: padding is ignored and the first row is never a change. A row after a blank
// stroke is not marked either.
std::vector<bool> strokeChanges(const std::vector<QString>& strokes) {
    std::vector<bool> changes;
    for (size_t i = 0; i < strokes.size(); ++i) {
        const QString before = i > 0 ? strokes[i - 1].trimmed() : QString();
        changes.push_back(!before.isEmpty() && strokes[i].trimmed() != before);
    }
    return changes;
}

std::vector<std::vector<size_t>> strokeGapPages(const std::vector<bool>& newStroke, int linesPerPage) {
    std::vector<std::vector<size_t>> pages;
    // Starting with a full page makes any first row overflow it, so back() below always has a
    // page. No rows give no pages.
    int used = linesPerPage;  // the first row opens page 1
    for (size_t i = 0; i < newStroke.size(); ++i) {
        const int lines = newStroke[i] ? 2 : 1;
        if (used + lines > linesPerPage) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(i);
        used += lines;
    }
    return pages;
}

// The header functions return 32, the height at which drawPage starts its heading; that place is
// written there as a number of its own, so a change has to be made in both.
qint32 funRpt020700HDR(ReportTarget& target, const QString& fontName, qint32 page) {
    drawHeader(target, Kind::Records, fontName, page);
    return 32;
}
qint32 funRpt020900HDR(ReportTarget& target, const QString& fontName, qint32 page) {
    drawHeader(target, Kind::RecordsVariant, fontName, page);
    return 32;
}
qint32 funRpt021000HDR(ReportTarget& target, const QString& fontName, qint32 page) {
    drawHeader(target, Kind::EntryLimits, fontName, page);
    return 32;
}

// The three entry points differ just in the kind they pass. Both page numbers go by reference down
// to runPlannedReport.
qint32 funRpt020700(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runList(Kind::Records, target, firstPage, lastPage);
}
qint32 funRpt020900(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runList(Kind::RecordsVariant, target, firstPage, lastPage);
}
qint32 funRpt021000(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runList(Kind::EntryLimits, target, firstPage, lastPage);
}
