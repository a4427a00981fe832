#pragma once
// How many lanes an event's rows take: the one rule for seeding, the heat editor,
// re-judging and every report.
#include <QString>
#include <QtGlobal>

struct GameSetting;

// The lanes a round uses by its round text (compared exactly): 予選, 準決勝, the finals
// (決勝, Ａ決勝, Ｂ決勝) and タイム決勝 by their setting; any other round (スイムオフ) 10.
int roundLaneCount(const GameSetting& gs, const QString& round);

// The lanes whose results count for the places of a round (`round` trimmed here):
// those of roundLaneCount, but a riri-off's within the finals' count, as the result
// lists count them.
int resultLaneCount(const GameSetting& gs, const QString& round);

// The lanes of a riri-off created for a programme of round `seededRound`: the lanes of
// that round (semi-final, finals, timed final), the preliminaries' for any other round.
int ririOffLaneCount(const GameSetting& gs, const QString& seededRound);

// The lanes the rows of event `uid` of round `round` (trimmed) take: the round's lanes;
// for a riri-off those ririOffLaneCount gave it when it was created, derived from the
// programme seeded from the same source round (lYosenUID). A database error reaches the
// caller as DbError.
int eventLaneCount(const GameSetting& gs, qint32 uid, const QString& round);
