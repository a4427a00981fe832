/*
 * Numbers the races as records come and remembers the heat of each. receive picks the race a
 * record joins, verdict compares that race's heat with the asking one, and taken or giveTo sets
 * it. An unknown race number, 0 included, asks nothing and changes nothing.
 */
#include "online/TimingRaces.h"

#include <algorithm>

void TimingRaces::restore(const std::vector<Race>& races) {
    m_races.clear();
    m_current = 0;
    for (const Race& r : races) {
        // 0 means no race has begun, so numbers below 1 stay out of the map.
        if (r.number <= 0) continue;
        m_races[r.number] = r;
        m_current = std::max(m_current, r.number);
    }
}

qint64 TimingRaces::receive(bool reset, const std::optional<RaceHeat>& shown) {
    // With race 3 going on, a reset opens race 4 and returns 4; a plain record returns 3.
    if (reset || m_current == 0) {
        ++m_current;
        Race& r = m_races[m_current];
        r.number = m_current;
        r.fromReset = reset;
        // Before any reset: the heat shown when its first record came. A reset's race is
        // the heat's that takes the reset.
        if (!reset) r.heat = shown;
        return m_current;
    }
    return m_current;
}

const TimingRaces::Race* TimingRaces::race(qint64 number) const {
    const auto it = m_races.find(number);
    return it == m_races.end() ? nullptr : &it->second;
}

TimingRaces::Race* TimingRaces::find(qint64 number) {
    const auto it = m_races.find(number);
    return it == m_races.end() ? nullptr : &it->second;
}

TimingRaces::Verdict TimingRaces::verdict(qint64 race, const RaceHeat& heat,
                                          const std::deque<TimingQueue::Item>& queue) const {
    const Race* r = this->race(race);
    if (!r || !r->heat || *r->heat == heat) return {};
    Verdict v;
    v.ask = true;
    v.heat = *r->heat;
    v.waiting = int(std::count_if(queue.begin(), queue.end(), [race](const TimingQueue::Item& item) {
        return item.race == race;
    }));
    return v;
}

bool TimingRaces::belongsTo(qint64 race, const RaceHeat& heat) const {
    const Race* r = this->race(race);
    return r && r->heat && *r->heat == heat;
}

bool TimingRaces::taken(qint64 race, const RaceHeat& heat) {
    Race* r = find(race);
    if (!r || r->heat) return false;
    r->heat = heat;
    return true;
}

bool TimingRaces::giveTo(qint64 race, const RaceHeat& heat) {
    Race* r = find(race);
    // An empty heat compares unequal to every heat, so a race without one is given as well; unlike
    // taken, this also replaces a heat already set.
    if (!r || r->heat == heat) return false;
    r->heat = heat;
    return true;
}
