#pragma once
// What the swimmer lists read of the swimmer list screen: its swimmer grid (in the
// screen's column layout) and its last search, which heads the lists.
#include "report/ListGridSource.h"

class SwimmerListSource : public ListGridSource {
public:
    // The last search: the sex filter (0 all, 1 men, 2 women; -1 before the first
    // search), the search target (0 to 9; -1 before the first search), the From text
    // ("全て" when nothing was chosen) and the To text (empty for a one-value target).
    virtual int GetSortKey1() const = 0;
    virtual int GetSortKey2() const = 0;
    virtual QString GetSortKey3() const = 0;
    virtual QString GetSortKey4() const = 0;
};
