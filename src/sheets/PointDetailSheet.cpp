/*
 * Sums the stored points of one calculation key into a table of units by event column code, and
 * shows that table in a grid. readDetailSheet does the adding up and sorting without touching a
 * grid; fillDetailGrid then writes the result in the order it finds it, so ranks depend on that
 * sort. setupDetailGrid has to run on a grid beforehand, since filling sets up just the columns it
 * adds beyond the existing ones. The two re-sort functions work on the grid alone and leave the
 * DetailSheet as it was.
 */
#include "sheets/PointDetailSheet.h"

#include <QHash>
#include <QHeaderView>
#include <QVariant>

#include <algorithm>
#include <cmath>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "points/UnitCode.h"
#include "sheets/Pointsub.h"

namespace {

// The event column code of an event, from its programme row.
std::optional<int> eventCode(int eventNumber) {
    // An event number can have several programme rows. The ordering decides which one gives the
    // code, so repeated calls agree.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 種目, 距離 FROM プログラム WHERE 競技番号 = ? ORDER BY 種目, 距離"), {eventNumber},
        dbOpenSnapshot);
    if (rs.Eof()) return std::nullopt;
    return subEventColCode(rs.value(QStringLiteral("種目")).toString(), rs.value(QStringLiteral("距離")).toString());
}

// One decimal is the form in which points are shown and also ranked: 12 becomes "12.0".
QString totalText(double v) { return QString::number(v, 'f', 1); }

// The widest points shown: of one event, and a unit's total.
const QString kWidestEventPoints = QStringLiteral("000.0");
const QString kWidestTotal = QStringLiteral("0000.0");

// The caption row of 85 points holds the vertical event titles; a title of more lines
// (個人メドレー 400m) makes it higher.
constexpr double kCaptionRowPoints = 85;

void setCaptionRowHeight(SpreadGrid& grid) {
    const QHeaderView* header = grid.view()->horizontalHeader();
    // At 96 dpi the 85 points come to 113 pixels. A taller caption in a visible column raises the
    // row, with 4 pixels to spare.
    int height = qRound(kCaptionRowPoints * grid.logicalDpiY() / 72.0);
    for (int c = 1; c <= grid.maxCols(); ++c)
        if (!grid.colHidden(c)) height = std::max(height, header->fontMetrics().size(0, grid.text(c, 0)).height() + 4);
    grid.setRowHeight(0, height);
}

}  // namespace

DetailSheet readDetailSheet(const DetailQuery& q) {
    QString sql = QStringLiteral("SELECT FLDA, FLDC, FLDE FROM SWRSTN WHERE FLDB = ?");
    // Parameters are bound by position, so each condition and its value must be added together and
    // in the same order.
    QVariantList params{q.calcKey};
    if (!q.sex.isEmpty()) {
        sql += QStringLiteral(" AND FLDSex = ?");
        params << q.sex;
    }
    if (q.classesInUse && q.classNo != 0) {
        sql += QStringLiteral(" AND FLDD = ?");
        params << q.classNo;
    }
    sql += QStringLiteral(" ORDER BY FLDA");

    DetailSheet sheet;
    std::map<int, std::optional<int>> codeOfEvent;
    QHash<QString, size_t> rowOfUnit;
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::optional<double> points = pointValue(rs.value(QStringLiteral("FLDE")).toString());
        // Rows without a usable point value are passed over before their event is looked up, so an
        // event with no other rows is not reported as unknown either.
        if (!points) continue;
        const int event = rs.value(QStringLiteral("FLDA")).toInt();
        auto found = codeOfEvent.find(event);
        if (found == codeOfEvent.end()) {
            // A failed lookup is remembered as well. The programme is thus queried once per event,
            // and an unknown event is listed once however many rows it has.
            found = codeOfEvent.emplace(event, eventCode(event)).first;
            if (!found->second) sheet.unknownEvents.push_back(event);
        }
        if (!found->second) continue;
        const int code = *found->second;
        const QString unit = unitCodeText(rs.value(QStringLiteral("FLDC")).toString());
        auto at = rowOfUnit.find(unit);
        if (at == rowOfUnit.end()) {
            // The map keeps an index rather than a pointer, because push_back may move the rows in
            // memory.
            at = rowOfUnit.insert(unit, sheet.rows.size());
            DetailRow row;
            row.unit = unit;
            row.name = subGetUnitName(q.calcKey, unit);
            sheet.rows.push_back(row);
        }
        DetailRow& row = sheet.rows[*at];
        // Events sharing a column code add up in one cell: 5.0 and 3.5 for the same unit and code
        // show as 8.5. A new code starts from 0.
        row.points[code] += *points;
        row.total += *points;
        if (std::find(sheet.codes.begin(), sheet.codes.end(), code) == sheet.codes.end()) sheet.codes.push_back(code);
    }
    std::sort(sheet.codes.begin(), sheet.codes.end());
    std::stable_sort(sheet.rows.begin(), sheet.rows.end(), [](const DetailRow& a, const DetailRow& b) {
        // Totals are compared in whole tenths, the precision shown. Sums such as 0.1 + 0.2 and 0.3
        // differ slightly as doubles, but both become 3 here and tie, leaving the unit code to
        // decide.
        const qint64 ta = std::llround(a.total * 10), tb = std::llround(b.total * 10);
        if (ta != tb) return ta > tb;
        return a.unit < b.unit;
    });
    return sheet;
}

