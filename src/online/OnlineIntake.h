#pragma once
// What the main window's online bar needs of the result intake screen, which attaches
// itself to the bar while it is open: its queue timer, which stops when a record cannot
// be applied and is started again from the online bar, and the heat it shows, whose a
// race begun without a reset of the unit's timer is (TimingRaces).
#include <optional>

#include "online/TimingRaces.h"

class OnlineIntake {
public:
    virtual ~OnlineIntake() = default;
    virtual bool queueTimerActive() const = 0;
    virtual void startQueueTimer() = 0;
    // The heat shown; none while no heat is loaded.
    virtual std::optional<RaceHeat> heatShown() const = 0;
};
