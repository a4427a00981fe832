#pragma once
// The lane rows of the programme-form results sheets: for every lane of a heat block the
// lane number, the row frame and the underline, and from the lane's row the name, the
// affiliation or the relay legs (each leg in its own slot), school, grade or age, bodies,
// and the result: the place within the heat (or "OP"), the times, the status marks and
// the new-record marks.
class ReportTarget;

namespace startlist {
struct Event;
}

namespace programme {

class HeatLanes;
struct LaneContext;

// The lanes of a heat block of the continuous results sheet: lane n at
// captionY + pitch x n, from x0.
void continuousResultLanes(ReportTarget& target, const LaneContext& context, const startlist::Event& event,
                           const HeatLanes& lanes, double x0, double captionY, double pitch);

// The lanes of a heat block of the by-event results sheet: lane n at
// yc + 5 + (n - 1) x pitch, from x0.
void byEventResultLanes(ReportTarget& target, const LaneContext& context, const startlist::Event& event,
                        const HeatLanes& lanes, double x0, double yc, double pitch);

}  // namespace programme
