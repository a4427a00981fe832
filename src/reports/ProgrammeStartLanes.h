#pragma once
// The lane rows of the programme-form start sheets: for every lane of a heat block the
// lane number, the row frame, the underline, and from the lane's row the name, the
// affiliation, school and bodies, and what the name option chooses (status marks,
// reading, number and entry time, age and class). A lane without a row shows the
// marks of an empty lane.
class ReportTarget;

namespace startlist {
struct Event;
}

namespace programme {

class HeatLanes;
struct LaneContext;

// The lanes of a heat block of the continuous start sheet: lane n at
// captionY + pitch x n, from x0.
void continuousStartLanes(ReportTarget& target, const LaneContext& context, const startlist::Event& event,
                          const HeatLanes& lanes, double x0, double captionY, double pitch);

// The lanes of a heat block of the by-event start sheet: lane n at
// yc + 5 + (n - 1) x pitch, from x0. The row kind (relay, narrow with or without bodies,
// wide) follows the event and the sheet's bodies option.
void byEventStartLanes(ReportTarget& target, const LaneContext& context, const startlist::Event& event,
                       const HeatLanes& lanes, double x0, double yc, double pitch);

}  // namespace programme
