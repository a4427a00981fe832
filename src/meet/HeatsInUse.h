#pragma once
// The heats of an event that a screen holds (their marks 1016: event UID, heat), as the
// jobs that write or delete an event's heats without the heat editor meet them.
//
// A seeding, re-seeding or heat move of an event, and the deletion of an event, is
// refused while a heat of the event is open in a heat editor (its mark held, here or on
// another terminal), with a message naming the heat and its holder. A job may ask before
// its questions; it asks again inside its write transaction, after its own marks, where
// the answer is final: while that transaction lasts no heat editor can take a mark of the
// event (the marks are written rows, and the job holds the meet's write lock), so none
// loads a heat the job is replacing or deleting.
#include <QString>
#include <QtGlobal>

// The refusal of a job that writes the heats of event `uid` while one of them is held;
// empty when none is.
QString heatsInUseRefusal(qint32 uid, qint32 eventNumber);
// The same for one heat of the event.
QString heatInUseRefusal(qint32 uid, qint32 eventNumber, qint32 heat);
