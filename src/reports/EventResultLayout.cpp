/*
 * Fills pages in a single walk over events and rows, with a running line count and y that restart
 * on each new page.
 */
#include "reports/EventResultLayout.h"

namespace eventresult {

std::vector<PlannedPage> planPages(const std::vector<PlannedEvent>& events) {
    constexpr double kTolerance = 1e-6;
    std::vector<PlannedPage> pages;
    for (size_t ev = 0; ev < events.size(); ++ev) {
        const PageRules& r = events[ev].rules;
        pages.push_back({ev, {}});
        int line = 1;
        double y = r.firstRowY;
        for (size_t i = 0; i < events[ev].rows.size(); ++i) {
            const RowMeasure& m = events[ev].rows[i];
            const bool full = line + m.units - 1 > r.lastLine || y + m.height > r.bottom + kTolerance;
            // A row too big for an empty page is placed anyway, so no blank page precedes it.
            if (full && !pages.back().rows.empty()) {
                pages.push_back({ev, {}});
                line = 1;
                y = r.firstRowY;
            }
            // Taken only after the push_back above, which may move the pages.
            PlannedPage& page = pages.back();
            page.rows.push_back({i, y, m.height, false});
            line += m.units;
            y += m.height;
            if (page.rows.size() % 5 == 0) {
                page.rows.back().ruleAfter = true;
                y += 1;
            }
        }
    }
    return pages;
}

}  // namespace eventresult
