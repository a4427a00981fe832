/*
 * Plans the next round from a list of finishers: who swims in which heat and lane, who follows as
 * alternate, which equal times are marked and which ties need a riri-off. The rows must come in
 * finishing order, since both planners walk them once from the front and compare neighbours only.
 * A seat holds a row index, or -1 when empty, and is addressed by heat and lane less one.
 * planFinal fills one heat after the other while TieTracker watches for ties split by a cut;
 * planSemiFinal deals qualifiers out alternately and looks for such a tie at the end.
 */
#include "competition/NextRoundPlan.h"

#include "common/TimeText.h"

namespace {

// The usable lanes of a heat in centre-out order.
std::vector<int> usableLaneOrder(const LaneLayout& layout) {
    // With 8 lanes of which 1 and 8 are closed, the order is 4, 5, 3, 6, 2, 7.
    std::vector<int> order;
    for (int p = 1; p <= layout.lanes; ++p) {
        const int lane = centreOutLane(layout.lanes, p);
        if (layout.isUsable(lane)) order.push_back(lane);
    }
    return order;
}

NextRoundPlan emptyPlan(const std::vector<FinisherRow>& rows, const LaneLayout& layout, int heats) {
    NextRoundPlan plan;
    plan.heats = heats;
    plan.lanes = layout.lanes;
    plan.seat.assign(size_t(heats), std::vector<int>(size_t(layout.lanes), -1));
    plan.marks.assign(rows.size(), QString());
    return plan;
}

int activeCount(const std::vector<FinisherRow>& rows) {
    int n = 0;
    for (const FinisherRow& r : rows) n += r.qualifies() ? 1 : 0;
    return n;
}

QString markOf(QChar letter) { return QStringLiteral("*") + letter; }

// The equal-time marks of a final: runs of equal listed times among the active rows
// with a time; a ticked row inside a run does not break it.
void markFinalTies(const std::vector<FinisherRow>& rows, std::vector<QString>& marks) {
    int previous = -1;
    bool previousEqual = false;
    QChar letter = u'a';
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[size_t(i)].absent || rows[size_t(i)].time.trimmed().isEmpty()) continue;
        if (previous >= 0) {
            // Times are compared as text, so equal times must be written in the same form to be
            // marked.
            if (rows[size_t(i)].time == rows[size_t(previous)].time) {
                marks[size_t(previous)] = markOf(letter);
                marks[size_t(i)] = markOf(letter);
                previousEqual = true;
            } else {
                // The letter moves on only after a run has ended: times 60, 60, 61, 62, 62 are
                // marked *a, *a, nothing, *b, *b.
                if (previousEqual) letter = QChar(letter.unicode() + 1);
                previousEqual = false;
            }
        }
        previous = i;
    }
}

// Follows the groups of equal marks among the taken finishers of a final and finds
// the group that needs a riri-off. state: 0 nothing, 1 the current group needs one,
// 2 or more the size of a finished group that needs one.
class TieTracker {
public:
    explicit TieTracker(const std::vector<QString>& marks) : m_marks(marks) {}

    // Rows must be passed in list order. A row joins the current group when it carries the same
    // mark as the row before it; an unmarked row starts a new group. A qualifier that joins from a
    // different heat than the row before it shows a tie split between the two finals, which sets
    // state 1.
    void take(int index, int heat, bool qualifier) {
        const QString& mark = m_marks[size_t(index)];
        const bool joins = !m_current.empty() && !mark.isEmpty() && mark == m_marks[size_t(m_current.back())];
        if (!joins) {
            // The group that needed a riri-off ends here: its members are kept and state becomes
            // their number, at least 2, so 1 goes on meaning that the group is still open.
            if (!m_current.empty() && state == 1) {
                state = int(m_current.size());
                m_finished = m_current;
            }
            m_current.clear();
        } else if (qualifier && heat != m_lastHeat) {
            state = 1;
        }
        m_current.push_back(index);
        m_lastHeat = heat;
    }
    int lastMarkOwner() const { return m_current.empty() ? -1 : m_current.back(); }
    std::vector<int> group() const { return state == 1 ? m_current : m_finished; }

