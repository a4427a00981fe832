/*
 * Places heat blocks on pages by arithmetic on the events' heats, lanes and relay flags, and
 * supplies the measures that turn slots into millimetres. The continuous path hands its events to
 * a ContinuousWalk, which counts the blocks of each individual run first and then places the heats
 * one by one through shared slot, row and column counters. The by-event path needs no such state,
 * because each event starts at the top of a fresh page. The geometry functions return nothing for
 * other heats a page than 8, 10 or 12, so a caller settles that number first.
 */
#include "reports/ProgrammeLayout.h"

#include <algorithm>

namespace programme {

// ---- Continuous layout ----

std::optional<ContinuousGeometry> continuousGeometry(int heatsPerPage, bool newRecordLines, int meetLaneCount) {
    ContinuousGeometry g;
    g.heatsPerPage = heatsPerPage;
    g.rowsPerPage = heatsPerPage / 2;
    g.titleBand = newRecordLines ? 13 : 10;
    g.laneCount = meetLaneCount;
    const int n = meetLaneCount;
    const int t = g.titleBand;
    switch (heatsPerPage) {
    case 8:
        g.topMargin = 8;
        g.blockHeight = t + 20 + 4 * n + (9 - n);
        g.lanePitch = 4.5;
        break;
    case 10:
        g.topMargin = 3;
        // The last term offsets the taller title band: with 8 lanes the block is 10 + 13 + 32 - 3
        // = 52 mm without new-record lines and 13 + 13 + 32 - 6 = 52 mm with them. The 12-heat
        // case balances in the same way; the 8-heat block does grow by 3 mm.
        g.blockHeight = t + 13 + 4 * n + (newRecordLines ? 2 - n : 5 - n);
        g.lanePitch = 4.0;
        break;
    case 12:
        g.topMargin = 3;
        g.blockHeight = t + 9 + 4 * n + (newRecordLines ? 2 - n : 5 - n);
        g.lanePitch = newRecordLines ? 3.8 : 4.0;
        break;
    default:
        return std::nullopt;
    }
    return g;
}

// Six rows of 8 lanes take 3 + 6 x 48 = 291 mm; with 9 lanes they would take 3 + 6 x 51 = 309 mm.
bool refusesTwelveHeats(int heatsPerPage, int meetLaneCount) { return heatsPerPage == 12 && meetLaneCount >= 9; }

namespace {

// The first heat an event prints: the start heat for the first event, else heat 1.
int firstHeatOf(size_t event, int startHeat) { return event == 0 && startHeat != 0 ? startHeat : 1; }

// The blocks an event places: its heats from its first heat on.
int blocksOf(const ContinuousEvent& e, size_t index, int startHeat) {
    // A start heat past the last heat gives no blocks: 3 heats from heat 5 would be -1, raised to
    // 0.
    return std::max(0, e.heats - firstHeatOf(index, startHeat) + 1);
}

// The working state of the continuous layout: the page, the slots used on it, the next
// free row of each column and where the current individual run stands.
class ContinuousWalk {
public:
    ContinuousWalk(const std::vector<ContinuousEvent>& events, int heatsPerPage, int startHeat)
        : m_events(events), m_k(heatsPerPage), m_start(startHeat) {
        // The run counts: the blocks of each individual run; a relay event opens the next run.
        m_runCounts.push_back(0);
        // Must open runs exactly where run() advances m_run, at every relay event with or without
        // blocks, or splitColumns would read another run's count.
        for (size_t e = 0; e < events.size(); ++e) {
            if (events[e].relay)
                m_runCounts.push_back(0);
            else
                m_runCounts.back() += blocksOf(events[e], e, startHeat);
        }
    }

    ContinuousLayout run() {
        for (size_t e = 0; e < m_events.size(); ++e) {
            const ContinuousEvent& event = m_events[e];
            if (event.relay) {
                ++m_run;
                m_i = 1;
            }
            const int first = firstHeatOf(e, m_start);
            // Only a relay needs closing here; an individual event without blocks adds nothing to
            // its run and leaves the counters alone.
            if (event.relay && first > event.heats) {
                closeRow();
                continue;
            }
            for (int h = first; h <= event.heats; ++h) place(static_cast<int>(e), h, event.relay);
        }
        m_layout.pageCount = m_page;
        // Moves the result out, so a walk can run only once.
        return std::move(m_layout);
    }

private:
    // m_s is the next slot, from 1 to m_k + 1. A relay also needs a new page at slot m_k, where
    // half a row is left. The tests are for equality, so they rely on an even m_k and on relays
    // rounding m_s up to an odd slot; it then never jumps past m_k + 1.
    void newPageIfNeeded(bool relay) {
        if (m_s != 1 && m_s != m_k + 1 && !(relay && m_s == m_k)) return;
        m_i = 1;
        ++m_page;
        m_s = 1;
        m_nextRow[0] = m_nextRow[1] = 0;
        m_titleNeeded = true;
    }

    // At the first block of an individual run on a page: how many of the run's blocks on
    // this page go into the left column.
    void splitColumns() {
        // The count is lowered by what this page takes, so the next page splits only the rest.
        // With 8 slots and a run of 13, the first page splits 4 and 4 and leaves 5; the second
        // puts (5 + 1) / 2 = 3 left and 2 right.
        int& count = m_runCounts[static_cast<size_t>(m_run)];
        const int rem = m_k - m_s + 1;
        if (count < rem) {
            m_split = (count + 1) / 2;
        } else {
            m_split = rem / 2;
            count -= rem;
        }
    }

