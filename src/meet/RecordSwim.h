#pragma once
// Which swim a record belongs to: the earliest swim (day, programme order, heat, lane) of
// its holder on its day with its time. Every other swim of that time ties the record, the
// holder's own later swims included. A swim is known by the result it is (its event,
// heat and lane, its entrant and a relay's legs, its final time or its split), so that
// the same swimmer's rounds of one day are told apart.
#include <QString>

#include <array>

// When a result was swum: its event's day (a day that is no date after every date), its
// place in the programme (競技番号, UID), its heat and its lane. Earlier compares less.
struct SwimOrder {
    qint64 day = 0;
    qint32 event = 0, uid = 0, heat = 0, lane = 0;
    auto operator<=>(const SwimOrder&) const = default;
};
SwimOrder swimOrder(const QString& day, qint32 eventNumber, qint32 uid, qint32 heat, qint32 lane);

// The result a judged swim is, stored or being typed: its event (UID), heat and lane;
// who swam it (選手番号: the swimmer, or a relay's team, 0 for nobody) and a relay's
// four legs; whether it is the split (中間記録) rather than the final time (ゴール).
struct SwimResult {
    qint32 uid = 0, heat = 0, lane = 0;
    qint32 entrant = 0;
    bool relay = false;
    std::array<qint32, 4> legs{};
    bool split = false;
};

// Whether the meet holds an earlier swim than `swim` of the same entrant (a relay: the
// same team with the same legs, its split with the same first leg), swum on `day` in an
// event of the same stroke and distance, not withdrawn or disqualified, whose time (final
// or split, as `swim`'s) equals `time`. The stored rows of `swim`'s own heat are not
// counted: they are that swim as last saved. A database error reaches the caller as
// DbError.
bool anEarlierSwimOfItsTime(const SwimResult& swim, const QString& day, const QString& time);
