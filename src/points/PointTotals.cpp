/*
 * Rebuilds the totals of one key from its per-event rows. subCalcTotalPoint remembers the tie
 * orders, deletes the old totals, reads and sorts the event rows, lets sumPointTotals add them up
 * and inserts the result, all in one transaction. Unit codes pass through unitCodeText on both
 * reads, so that codes compare equal when grouping and when a tie order is looked up again.
 * sumPointTotals itself touches no database and relies on its input being grouped by unit.
 */
#include "points/PointTotals.h"

#include <QHash>

#include <algorithm>

#include "common/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "points/PointMessages.h"
#include "points/PointValue.h"
#include "points/UnitCode.h"

namespace {

// Bounds the class index of the sums. A row with a higher class still counts in class 0, but gets
// no total of its own class.
constexpr int kMaxClass = 100;

QString tieKey(const QString& unit, qint16 slot, qint16 classNo) {
    return unit + QLatin1Char('|') + QString::number(slot) + QLatin1Char('|') + QString::number(classNo);
}

struct Sums {
    qint64 points = 0, relay = 0;
    qint32 placings = 0;
    std::array<qint32, 10> counts{};
};

}  // namespace

// Option 1 gives the combined slot alone, 2 the row's own sex alone, 3 both: sex 1 under option 3
// adds to slots 1 and 3. Under option 2 a row of neither sex adds to nothing, and an unknown
// option yields no totals at all.
std::vector<qint16> pointSexSlots(qint16 sexOption, qint16 sex) {
    switch (sexOption) {
    case 1: return {3};
    case 2:
        if (sex == 1 || sex == 2) return {sex};
        return {};
    case 3:
        if (sex == 1 || sex == 2) return {sex, 3};
        return {3};
    default: return {};
    }
}

std::vector<PointTotalRow> sumPointTotals(const std::vector<PointEventRow>& rows, qint16 sexOption) {
    std::vector<PointTotalRow> out;
    // sums[slot][class] of the unit being read.
    std::array<std::array<Sums, kMaxClass + 1>, 4> sums{};
    QString current;
    bool any = false;
    const auto flush = [&] {
        for (qint16 s = 1; s <= 3; ++s) {
            for (qint16 c = 0; c <= kMaxClass; ++c) {
                const Sums& t = sums[size_t(s)][size_t(c)];
                // Judged on points alone: a sum of 0 points gives no row even if it has placings.
                if (t.points == 0) continue;
                out.push_back({current, s, c, t.points, t.relay, t.placings, t.counts});
            }
        }
        // Cleared for the next unit, which would otherwise start with this unit's sums.
        sums = {};
    };
    for (const PointEventRow& row : rows) {
        // The flag any is needed because current starts empty and the first unit code may be empty
        // too. A unit that came back after another one would be flushed twice and give duplicate
        // totals, hence the need for grouped rows.
        if (!any || row.unit != current) {
            if (any) flush();
            current = row.unit;
            any = true;
        }
        bool numeric = false;
        const int sexValue = row.sex.trimmed().toInt(&numeric);
        // A sex text that is not a number is treated as 3, which adds to the combined slot only.
        const qint16 sex = numeric ? qint16(sexValue) : qint16(3);
        const qint64 points = pointTenths(row.points);
        const qint64 relay = pointTenths(row.relayPoints);
        // A row of 12.5 points, sex 1 and class 3 under option 3 adds 125 to four sums: slots 1
        // and 3, each in class 0 and class 3.
        std::vector<qint16> classes{0};
        if (row.classNo > 0 && row.classNo <= kMaxClass) classes.push_back(row.classNo);
        for (qint16 slot : pointSexSlots(sexOption, sex)) {
            for (qint16 c : classes) {
                Sums& t = sums[size_t(slot)][size_t(c)];
                t.points += points;
                t.relay += relay;
                t.placings += row.placings;
                for (size_t k = 0; k < 10; ++k) t.counts[k] += row.counts[k];
            }
        }
    }
    // The loop flushes only on a change of unit, so the last unit is still pending here.
    if (any) flush();
    return out;
}

