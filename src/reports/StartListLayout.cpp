/*
 * Works out the pages of a start list as plain data and draws nothing. planStartList takes the
 * events in order, stacks their heats in blocks and opens a page whenever the current one has its
 * full number of heats. Alternates of an individual event follow its last heat, while those of a
 * relay get pages of their own.
 */
#include "reports/StartListLayout.h"

#include <algorithm>

namespace startlist {

Round roundOf(const QString& roundText) {
    QString t = roundText;
    while (t.endsWith(QLatin1Char(' ')) || t.endsWith(QChar(0x3000))) t.chop(1);
    if (t == QStringLiteral("予選")) return Round::Heats;
    if (t == QStringLiteral("タイム決勝")) return Round::TimedFinal;
    if (t == QStringLiteral("準決勝")) return Round::SemiFinal;
    if (t == QStringLiteral("スイムオフ")) return Round::SwimOff;
    return Round::Final;
}

bool usesEntryTime(Round r) { return r == Round::Heats || r == Round::TimedFinal; }

bool hasHeatLabel(Round r) { return usesEntryTime(r) || r == Round::SemiFinal; }

int heatsPerPage(Round r, int lanes) {
    // A heat takes its lanes plus two rows of 4 mm. With 8 lanes 60 / 10 gives 6 heats of 40 mm,
    // which fill the 240 mm body. The lower limit of 1 matters because planStartList divides by
    // this number.
    if (usesEntryTime(r)) return std::max(1, 60 / (std::max(lanes, 0) + 2));
    if (r == Round::SemiFinal) return 2;
    return 1;
}

double individualLanePitch(Round r) { return hasHeatLabel(r) ? 4.0 : 8.0; }

// This leaves semi-finals and finals.
bool printsIndividualAlternates(Round r) { return !usesEntryTime(r) && r != Round::SwimOff; }

double bodyTop(bool relay) { return relay ? 45.0 : 42.0; }

namespace {

// The alternate swimmers under the last heat: as many as fit above the footer rule,
// the rest on continuation pages of their own.
void placeIndividualAlternates(std::vector<Page>& pages, int event, const EventShape& e, double offset) {
    const double bottom = footerY(false);
    // A final with 8 lanes has its rule at 47 + 0 + 64 + 8 = 119 and its first alternate at 127.
    // With the footer at 287, 20 alternates fit.
    const double rule = bodyRuleY(false) + offset + 8.0 * e.lanes + 8.0;
    int placed = 0;
    double first = rule + kAlternatePitch;
    double ruleY = rule;
    Page* page = &pages.back();
    for (;;) {
        int fit = 0;
        while (placed + fit < e.alternates && first + fit * kAlternatePitch + 4.0 <= bottom) ++fit;
        // The block is added even when nothing fits or there are no alternates, so the rule is
        // still planned.
        page->blocks.push_back({Block::IndividualAlternates, 0, false, offset, placed, fit, ruleY, first});
        placed += fit;
        if (placed >= e.alternates) return;
        pages.push_back(Page{event, {}});
        // Adding a page can move the vector's contents, so the pointer must be taken again.
        page = &pages.back();
        ruleY = 0;
        first = bodyRuleY(false) + 8.0;
    }
}

}  // namespace

std::vector<Page> planStartList(const std::vector<EventShape>& events, qint32 firstHeat, qint32 lastHeat) {
    std::vector<Page> pages;
    for (int ev = 0; ev < static_cast<int>(events.size()); ++ev) {
        const EventShape& e = events[ev];
        const int h = e.relay ? 1 : heatsPerPage(e.round, e.lanes);
        const double blockHeight = (e.lanes + 2) * 4.0;
        // These values make the heat loop run zero times when the range starts after the last
        // heat.
        int first = 1;
        int last = 0;
        if (firstHeat <= e.heatCount) {
            first = firstHeat;
            last = std::min<qint32>(lastHeat, e.heatCount);
        }
        int n = 0;
        double offset = 0;
        for (int heat = first; heat <= last; ++heat) {
            ++n;
            if ((n - 1) % h == 0) pages.push_back(Page{ev, {}});
            offset = ((n - 1) % h) * blockHeight;
            pages.back().blocks.push_back({Block::Heat, heat, heat == last, offset, 0, 0, 0, 0});
        }
        // Without a planned heat, pages.back() would be another event's page or would not exist.
        if (!e.relay && n > 0 && printsIndividualAlternates(e.round))
            placeIndividualAlternates(pages, ev, e, offset);
        if (e.relay && e.anyAlternateRow) {
            int placed = 0;
            // The loop runs at least once, so alternates found only in later heats still give a
            // page, with a count of 0. 23 alternates give pages of 10, 10 and 3.
            do {
                const int count = std::min(kRelayAlternatesPerPage, e.alternates - placed);
                pages.push_back(Page{ev, {{Block::RelayAlternates, 0, false, 0, placed, count, 0,
                                           bodyRuleY(true) + 8.0}}});
                placed += count;
            } while (placed < e.alternates);
        }
    }
    return pages;
}

}  // namespace startlist
