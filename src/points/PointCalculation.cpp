/*
 * Turns the results of one event into point rows per counting unit. run filters the results, picks
 * the sex text and splits them by class when asked; rankPass then sorts each group by time,
 * gathers unit codes under places 1 to 20 and credits them with the share from placeShare. Points
 * are whole tenths throughout, so no binary fraction enters the sums. An outcome that carries a
 * refusal carries no rows.
 */
#include "points/PointCalculation.h"

#include <QHash>

#include <algorithm>
#include <tuple>

#include "common/TimeText.h"
#include "points/PointValue.h"

namespace {

const QString kStopLine = QStringLiteral("\r\nこの競技のポイント計算は中止します。");

QString overflowRefusal(const QString& unit) {
    return QStringLiteral("計算対象ｺｰﾄﾞが桁数を超えています。（") + unit + QStringLiteral("）") + kStopLine;
}

QString tooManyPointsRefusal(const QString& unit) {
    return QStringLiteral("ポイントが9999.9を超えます。（") + unit.trimmed() + QStringLiteral("）") + kStopLine;
}

}  // namespace

PointCalculation::PointCalculation(PointEventRules rules, UnitOf unitOf)
    : m_rules(rules), m_unitOf(std::move(unitOf)) {}

std::optional<qint32> PointCalculation::timeKey(const QString& goal) { return resultTimeKey(goal); }

// rankPass dereferences timeKey without a check of its own, so rows must pass the time test here
// before they are ranked.
bool PointCalculation::counted(const PointResultRow& row, bool relay) {
    if (row.status != 0) return false;
    if (!timeKey(row.goal)) return false;
    if (row.lane > 10) return false;
    if (row.number < 1) return false;
    if (relay && row.excluded) return false;
    return true;
}

// Works in tenths. With 7.0 for place 2 and 6.5 for place 3, two results tied at place 2 share
// 135: the floor rule gives 135 / 2 = 67, rounding gives (270 + 2) / 4 = 68. Places past 20 add 0
// while n still divides, so two results tied at place 20 split that one value.
qint64 PointCalculation::placeShare(const PointTable& table, qint16 tieRule, int place, int n) {
    const auto pointsAt = [&](int k) { return k >= 1 && k <= kPointPlaces ? table[size_t(k - 1)] : qint64(0); };
    if (n <= 1 || tieRule == kTieSamePoints) return pointsAt(place);
    qint64 sum = 0;
    for (int k = place; k < place + n; ++k) sum += pointsAt(k);
    if (tieRule == kTieSplitFloor) return sum / n;
    return (2 * sum + n) / (2 * n);  // the whole part of sum / n + 0.5
}

int PointCalculation::unscoredMixedEntrants(const std::vector<PointResultRow>& results, bool relay) {
    int n = 0;
    for (const PointResultRow& row : results)
        if (counted(row, relay) && row.sex != 1 && row.sex != 2) ++n;
    return n;
}

PointCalcOutcome PointCalculation::run(const std::vector<PointResultRow>& results, qint16 sexPass) const {
    QString sex = QStringLiteral("0");
    if (sexPass == 1 || sexPass == 2)
        sex = QString::number(sexPass);
    else if (m_rules.eventSex == 1 || m_rules.eventSex == 2)
        sex = QString::number(m_rules.eventSex);

    // Pointers into the caller's vector, valid for the length of this call; the outcome keeps none
    // of them.
    std::vector<const PointResultRow*> rows;
    for (const PointResultRow& row : results)
        if (counted(row, m_rules.relay) && (sexPass == 0 || row.sex == sexPass)) rows.push_back(&row);

    if (!m_rules.classMixing) return rankPass(rows, m_rules.eventClass, sex);

    PointCalcOutcome all;
    // Class 1 is ranked even when maxClass is 0. A row whose class lies outside 1 to lastClass
    // enters no ranking.
    const int lastClass = std::max<int>(1, m_rules.maxClass);
    for (int c = 1; c <= lastClass; ++c) {
        std::vector<const PointResultRow*> ofClass;
        for (const PointResultRow* row : rows)
            if (row->classNo == c) ofClass.push_back(row);
        PointCalcOutcome pass = rankPass(ofClass, qint16(c), sex);
        // One refused class refuses the whole event: the rows gathered from earlier classes are
        // dropped.
        if (!pass.refusal.isEmpty()) return pass;
        all.rows.insert(all.rows.end(), pass.rows.begin(), pass.rows.end());
    }
    return all;
}

PointCalcOutcome PointCalculation::rankPass(const std::vector<const PointResultRow*>& counted, qint16 classNo,
                                            const QString& sex) const {
    PointCalcOutcome out;
    struct Ranked {
        const PointResultRow* row;
        qint32 time;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(counted.size());
    for (const PointResultRow* row : counted) ranked.push_back({row, *timeKey(row->goal)});
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.row->display, a.row->status, a.time, a.row->heat, a.row->lane) <
               std::tie(b.row->display, b.row->status, b.time, b.row->heat, b.row->lane);
    });

    // The unit codes at each place, in reading order.
    std::array<std::vector<QString>, kPointPlaces> places;
    int place = 0;
    int seen = 0;
    std::optional<qint32> previous;
    for (const Ranked& r : ranked) {
        ++seen;
        // An empty previous differs from any time, so the first result gets place 1. Since seen
        // keeps counting through a tie, times 100, 100, 105 give places 1, 1, 3.
        if (previous != r.time) {
            place = seen;
            previous = r.time;
        }
        // Results past place 20 never reach m_unitOf, so an overlong code there cannot refuse the
        // event.
        if (place > kPointPlaces) break;
        const UnitCode unit = m_unitOf(*r.row);
        if (!unit.overflow.isEmpty()) {
            out.refusal = overflowRefusal(unit.overflow);
            return out;
        }
        places[size_t(place - 1)].push_back(unit.code);
    }

    QHash<QString, size_t> rowOf;
    const int placing = m_rules.relay && m_rules.p4Relay ? 4 : 1;
    for (int k = 1; k <= kPointPlaces; ++k) {
        const std::vector<QString>& units = places[size_t(k - 1)];
        const int n = int(units.size());
        if (n == 0) continue;
        const qint64 share = placeShare(m_rules.table, m_rules.tieRule, k, n);
        // A place worth 0 leaves no trace: no row, no placings, no counts.
        if (share == 0) continue;
        for (const QString& unit : units) {
            // The blank code holds its place but belongs to no unit.
            if (unit.trimmed().isEmpty()) continue;
            auto it = rowOf.constFind(unit);
            if (it == rowOf.constEnd()) {
                PointUnitRow fresh;
                fresh.unit = unit;
                fresh.classNo = classNo;
                fresh.sex = sex;
                // The size before push_back is the index the new row will get. An index survives a
                // reallocation of out.rows, a pointer would not.
                it = rowOf.insert(unit, out.rows.size());
                out.rows.push_back(fresh);
            }
            PointUnitRow& row = out.rows[*it];
            row.points += share;
            if (m_rules.relay) row.relayPoints += share;
            row.placings += placing;
            if (k <= 10) row.counts[size_t(k - 1)] += placing;
        }
    }
    for (const PointUnitRow& row : out.rows) {
        if (!pointsFit(row.points)) {
            out.refusal = tooManyPointsRefusal(row.unit);
            out.rows.clear();
            return out;
        }
    }
    return out;
}
