/*
 * Turns stored totals into ranked rows and writes them into a grid. readTotalsRows fetches the
 * rows, sums them by unit where classes are ticked, and sorts them; sheetRows drops those that do
 * not belong on the sheet, and fillTotalsGrid numbers the rest through totalsRanks. Ranking
 * compares neighbours only, so the rows must keep the order readTotalsRows gives them, and
 * dropping has to come before filling. Unit names stay empty unless the caller sets them in
 * between. setupTotalsGrid fixes the columns that fillTotalsGrid addresses by number.
 */
#include "sheets/PointTotalsSheet.h"

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "points/PointValue.h"
#include "points/UnitCode.h"
#include "sheets/Pointsub.h"

namespace {

QString countColumn(int k) { return QStringLiteral("FLDNo%1").arg(k, 2, 10, QChar(u'0')); }

TotalsRow rowOf(const Recordset& rs) {
    TotalsRow row;
    row.unit = unitCodeText(rs.value(QStringLiteral("FLDB")).toString());
    row.points = pointValue(rs.value(QStringLiteral("FLDE")).toString());
    const QVariant tie = rs.value(QStringLiteral("FLDF"));
    // A stored correction of 0 counts as none, just like a null one, so it shows as an empty cell
    // and sorts with the uncorrected units.
    if (!tie.isNull() && tie.toInt() != 0) row.tie = tie.toInt();
    row.placings = rs.value(QStringLiteral("FLDNyu")).toInt();
    row.relay = pointValue(rs.value(QStringLiteral("FLDRelay")).toString()).value_or(0);
    for (int k = 1; k <= 10; ++k) row.counts[size_t(k - 1)] = rs.value(countColumn(k)).toInt();
    return row;
}

// Sums the rows of each unit (the ticked classes): points and relay points added,
// counts added, the greatest tie correction.
std::vector<TotalsRow> sumByUnit(const std::vector<TotalsRow>& rows) {
    std::vector<TotalsRow> out;
    QHash<QString, size_t> at;
    for (const TotalsRow& r : rows) {
        auto it = at.find(r.unit);
        if (it == at.end()) {
            at.insert(r.unit, out.size());
            out.push_back(r);
            // The sum starts from a number even when the first class has no points, which is what
            // makes dereferencing sum.points below valid. A unit summed over ticked classes
            // therefore never has empty points.
            out.back().points = r.points.value_or(0);
            continue;
        }
        TotalsRow& sum = out[*it];
        sum.points = *sum.points + r.points.value_or(0);
        // Corrections are not added: 1 and 3 in two classes give 3, and a class without one leaves
        // the other's standing.
        if (r.tie && (!sum.tie || *r.tie > *sum.tie)) sum.tie = r.tie;
        sum.placings += r.placings;
        sum.relay += r.relay;
        for (size_t k = 0; k < 10; ++k) sum.counts[k] += r.counts[k];
    }
    return out;
}

// Points as the sheet compares them: tenths, empty below every number.
qint64 tenths(const std::optional<double>& points) {
    return points ? qint64(std::llround(*points * 10)) : std::numeric_limits<qint64>::min();
}

}  // namespace

std::vector<TotalsRow> readTotalsRows(const TotalsQuery& q) {
    QString sql = QStringLiteral("SELECT * FROM SWPTOT WHERE FLDA = ? AND FLDC = ?");
    // The parameters are positional, so each condition appended to the SQL below must add its
    // values in the same order.
    QVariantList params{q.calcKey, QString::number(q.slot)};
    const bool ticked = q.classesInUse && !q.tickedClasses.empty();
    if (ticked) {
        QStringList marks;
        for (int c : q.tickedClasses) {
            marks << QStringLiteral("?");
            params << c;
        }
        sql += QStringLiteral(" AND FLDD IN (%1)").arg(marks.join(QLatin1Char(',')));
    } else if (q.classesInUse) {
        sql += QStringLiteral(" AND FLDD = ?");
        params << q.classNo;
    }
    // The unit order matters beyond the query: sumByUnit keeps units in order of first appearance,
    // and the stable sort leaves rows with equal points and corrections in it.
    sql += QStringLiteral(" ORDER BY FLDB, FLDD");
    std::vector<TotalsRow> rows;
    Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) rows.push_back(rowOf(rs));
    if (ticked) rows = sumByUnit(rows);
    std::stable_sort(rows.begin(), rows.end(), [](const TotalsRow& a, const TotalsRow& b) {
        if (tenths(a.points) != tenths(b.points)) return tenths(a.points) > tenths(b.points);
        // A missing correction takes the least 32-bit value, so a unit without one stands before a
        // unit of equal points that has a greater one.
        const qint64 ta = a.tie.value_or(std::numeric_limits<qint32>::min());
        const qint64 tb = b.tie.value_or(std::numeric_limits<qint32>::min());
        return ta < tb;
    });
    return rows;
}