    // The page check comes first because it resets m_i and m_s, from which splitColumns works out
    // the split for the new page.
    void place(int event, int heat, bool relay) {
        newPageIfNeeded(relay);
        if (!relay && m_i == 1) splitColumns();
        ContinuousBlock b;
        b.event = event;
        b.heat = heat;
        b.page = m_page;
        if (relay) {
            b.column = 0;
            // The left column is never shorter than the right one, so its next row is free on both
            // sides.
            b.row = m_nextRow[0];
            m_nextRow[0] = m_nextRow[1] = b.row + 1;
            m_s += 2;
            // After an odd block, the slot beside it is given up: five blocks leave m_s at 6, the
            // relay moves it to 8 and then to 9, a full page of 8.
            if (m_s % 2 == 0) ++m_s;
        } else {
            b.column = m_i <= m_split ? 0 : 1;
            b.row = m_nextRow[b.column]++;
            ++m_s;
            ++m_i;
        }
        b.title = heat == 1 || m_titleNeeded;
        m_titleNeeded = false;
        m_layout.blocks.push_back(b);
    }

    // A relay event without a block ends the row as a relay block would: the slot beside
    // an odd block stays empty and both columns go on below it.
    void closeRow() {
        // Before the first page there is no row to close, and moving m_s off 1 would keep the
        // first page from opening.
        if (m_page == 0) return;
        m_nextRow[1] = m_nextRow[0] = std::max(m_nextRow[0], m_nextRow[1]);
        if (m_s % 2 == 0) ++m_s;
    }

    const std::vector<ContinuousEvent>& m_events;
    const int m_k;
    const int m_start;
    std::vector<int> m_runCounts;
    ContinuousLayout m_layout;
    int m_page = 0;
    int m_s = 1;
    int m_nextRow[2] = {0, 0};
    int m_run = 0;
    int m_i = 1;
    int m_split = 0;
    bool m_titleNeeded = false;
};

}  // namespace

ContinuousLayout layoutContinuous(const std::vector<ContinuousEvent>& events, int heatsPerPage, int startHeat) {
    // Odd numbers are refused because two blocks share a row.
    if (heatsPerPage < 2 || heatsPerPage % 2 != 0) return {};
    return ContinuousWalk(events, heatsPerPage, startHeat).run();
}

int countContinuousPages(const std::vector<ContinuousEvent>& events, int heatsPerPage, int startHeat) {
    if (heatsPerPage < 2) return 0;
    int n = 0;
    for (size_t e = 0; e < events.size(); ++e) {
        const int blocks = blocksOf(events[e], e, startHeat);
        // Rounding to a whole row happens even for a relay without blocks, as in closeRow. Three
        // individual heats and a relay of two heats give 4 + 4 = 8 slots.
        if (events[e].relay)
            n = 2 * ((n + 1) / 2) + 2 * blocks;
        else
            n += blocks;
    }
    return (n + heatsPerPage - 1) / heatsPerPage;
}

// ---- By-event layout ----

std::optional<ByEventGeometry> byEventGeometry(int heatsPerPage) {
    ByEventGeometry g;
    g.heatsPerPage = heatsPerPage;
    switch (heatsPerPage) {
    case 8:
        g.lanePitch = 5.0;
        g.blockGap = 8;
        g.columnTop = 19;
        break;
    case 10:
        g.lanePitch = 4.2;
        g.blockGap = 6;
        g.columnTop = 19;
        break;
    case 12:
        g.lanePitch = 3.6;
        g.blockGap = 4;
        g.columnTop = 23;
        break;
    default:
        return std::nullopt;
    }
    return g;
}

int byEventHeatsPerPage(const ByEventEvent& event, int heatsPerPage) {
    return event.relay || event.fullWidth ? heatsPerPage / 2 : heatsPerPage;
}

std::vector<ByEventPage> layoutByEvent(const std::vector<ByEventEvent>& events, const ByEventGeometry& g) {
    std::vector<ByEventPage> pages;
    for (size_t e = 0; e < events.size(); ++e) {
        const ByEventEvent& event = events[e];
        const int perPage = byEventHeatsPerPage(event, g.heatsPerPage);
        // Without this guard a share of 0 would keep the heat loop from advancing.
        if (perPage < 1) continue;
        const double blockHeight = g.blockGap + ByEventGeometry::kCaptionHeight + event.lanes * g.lanePitch;
        for (int first = 1; first <= event.heats; first += perPage) {
            ByEventPage page;
            page.event = static_cast<int>(e);
            // The last page takes the remainder: 11 heats at 8 a page leave heats 9 to 11, so m is
            // 3, with two blocks left and one right.
            const int m = std::min(first + perPage - 1, event.heats) - first + 1;
            const int leftShare = event.relay || event.fullWidth ? m : (m + 1) / 2;
            for (int i = 0; i < m; ++i) {
                ByEventBlock b;
                b.event = static_cast<int>(e);
                b.heat = first + i;
                b.page = static_cast<int>(pages.size()) + 1;
                const bool left = i < leftShare;
                const int inColumn = left ? i : i - leftShare;
                b.x0 = left ? ByEventGeometry::kLeftX : ByEventGeometry::kRightX;
                // The gap lies above the caption line, for the top block too. With 8 lanes at 5 mm
                // a block is 8 + 5 + 40 = 53 mm, so the captions stand at 27 and 80 mm.
                b.yc = g.columnTop + inColumn * blockHeight + g.blockGap;
                page.blocks.push_back(b);
            }
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

}  // namespace programme
