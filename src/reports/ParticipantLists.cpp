/*
 * Turns selected events or entered-event keys into lists of entrants, with one select call on the
 * shared Entrants for each list. Both functions build an EntrantFilter first and tag every list
 * with a source index, by which a caller can find the event or key again.
 */
#include "reports/ParticipantLists.h"

#include "common/VbText.h"
#include "reports/EnteredEventKeys.h"
#include "reports/ParticipantEvents.h"

namespace participants {

std::vector<EntrantList> eventLists(const std::vector<ProgrammeEvent>& events, int relayTarget, Entrants& entrants,
                                    bool useClasses) {
    std::vector<EntrantList> lists;
    for (size_t i = 0; i < events.size(); ++i) {
        const ProgrammeEvent& e = events[i];
        const EntrantFilter filter = listFilter(e.sex, vbCStr(e.stroke), vbCStr(e.distance), e.classNo, useClasses);
        if (e.relay() && relayTarget != kSwimmersOnly)
            lists.push_back({i, ListKind::Teams, false, entrants.select(ListKind::Teams, filter)});
        // A null iTable does not count as individual, so with the teams-only target such an event
        // gives no swimmer list.
        const bool individual = !e.iTable.isNull() && e.iTable.toInt() == 1;
        if (individual || relayTarget != kTeamsOnly)
            lists.push_back({i, ListKind::Swimmers, e.relay(), entrants.select(ListKind::Swimmers, filter)});
    }
    return lists;
}

std::vector<EntrantList> keyLists(const EnteredKeyLists& keys, Entrants& entrants, bool useClasses) {
    std::vector<EntrantList> lists;
    // Runs on across both key groups: with 3 individual keys the first relay key gets source 3.
    size_t source = 0;
    for (const auto* list : {&keys.individual, &keys.relay}) {
        const ListKind kind = list == &keys.individual ? ListKind::Swimmers : ListKind::Teams;
        for (const EnteredKey& k : *list) {
            const EntrantFilter filter = listFilter(k.sex, vbCStr(k.stroke), vbCStr(k.distance), k.classNo, useClasses);
            lists.push_back({source++, kind, false, entrants.select(kind, filter)});
        }
    }
    return lists;
}

}  // namespace participants
