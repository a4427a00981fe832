#pragma once
// A meet as the staff of a large meet would have it when every screen is looked at:
// long meet, class, body and affiliation names, swimmers with long names, entries,
// a 1500 m freestyle with all its laps, a 100 m backstroke heats and final with
// alternates, a medley relay with its legs, a 400 m individual medley (the longest
// stroke name and event title), results and marks in the form the program
// stores them (times right-aligned in 8 or 9 characters, padded texts), point tables
// with the points calculated, records, standards and pool conditions.
#include "support/MeetFixture.h"

class EveryScreenMeet : public MeetFixture {
public:
    EveryScreenMeet();

    // Runs the point calculation of every event and the totals, as the point screen does.
    void calculatePoints();

    static constexpr int kDistanceEvent = 1;  // 1500 m freestyle, timed final, laps
    static constexpr int kHeatsEvent = 2;     // 100 m backstroke, heats
    static constexpr int kFinalEvent = 3;     // 100 m backstroke, final with alternates
    static constexpr int kRelayEvent = 4;     // 400 m medley relay, timed final
    static constexpr int kMedleyEvent = 5;    // 400 m individual medley, timed final
    static constexpr int kEvents = 5;

private:
    void settings();
    void bodies();
    void swimmers();
    void events();
    void records();
    void points();
};