    int state = 0;

private:
    // A reference, so the marks must outlive the tracker and be complete before the first take.
    const std::vector<QString>& m_marks;
    std::vector<int> m_current;
    std::vector<int> m_finished;
    int m_lastHeat = 0;
};

RiriOffGroup groupOf(const std::vector<FinisherRow>& rows, std::vector<int> members) {
    RiriOffGroup g;
    if (!members.empty()) g.tieTime = rows[size_t(members.front())].time;
    g.members = std::move(members);
    return g;
}

}  // namespace

// The number before the colon: "3:" and a name give 3, and a text without a number gives 0.
qint16 FinisherRow::classNo() const {
    return qint16(classText.section(u':', 0, 0).trimmed().toInt());
}

// funTimeCheck may rewrite the text it is given, so it gets a copy. A blank time does not qualify.
bool FinisherRow::qualifies() const {
    QString t = time.trimmed();
    return !absent && funTimeCheck(t) == kTimeValid;
}

NextRoundPlan planFinal(const std::vector<FinisherRow>& rows, const LaneLayout& layout, const FinalRounds& rounds) {
    const int d = layout.usableCount();
    const int n = activeCount(rows);
    const bool withB = !rounds.bFinal.isEmpty();
    // Two heats need both a named B final and more qualifying finishers than one heat holds. With
    // 8 usable lanes and 20 finishers, that gives 2 heats and 16 qualifiers.
    const int heats = (d > 0 && n > d && withB) ? 2 : 1;
    NextRoundPlan plan = emptyPlan(rows, layout, heats);
    if (d == 0) {
        plan.noUsableLane = true;
        return plan;
    }
    const int q = std::min(n, heats * d);
    const int quota = (rounds.target == QStringLiteral("決勝") && rounds.bFinal == QStringLiteral("Ｂ決勝")) ? 3 : 2;
    markFinalTies(rows, plan.marks);
    TieTracker ties(plan.marks);

    // Qualifiers: the fastest fill the last heat (the target) centre-out, the next ones
    // heat 1 (the B final); a closed lane's position is passed over.
    int placed = 0;
    int next = 0;
    int position = 1;
    int heat = heats;
    for (; next < int(rows.size()) && placed < q; ++next) {
        if (!rows[size_t(next)].qualifies()) continue;
        int lane = 0;
        for (;;) {
            // Past the last position the seating moves to the heat before, starting again at its
            // centre: with 8 usable lanes, the ninth qualifier gets lane 4 of heat 1. As q is at
            // most heats * d, a usable lane remains for each qualifier and heat does not drop
            // below 1.
            if (position > layout.lanes) {
                position = 1;
                --heat;
            }
            lane = centreOutLane(layout.lanes, position++);
            if (layout.isUsable(lane)) break;
        }
        plan.seat[size_t(heat - 1)][size_t(lane - 1)] = next;
        ties.take(next, heat, true);
        ++placed;
    }
    if (ties.state >= 1) plan.ririOffs.push_back(groupOf(rows, ties.group()));

    // Alternates: normally the quota; a run of equal marks that reaches the last place
    // runs on.
    ties.state = 0;
    // Read before the alternates are taken, since each take moves it on. It is the last finisher
    // seated, marked or not, or -1 when nobody was.
    const int lastQualifier = ties.lastMarkOwner();
    for (; next < int(rows.size()); ++next) {
        const FinisherRow& row = rows[size_t(next)];
        const bool unmarked = plan.marks[size_t(next)].isEmpty();
        // Only an unmarked row can end the loop early. With a quota of 2, three rows marked *b are
        // all taken, and the unmarked row after them stops here.
        if (unmarked && int(plan.alternates.size()) > quota) break;
        if (!row.qualifies()) continue;
        // The first alternate bears the last qualifier's mark, so the cut splits a tie. The
        // tracker still holds the qualifiers of that run, and the take below adds the alternate,
        // so the riri-off group covers both sides.
        if (plan.alternates.empty() && lastQualifier >= 0 && !unmarked &&
            plan.marks[size_t(next)] == plan.marks[size_t(lastQualifier)])
            ties.state = 1;
        plan.alternates.push_back(next);
        ties.take(next, 0, false);
        if (unmarked && int(plan.alternates.size()) >= quota) break;
    }
    if (ties.state >= 1) plan.ririOffs.push_back(groupOf(rows, ties.group()));
    return plan;
}