// Points are tested in tenths, so 0.04 counts as 0.0 and leaves the men's and women's sheets,
// while the combined sheet keeps it.
std::vector<TotalsRow> sheetRows(std::vector<TotalsRow> rows, int slot) {
    std::erase_if(rows, [slot](const TotalsRow& r) {
        if (!r.points) return true;
        return slot != kSlotCombined && tenths(r.points) == 0;
    });
    return rows;
}

// Points of 30, 30 and 25.5 give 1, 1, 3. An empty points text ends the numbering, so the list can
// be shorter than the rows.
QStringList totalsRanks(const std::vector<TotalsRow>& rows) {
    QStringList values;
    for (const TotalsRow& r : rows) values << pointText(r.points ? QString::number(*r.points, 'f', 1) : QString());
    return rankColumn(values);
}

void setupTotalsGrid(SpreadGrid& grid, const UnitCaptions& captions) {
    grid.setMaxCols(kTotalsCols);
    grid.setMaxRows(500);
    const QStringList heads{QStringLiteral("順位"), captions.code, captions.name, QStringLiteral("得点"),
                            QStringLiteral("同得点修正"), QStringLiteral("入賞者"), QStringLiteral("リレー"),
                            QStringLiteral("１位"), QStringLiteral("２位"), QStringLiteral("３位"),
                            QStringLiteral("４位"), QStringLiteral("５位"), QStringLiteral("６位"),
                            QStringLiteral("７位"), QStringLiteral("８位"), QStringLiteral("９位"),
                            QStringLiteral("10位")};
    // The captions are indexed by column, so the list above needs kTotalsCols entries in column
    // order. The print code also relies on these numbers when it hides columns 2 and 5.
    for (int c = 1; c <= kTotalsCols; ++c) grid.setText(c, 0, heads[c - 1]);
    grid.setCellType(1, -1, CellType::integer(0, 9999999));
    grid.setCellType(2, -1, CellType::edit());
    grid.setCellType(3, -1, CellType::edit());
    grid.setCellType(4, -1, CellType::floating(-999999, 999999, 1));
    grid.setCellType(5, -1, CellType::integer(0, 999999));
    grid.setCellType(6, -1, CellType::edit());
    grid.setCellType(7, -1, CellType::floating(-9999999.9, 9999999.9, 1));
    for (int c = 8; c <= kTotalsCols; ++c) grid.setCellType(c, -1, CellType::edit());
    grid.setColWidth(1, 8);
    grid.setColWidth(2, 17.75);
    grid.setColWidth(3, 15.87);
    grid.setColWidth(5, 10.12);
    for (int c = 8; c <= kTotalsCols; ++c) grid.setColWidth(c, 5);
}

void fillTotalsGrid(SpreadGrid& grid, const std::vector<TotalsRow>& rows, const UnitCaptions& captions,
                    qint16 digitsOption) {
    const QStringList ranks = totalsRanks(rows);
    grid.setReDraw(false);
    grid.setMaxRows(0);
    grid.setMaxRows(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const TotalsRow& r = rows[i];
        const int row = int(i) + 1;
        // Rows past the end of the numbering get an empty rank instead of an index beyond the
        // list.
        grid.setText(1, row, i < size_t(ranks.size()) ? ranks[qsizetype(i)] : QString());
        grid.setText(2, row, r.unit);
        grid.setText(3, row, r.name);
        grid.setText(4, row, r.points ? shownPoints(tenths(r.points), digitsOption) : QString());
        grid.setText(5, row, r.tie ? QString::number(*r.tie) : QString());
        grid.setText(6, row, QString::number(r.placings));
        grid.setText(7, row, shownPoints(tenths(r.relay), digitsOption));
        // counts[0] holds the first places and goes to column 8, counts[9] to column 17.
        for (int k = 0; k < 10; ++k) grid.setText(8 + k, row, QString::number(r.counts[size_t(k)]));
    }
    // The captions are written again with each fill, so the header follows the counting code in
    // use now rather than the one at setup.
    grid.setText(2, 0, captions.code);
    grid.setText(3, 0, captions.name);
    grid.setReDraw(true);
}
