#pragma once
// The pages of the results by event: which rows stand on which page and where. The
// counting pass and the drawing pass both take their pages from here, so the count
// always equals the pages drawn.
//
// Every event starts a new page (an event without rows still takes one). A row goes
// on the current page unless its line units would pass the page's last line or its
// height would pass the page's bottom; a rule is drawn under every fifth row of a
// page and takes 1 mm.
#include <QtGlobal>

#include <vector>

namespace eventresult {

// What one row takes: line units against the page's capacity and millimetres.
struct RowMeasure {
    int units = 1;
    double height = 4;
};

// The page rules of one event.
struct PageRules {
    int lastLine = 50;       // the last line unit of a page (line units count from 1)
    double firstRowY = 47;   // y of the first row of a page
    double bottom = 287;     // no row reaches below this y (the footer)
};

struct PlacedRow {
    size_t index = 0;        // the row's index among its event's rows
    double y = 0;            // its top
    double height = 0;       // what it takes (without the rule)
    bool ruleAfter = false;  // the fifth, tenth ... row of its page
};

struct PlannedPage {
    size_t event = 0;
    std::vector<PlacedRow> rows;
};

struct PlannedEvent {
    PageRules rules;
    std::vector<RowMeasure> rows;
};

std::vector<PlannedPage> planPages(const std::vector<PlannedEvent>& events);

}  // namespace eventresult
