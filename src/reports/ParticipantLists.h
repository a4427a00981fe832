#pragma once
// The lists the participants sheets and files are made of: for each selected event its
// relay-team list and its swimmer list, as the relay print target chooses them, or for
// each entered-event key the list of its kind. A list holds the rows its entry count
// counts, so the count always equals the rows printed or written.
#include <vector>

#include "reports/ParticipantEntrants.h"

namespace participants {

struct ProgrammeEvent;
struct EnteredKeyLists;

// The relay print target of the participants tab (glPrtPara slot 1).
enum RelayTarget : int { kTeamsOnly = 0, kSwimmersOnly = 1, kTeamsAndSwimmers = 2 };

struct EntrantList {
    size_t source = 0;  // the event (or key: individual keys first, then relay keys)
    ListKind kind = ListKind::Swimmers;
    bool relaySwimmers = false;  // the swimmer list of a relay event: it shows no entry times
    std::vector<const Entrant*> rows;
};

// The lists of the events: a relay event gives its team list unless the target is
// swimmers only; any event gives its swimmer list when it is individual or the target
// is not teams only. A list may be empty.
std::vector<EntrantList> eventLists(const std::vector<ProgrammeEvent>& events, int relayTarget, Entrants& entrants,
                                    bool useClasses);

// The lists of the entered-event keys: a swimmer list for each individual key, then a
// team list for each relay key. A list may be empty.
std::vector<EntrantList> keyLists(const EnteredKeyLists& keys, Entrants& entrants, bool useClasses);

inline constexpr int kRowsPerPage = 50;

}  // namespace participants
