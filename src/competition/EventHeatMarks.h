#pragma once
// The heat marks (1016: event UID, heat) of an event, as the jobs that write heats
// without the heat editor meet them.
//
// A seeding, re-seeding or heat move of an event is refused while a heat of the event
// is open in a heat editor (its mark held, here or on another terminal), with a message
// naming the heat and its holder. The job asks before its questions, and again inside
// its write transaction, where the answer is final: while that transaction lasts no
// heat editor can take a mark of the event (the marks are written rows, and the job
// holds the meet's write lock), so none loads a heat the job is replacing.
//
// The re-judging takes the marks of the heats it judges (EventHeatMarks) and leaves a
// heat held elsewhere alone.
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

#include "meet/WriteMarks.h"

// The refusal of a job that writes the heats of event `uid` while one of them is held;
// empty when none is.
QString heatsInUseRefusal(qint32 uid, qint32 eventNumber);
// The same for one heat of the event.
QString heatInUseRefusal(qint32 uid, qint32 eventNumber, qint32 heat);

// Heat marks taken one by one, all released when the object goes.
class EventHeatMarks {
public:
    // The marks are held by `owner` (a screen), or by a holder of their own.
    explicit EventHeatMarks(const WriteMarkOwner* owner = nullptr) : m_owner(owner ? *owner : m_own) {}
    ~EventHeatMarks();
    EventHeatMarks(const EventHeatMarks&) = delete;
    EventHeatMarks& operator=(const EventHeatMarks&) = delete;

    // The mark of one heat: Done, Refused when another holder has it, Stopped when the
    // operator has been told why it was not taken.
    WriteMarkResult take(qint32 uid, qint32 heat);

private:
    WriteMarkOwner m_own;
    const WriteMarkOwner& m_owner;
    std::vector<std::pair<qint32, qint32>> m_taken;
};
