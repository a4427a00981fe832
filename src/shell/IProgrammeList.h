#pragma once
// What the competition commands of the main window read from the programme list
// window (frmKSetGame): its events, the selected ones and the current one.
#include <QStringList>

class IProgrammeList {
public:
    virtual ~IProgrammeList() = default;
    // Number of events the list holds.
    virtual int eventCount() const = 0;
    // The round word (予決) of every selected event, as the list shows it.
    virtual QStringList selectedRoundWords() const = 0;
    // The round word of the current event (the one with the focus); empty without one.
    virtual QString currentRoundWord() const = 0;
};
