/*
 * Sorts the rows of one heat into slots by lane number and ranks them on demand. The constructor
 * fills the slots, the lookups read them, and place works out the places of all lanes at its first
 * call and keeps them.
 */
#include "reports/ProgrammeHeat.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "reports/ResultPlaces.h"
#include "reports/StartListData.h"

namespace programme {

// The slots point into event.rows, so the event must outlive this object and its rows must not
// move.
HeatLanes::HeatLanes(const startlist::Event& event, int heat, int lanes)
    : m_lanes(std::clamp(lanes, 0, kMaxLanes)) {
    for (const startlist::Entrant& r : event.rows) {
        if (r.heat != heat || r.lane < 1 || r.lane > m_lanes) continue;
        const startlist::Entrant*& slot = m_rows[static_cast<size_t>(r.lane)];
        if (!slot) slot = &r;
    }
}

const startlist::Entrant* HeatLanes::row(int lane) const {
    return lane >= 1 && lane <= m_lanes ? m_rows[static_cast<size_t>(lane)] : nullptr;
}

bool HeatLanes::rowAfter(int lane) const {
    for (int l = lane + 1; l <= m_lanes; ++l)
        if (m_rows[static_cast<size_t>(l)]) return true;
    return false;
}

int HeatLanes::place(int lane) const {
    if (!m_ranked) {
        std::vector<std::optional<qint32>> keys;
        for (int l = 1; l <= m_lanes; ++l) {
            const startlist::Entrant* r = m_rows[static_cast<size_t>(l)];
            // A lane without a row still adds an empty key, so that keys[l - 1] stays the key of
            // lane l.
            keys.push_back(r ? rankedTimeKey(r->number, r->status, r->goal) : std::nullopt);
        }
        const std::vector<qint32> places = placesByTime(keys);
        for (int l = 1; l <= m_lanes; ++l) m_places[static_cast<size_t>(l)] = places[static_cast<size_t>(l - 1)];
        m_ranked = true;
    }
    return lane >= 1 && lane <= m_lanes ? m_places[static_cast<size_t>(lane)] : 0;
}

}  // namespace programme
