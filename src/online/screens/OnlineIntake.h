#pragma once
// What the main window's online bar needs of the result intake screen, which attaches
// itself to the bar while it is open: whether it is taking records (its queue timer stops
// when a record cannot be applied), taking them again on the online bar's 取込開始 (which
// also asks again about the races it was told to leave), and the heat it shows, where a
// race whose first frame begins to arrive now belongs (TimingRaces).
#include <optional>

#include "online/races/TimingRaces.h"

class OnlineIntake {
public:
    virtual ~OnlineIntake() = default;
    virtual bool queueTimerActive() const = 0;
    virtual void resumeTaking() = 0;
    // The heat shown; none while no heat is loaded.
    virtual std::optional<RaceHeat> heatShown() const = 0;
};
