#include "competition/HeatFilling.h"

#include <algorithm>
#include <stdexcept>

namespace {

// One filling of the grid: j counts the entrants placed over all phases.
class Filler {
public:
    Filler(int entrants, int heats, const LaneLayout& layout, const HeatFillingOptions& options)
        : m_n(entrants), m_f(heats), m_c(layout.lanes), m_d(layout.usableCount()), m_layout(layout),
          m_options(options), m_cells(size_t(heats * layout.lanes), -1) {}

    std::vector<int> take() { return std::move(m_cells); }
    int placed() const { return m_j; }

    // Heat-by-heat filling from heat `first` in direction `step`, over `heatsOfFilling`
    // heats holding `entrantsOfFilling` entrants.
    void heatByHeat(int first, int step, int heatsOfFilling, int entrantsOfFilling, bool lanesInTurn) {
        int heat = first;
        int p = 1;
        int k = 1;
        int n = 0;
        while (m_j < m_n) {
            if (heatClosed(p, k, n, heatsOfFilling, entrantsOfFilling)) {
                heat += step;
                ++k;
                p = 1;
                n = 0;
            }
            const int lane = lanesInTurn ? p : centreOutLane(m_c, p);
            if (place(heat, lane)) ++n;
            ++p;
        }
    }

    // Method 2: one entrant per heat from the last heat down, round after round.
    void dealAcrossAll() {
        int heat = m_f;
        int p = 1;
        while (m_j < m_n) {
            if (heat < 1) {
                heat = m_f;
                ++p;
            }
            place(heat, centreOutLane(m_c, p));
            --heat;
        }
    }

    // The circle phase of methods 3 and 6 over three heats starting at `first`.
    void circle(int first, int step, int minimum) {
        int heat = first;
        int p = 1;
        while (m_n - m_j > minimum && m_j < 3 * m_d) {
            if (heat == first + 3 * step) {
                heat = first;
                ++p;
            }
            place(heat, centreOutLane(m_c, p));
            heat += step;
        }
    }

private:
    bool heatClosed(int p, int k, int n, int heatsOfFilling, int entrantsOfFilling) const {
        if (p > m_c) return true;
        if (m_options.bAve) {
            const int quota = entrantsOfFilling / heatsOfFilling + (k <= entrantsOfFilling % heatsOfFilling ? 1 : 0);
            return n >= quota;
        }
        if (m_d >= m_options.minimum) {
            const int left = m_n - m_j;
            return left > m_d - n && left <= m_options.minimum;
        }
        return false;
    }

    bool place(int heat, int lane) {
        if (heat < 1 || heat > m_f || lane < 1 || lane > m_c)
            throw std::logic_error("seeding placed an entrant outside the heats of the event");
        if (!m_layout.isUsable(lane)) return false;
        m_cells[size_t((heat - 1) * m_c + lane - 1)] = m_j++;
        return true;
    }

    int m_n;
    int m_f;
    int m_c;
    int m_d;
    const LaneLayout& m_layout;
    const HeatFillingOptions& m_options;
    std::vector<int> m_cells;
    int m_j = 0;
};

HeatPlan refused(HeatRefusal why, const QString& message) {
    HeatPlan plan;
    plan.refusal = why;
    plan.message = message;
    return plan;
}

}  // namespace

int heatCount(int entrants, int usableLanes) { return (entrants + usableLanes - 1) / usableLanes; }

HeatPlan planHeats(int entrants, const LaneLayout& layout, const HeatFillingOptions& options) {
    if (entrants <= 0) return refused(HeatRefusal::NoEntrants, QStringLiteral("班組を行うエントリーがありません。"));
    const int d = layout.usableCount();
    if (d == 0) return refused(HeatRefusal::NoUsableLane, QStringLiteral("割り当てる水路がありません。"));
    const int f = heatCount(entrants, d);
    if (f > kMaxHeats)
        return refused(HeatRefusal::TooManyHeats,
                       QStringLiteral("１種目の組数が１００組以上になりました。\r\n%1組　　ｴﾝﾄﾘｰ数：%2\r\n班組が行えません。")
                           .arg(f)
                           .arg(entrants));
    const bool mixed = options.iHan == 3 || options.iHan == 6;
    if (mixed && entrants < 3 * d + 1)
        return refused(HeatRefusal::TooFewForMixed,
                       QStringLiteral("この班組パターンでは%1人以上のエントリー者が必要です。").arg(3 * d + 1));

    // Methods 3 and 6 with a minimum above the usable lanes take the usable lanes as
    // their minimum, in both phases: otherwise the circle phase could leave more
    // entrants than the heats after it hold, and the heat filled last would be left
    // with fewer than a heat's lanes.
    HeatFillingOptions used = options;
    if (mixed) used.minimum = std::min(options.minimum, d);
    Filler filler(entrants, f, layout, used);
    switch (options.iHan) {
    case 2:
        filler.dealAcrossAll();
        break;
    case 3:
        filler.circle(f, -1, used.minimum);
        filler.heatByHeat(f - 3, -1, f - 3, entrants - filler.placed(), false);
        break;
    case 6:
        filler.circle(1, +1, used.minimum);
        filler.heatByHeat(4, +1, f - 3, entrants - filler.placed(), false);
        break;
    case 4:
        filler.heatByHeat(1, +1, f, entrants, false);
        break;
    case 5:
        if (options.iHan3 == 1)
            filler.heatByHeat(1, +1, f, entrants, options.iHan2 == 2);
        else
            filler.heatByHeat(f, -1, f, entrants, options.iHan2 == 2);
        break;
    default:  // 1, and a method the screen does not offer
        filler.heatByHeat(f, -1, f, entrants, false);
        break;
    }

    HeatPlan plan;
    plan.heats = f;
    plan.lanes = layout.lanes;
    plan.entrants = entrants;
    plan.cells = filler.take();
    return plan;
}
