#pragma once
// The heat marks (1016: event UID, heat) of an event, as the jobs that write heats
// without the heat editor take them. The refusals of a job while a heat of its event is
// held stand in meet/HeatsInUse.h.
//
// The re-judging takes the marks of the heats it judges (EventHeatMarks) and leaves a
// heat held elsewhere alone.
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

#include "meet/WriteMarks.h"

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