void setupDetailGrid(SpreadGrid& grid, const UnitCaptions& captions) {
    grid.setMaxCols(kDetailCols);
    grid.setMaxRows(500);
    grid.setText(1, 0, QStringLiteral("順位"));
    grid.setText(2, 0, captions.code);
    grid.setText(3, 0, captions.name);
    grid.setText(4, 0, QStringLiteral("得点"));
    grid.setText(5, 0, QStringLiteral("同得点修正"));
    grid.setCellType(1, -1, CellType::integer(0, 9999999));
    grid.setCellType(2, -1, CellType::edit());
    grid.setCellType(3, -1, CellType::edit());
    grid.setCellType(4, -1, CellType::floating(0, 9999999, 1));
    grid.setCellType(5, -1, CellType::integer(0, 999999));
    for (int c = kDetailFirstEventCol; c <= kDetailCols; ++c) {
        grid.setCellType(c, -1, CellType::floating(0, 9999999, 1));
        grid.setColWidth(c, 4.5);
        grid.fitColWidth(c, kWidestEventPoints);
    }
    grid.setColWidth(1, 4.5);
    grid.setColWidth(2, 10.5);
    grid.setColWidth(3, 16.75);
    grid.setColWidth(4, 4.87);
    grid.fitColWidth(4, kWidestTotal);
    grid.setColWidth(5, 9.13);
    // The total follows the event cells of its row, also when one is typed over.
    grid.setRowSum(4, kDetailFirstEventCol, kDetailCols);
}

void fillDetailGrid(SpreadGrid& grid, const DetailSheet& sheet, const UnitCaptions& captions) {
    grid.setReDraw(false);
    // The designed columns 6 to 33 hold 28 codes. With 30 codes cols becomes 35, so columns 34 and
    // 35 are set up below and the row sum is stretched over them. The grid is not narrowed again
    // for a smaller sheet.
    const int eventCols = std::max(kDetailCols - kDetailFirstEventCol + 1, int(sheet.codes.size()));
    const int cols = kDetailFirstEventCol - 1 + eventCols;
    if (cols > grid.maxCols()) {
        const int old = grid.maxCols();
        grid.setMaxCols(cols);
        for (int c = old + 1; c <= cols; ++c) {
            grid.setCellType(c, -1, CellType::floating(0, 9999999, 1));
            grid.setColWidth(c, 4.5);
            grid.fitColWidth(c, kWidestEventPoints);
        }
        grid.setRowSum(4, kDetailFirstEventCol, cols);
    }
    grid.setMaxRows(0);
    grid.setMaxRows(int(sheet.rows.size()));
    QStringList totals;
    for (const DetailRow& r : sheet.rows) totals << totalText(r.total);
    // Ranking uses the rounded texts in sorted order, so totals that look equal on screen are also
    // equal to rankColumn.
    const QStringList ranks = rankColumn(totals);
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        const DetailRow& r = sheet.rows[i];
        const int row = int(i) + 1;
        grid.setText(1, row, ranks.value(qsizetype(i)));
        grid.setText(2, row, r.unit);
        grid.setText(3, row, r.name);
        grid.setText(4, row, totalText(r.total));
        for (size_t k = 0; k < sheet.codes.size(); ++k) {
            auto p = r.points.find(sheet.codes[k]);
            // An event in which the unit has no points stays an empty cell, distinct from a stored
            // "0.0".
            if (p != r.points.end()) grid.setText(kDetailFirstEventCol + int(k), row, totalText(p->second));
        }
    }
    // Runs to the grid's own last column, not to cols, so that columns left from an earlier, wider
    // sheet lose their titles and are hidden.
    for (int c = kDetailFirstEventCol; c <= grid.maxCols(); ++c) {
        const size_t k = size_t(c - kDetailFirstEventCol);
        const bool used = k < sheet.codes.size();
        grid.setText(c, 0, used ? subEventColTitle(sheet.codes[k]).value_or(QString()) : QString());
        grid.setColHidden(c, !used);
        if (used) grid.setColWidth(c, 4.5);
    }
    grid.setText(2, 0, captions.code);
    grid.setText(3, 0, captions.name);
    // Has to follow the loop above, as it measures the captions of the columns that are visible by
    // then.
    setCaptionRowHeight(grid);
    grid.setReDraw(true);
}

void resortDetailGrid(SpreadGrid& grid) {
    if (grid.maxRows() < 1) return;
    // Each key is a column and whether it ascends. Of two units with 45.0 points, the one with
    // correction 1 comes before the one with 2. Ranks are not worked out anew.
    grid.sort(1, grid.maxRows(), {{4, false}, {5, true}, {2, true}});
}

void resortTotalsGrid(SpreadGrid& grid) {
    if (grid.maxRows() < 1) return;
    // Here the rank leads and the correction only orders rows of equal rank; the caption row stays
    // outside the sorted range.
    grid.sort(1, grid.maxRows(), {{1, true}, {5, true}});
}
