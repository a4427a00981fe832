/*
 * Numbers the races, gives each its place, and remembers the cell values each wrote. A received
 * record joins the current race or opens the next one; only moveTo changes a place afterwards.
 */
#include "online/races/TimingRaces.h"

#include <algorithm>
#include <climits>

void TimingRaces::restore(const std::vector<Race>& races, const std::vector<Written>& written) {
    m_races.clear();
    m_written.clear();
    m_current = 0;
    for (const Race& r : races) {
        // Numbers count from 1, as 0 stands for no race.
        if (r.number <= 0) continue;
        m_races[r.number] = r;
        m_current = std::max(m_current, r.number);
    }
    for (const Written& w : written) noteWritten(w.race, w.heat, w.lane, w.cell, w.value);
}

qint64 TimingRaces::receive(bool reset, const RecordPlace& shown, const QString& meetName) {
    // A first record without a reset opens race 1; after restoring races 2 and 5, the next reset
    // opens 6.
    if (reset || m_current == 0) {
        ++m_current;
        Race& r = m_races[m_current];
        r.number = m_current;
        r.fromReset = reset;
        r.place = shown;
        r.meetName = shown.meet.isEmpty() ? QString() : meetName;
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

bool TimingRaces::moveTo(qint64 race, const RecordPlace& place, const QString& meetName) {
    Race* r = find(race);
    // An unchanged place also leaves the meet name as it was.
    if (!r || r->place == place) return false;
    r->place = place;
    r->meetName = meetName;
    return true;
}

void TimingRaces::noteWritten(qint64 race, const RaceHeat& heat, int lane, int cell, const QString& value) {
    if (race > 0) m_written[{race, heat, lane, cell}] = value;
}

std::optional<QString> TimingRaces::wrote(qint64 race, const RaceHeat& heat, int lane, int cell) const {
    const auto it = m_written.find({race, heat, lane, cell});
    if (race <= 0 || it == m_written.end()) return std::nullopt;
    return it->second;
}

bool TimingRaces::wroteAny(qint64 race) const {
    // This key sorts before all cells of its race. If race 3 wrote nothing, the search lands on a
    // later race or the end, which the number check turns down.
    const auto it = m_written.lower_bound({race, RaceHeat{INT_MIN, INT_MIN}, INT_MIN, INT_MIN});
    return race > 0 && it != m_written.end() && std::get<0>(it->first) == race;
}
