#pragma once
// The rows of one heat as the lane rows of the programme-form sheets read them: by lane
// number, so that every row prints on the line of its own lane whatever else the heat
// holds (a row of lane 0, a second row of a lane and the alternates of lanes 50 and up
// are not shown), and the places within the heat on the results sheets.
#include <QString>

#include <array>

namespace startlist {
struct Entrant;
struct Event;
}  // namespace startlist

namespace programme {

class HeatLanes {
public:
    static constexpr int kMaxLanes = 10;

    // The rows of `heat` of the event for lanes 1 to `lanes` (at most 10).
    HeatLanes(const startlist::Event& event, int heat, int lanes);

    int lanes() const { return m_lanes; }
    // The row of a lane, or nullptr when the lane has none.
    const startlist::Entrant* row(int lane) const;
    // Whether a later lane of the heat has a row: a lane without a row of its own shows
    // the marks of a lane that was passed over then, else those of the end of the rows.
    bool rowAfter(int lane) const;

    // The place of a lane within the heat by the one place rule of the results: a normal
    // result (status 0) of an entrant with a real time; equal times share a place and
    // the next time skips (1, 2, 2, 4). 0 for a lane that takes none.
    int place(int lane) const;

private:
    int m_lanes = 0;
    std::array<const startlist::Entrant*, kMaxLanes + 1> m_rows{};
    mutable std::array<int, kMaxLanes + 1> m_places{};
    mutable bool m_ranked = false;
};

}  // namespace programme