bool subCalcTotalPoint(const QString& key, qint16 sexOption, const QString& title) {
    try {
        Transaction tx(gwsMain);
        // The tie orders set by hand, kept by unit, slot and class.
        QHash<QString, QVariant> tieOrders;
        {
            // Must be read before the DELETE below, which removes the only rows holding these
            // orders.
            Recordset old = gdbMain.OpenRecordset(
                QStringLiteral("SELECT FLDB, FLDC, FLDD, FLDF FROM SWPTOT WHERE FLDA = ?"), {key}, dbOpenSnapshot);
            for (; !old.Eof(); old.MoveNext()) {
                const QVariant order = old.value(QStringLiteral("FLDF"));
                // Null and 0 both mean no order; the insert below falls back to 0 for a key that
                // is not in the hash.
                if (order.isNull() || order.toInt() == 0) continue;
                tieOrders.insert(tieKey(unitCodeText(old.value(QStringLiteral("FLDB")).toString()),
                                        qint16(old.value(QStringLiteral("FLDC")).toInt()),
                                        qint16(old.value(QStringLiteral("FLDD")).toInt())),
                                 order);
            }
        }
        gdbMain.Execute(QStringLiteral("DELETE FROM SWPTOT WHERE FLDA = ?"), {key});

        std::vector<PointEventRow> rows;
        {
            // The columns by their place: unit, sex, class, points, relay points, placings,
            // then the counts of places 1 to 10.
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT FLDC, FLDSex, FLDD, FLDE, FLDRelay, FLDNyu, FLDNo01, FLDNo02, FLDNo03, FLDNo04,"
                               " FLDNo05, FLDNo06, FLDNo07, FLDNo08, FLDNo09, FLDNo10 FROM SWRSTN WHERE FLDB = ?"
                               " ORDER BY FLDC"),
                {key}, dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                const QVariantList v = rs.rowValues();
                PointEventRow row;
                row.unit = unitCodeText(v.at(0).toString());
                row.sex = v.at(1).toString();
                row.classNo = v.at(2).isNull() ? qint16(0) : qint16(v.at(2).toInt());
                row.points = v.at(3);
                row.relayPoints = v.at(4);
                row.placings = v.at(5).toInt();
                for (size_t k = 0; k < 10; ++k) row.counts[k] = v.at(6 + qsizetype(k)).toInt();
                rows.push_back(row);
            }
        }

        // Rows of one unit side by side, however their codes were filled when stored.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const PointEventRow& a, const PointEventRow& b) { return a.unit < b.unit; });
        const std::vector<PointTotalRow> totals = sumPointTotals(rows, sexOption);
        for (const PointTotalRow& t : totals) {
            // Every total is checked before the first insert. Returning here skips the commit, so
            // the old totals deleted above stay in place.
            if (!pointsFit(t.points) || !pointsFit(t.relayPoints)) {
                MsgBox(QStringLiteral("ポイント合計が9999.9を超えます。（") + t.unit.trimmed() +
                           QStringLiteral("）\r\n集計は中止します。"),
                       vbExclamation, title);
                return false;
            }
        }
        const QString insert = QStringLiteral(
            "INSERT INTO SWPTOT (FLDA, FLDB, FLDC, FLDD, FLDE, FLDF, FLDNyu, FLDRelay, FLDNo01, FLDNo02, FLDNo03,"
            " FLDNo04, FLDNo05, FLDNo06, FLDNo07, FLDNo08, FLDNo09, FLDNo10)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const PointTotalRow& t : totals) {
            // Bound by position: these eight values and the ten counts must follow the column
            // order of the insert, eighteen in all.
            QVariantList values{key,
                                t.unit,
                                QString::number(t.slot),
                                t.classNo,
                                funPointText(t.points),
                                tieOrders.value(tieKey(t.unit, t.slot, t.classNo), 0),
                                t.placings,
                                funPointText(t.relayPoints)};
            for (qint32 c : t.counts) values << c;
            gdbMain.Execute(insert, values);
        }
        tx.Commit();
        return true;
    } catch (const DbError& e) {
        showPointDbError(e, QStringLiteral("(対象：ポイント総計データ)"), title);
        return false;
    }
}
