#pragma once
// The heat marks (1016: event UID, heat) a job takes on the events it writes: a
// seeding, a re-seeding, the heat data move, the re-judging. A seeding or move of an
// event is refused while a heat of that event is held by a screen, here or on another
// terminal, with a message naming the holder; otherwise it holds the marks of every
// heat it writes until it is done, so that no heat editor loads a heat in between.
// Every mark taken is released when the object goes.
#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

#include "shell/WriteMarks.h"

class EventHeatMarks {
public:
    // The marks are held by `owner` (a screen), or by a holder of their own.
    explicit EventHeatMarks(const WriteMarkOwner* owner = nullptr) : m_owner(owner ? *owner : m_own) {}
    ~EventHeatMarks();
    EventHeatMarks(const EventHeatMarks&) = delete;
    EventHeatMarks& operator=(const EventHeatMarks&) = delete;

    // The mark of one heat; false when another holder has it.
    bool take(qint32 uid, qint32 heat);
    // The same, with refusal() naming the heat and its holder when it is refused.
    bool takeHeat(qint32 uid, qint32 eventNumber, qint32 heat);

    // The marks of every heat of the event: the heats it has rows of, heats 1 to
    // `heatsWritten`, and every heat whose mark someone holds. False when a heat of the
    // event is held elsewhere: the marks taken for it are released and refusal() says
    // which heat and who holds it.
    bool takeEvent(qint32 uid, qint32 eventNumber, int heatsWritten);
    QString refusal() const { return m_refusal; }

private:
    QString refusalOf(qint32 uid, qint32 eventNumber, qint32 heat) const;

    WriteMarkOwner m_own;
    const WriteMarkOwner& m_owner;
    std::vector<std::pair<qint32, qint32>> m_taken;
    QString m_refusal;
};