NextRoundPlan planSemiFinal(const std::vector<FinisherRow>& rows, const LaneLayout& layout) {
    const std::vector<int> order = usableLaneOrder(layout);
    const int d = int(order.size());
    const int k = activeCount(rows);
    const int heats = (d > 0 && k > d) ? 2 : 1;
    NextRoundPlan plan = emptyPlan(rows, layout, heats);
    if (d == 0) {
        plan.noUsableLane = true;
        return plan;
    }
    const int q = std::min(k, heats * d);

    std::vector<int> qualifiers;
    int next = 0;
    for (; next < int(rows.size()) && int(qualifiers.size()) < q; ++next) {
        if (!rows[size_t(next)].qualifies()) continue;
        qualifiers.push_back(next);
        // r is the rank among the qualifiers. With two heats, odd ranks go to heat 2 and even ones
        // to heat 1, each pair sharing a position: ranks 1 and 2 get the first lane of the order,
        // ranks 3 and 4 the second. As q is at most 2 * d, the position stays within the order.
        const int r = int(qualifiers.size());
        const int heat = heats == 2 ? (r % 2 == 1 ? 2 : 1) : 1;
        const int position = heats == 2 ? (r + 1) / 2 : r;
        plan.seat[size_t(heat - 1)][size_t(order[size_t(position - 1)] - 1)] = next;
    }
    // At most three alternates are taken here, even when a tie runs on past the third.
    for (; next < int(rows.size()) && plan.alternates.size() < 3; ++next)
        if (rows[size_t(next)].qualifies()) plan.alternates.push_back(next);

    // Marks: each taken row against the one taken before it.
    std::vector<int> taken = qualifiers;
    // Only taken rows are compared, so a finisher left out gets no mark and gives none to the last
    // alternate.
    taken.insert(taken.end(), plan.alternates.begin(), plan.alternates.end());
    const auto tied = [&](int earlier, int later) {
        const QString& t = rows[size_t(earlier)].time;
        return !t.trimmed().isEmpty() && t == rows[size_t(later)].time;
    };
    QChar letter = u'a';
    int run = 1;
    for (size_t j = 1; j < taken.size(); ++j) {
        if (tied(taken[j - 1], taken[j])) {
            plan.marks[size_t(taken[j - 1])] = markOf(letter);
            plan.marks[size_t(taken[j])] = markOf(letter);
            ++run;
        } else {
            if (run >= 2) letter = QChar(letter.unicode() + 1);
            run = 1;
        }
    }

    // A tie across the cut: the trailing qualifiers of the last qualifier's time and the
    // alternates that continue the run.
    if (!qualifiers.empty() && !plan.alternates.empty() && tied(qualifiers.back(), plan.alternates.front())) {
        std::vector<int> members;
        // Walks back to the start of the tied run. Qualifiers at 60, 61, 61 and alternates at 61,
        // 61, 62 give a group of four, the two qualifiers at 61 first.
        size_t first = qualifiers.size() - 1;
        while (first > 0 && tied(qualifiers[first - 1], qualifiers[first])) --first;
        members.assign(qualifiers.begin() + long(first), qualifiers.end());
        int before = qualifiers.back();
        for (int alternate : plan.alternates) {
            if (!tied(before, alternate)) break;
            members.push_back(alternate);
            before = alternate;
        }
        plan.ririOffs.push_back(groupOf(rows, std::move(members)));
    }
    return plan;
}

// Members are known by their index: laneOf[m] is the lane of member m. Three members on two usable
// lanes give two lanes, and leftOut holds 2.
RiriOffSeats seatRiriOff(int members, const LaneLayout& layout) {
    RiriOffSeats seats;
    const std::vector<int> order = usableLaneOrder(layout);
    for (int m = 0; m < members; ++m) {
        if (m < int(order.size()))
            seats.laneOf.push_back(order[size_t(m)]);
        else
            seats.leftOut.push_back(m);
    }
    return seats;
}
