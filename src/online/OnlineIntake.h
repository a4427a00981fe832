#pragma once
// What the main window's online bar needs of the result intake screen, which attaches
// itself to the bar while it is open: its queue timer, which stops when a record cannot
// be applied and is started again from the online bar.
class OnlineIntake {
public:
    virtual ~OnlineIntake() = default;
    virtual bool queueTimerActive() const = 0;
    virtual void startQueueTimer() = 0;
};
