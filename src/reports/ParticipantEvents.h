#pragma once
// The programme events the participants lists belong to: the events selected in the
// programme list window, and the event an entered-event key is entered for. Only
// events whose round (予決, blanks cut) is 予選 or タイム決勝 take their entrants straight
// from the entries, so no other event is ever taken.
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace participants {

struct ProgrammeEvent {
    QVariant uid, eventNo, printNo, sex, stroke, distance, classNo, round;
    QVariant iTable;     // mt1100.iTable of the stroke: 2 relay, 1 individual, Null unknown stroke
    QVariant className;  // クラス名称, Null when the class has no row
    bool relay() const { return !iTable.isNull() && iTable.toInt() == 2; }
};

// The UIDs of the events selected in the programme list window, in list order; none
// when the window is not open.
std::vector<qint32> selectedEventUids();

// The 予選 and タイム決勝 events among the UIDs, in event-number order. Database errors
// reach the caller.
std::vector<ProgrammeEvent> readSelectedEvents(const std::vector<qint32>& uids);

// The 予選 or タイム決勝 event of an entered-event key: the same sex, the stroke equal once
// both are trimmed, the distance exactly as stored and, where the meet uses classes,
// the same class; of several, the one of the lowest event number. Database errors
// reach the caller.
std::optional<ProgrammeEvent> eventOfKey(const QVariant& sex, const QVariant& stroke, const QVariant& distance,
                                         const QVariant& classNo, bool useClasses);

}  // namespace participants
