#pragma once
// The seeding of finals and semi-finals from the finisher list of the round before,
// and the riri-offs they create. Each seeding is one transaction: the riri-offs, the
// deletion of the old rows, the new lane rows and the programme rows are written
// together or not at all. Questions come before the transaction; the messages of a
// failure and the notices of created riri-offs are shown after it has ended.
#include <QString>
#include <QtGlobal>

#include <vector>

#include "competition/NextRoundPlan.h"

// funKessyouHan: seeds the final `targetUid` (決勝 or Ａ決勝), and the B final
// `bFinalUid` when it is not 0, from `rows` of the source round `sourceUid`. True when
// the final has been written.
bool funKessyouHan(const std::vector<FinisherRow>& rows, qint32 sourceUid, qint32 bFinalUid, qint32 targetUid);

// funJunKetuHan: seeds the semi-final `targetUid` from `rows` of the source round. The
// second UID is not used (a semi-final has no B final). True when it has been written.
bool funJunKetuHan(const std::vector<FinisherRow>& rows, qint32 sourceUid, qint32 bFinalUid, qint32 targetUid);

// The lanes of a riri-off created for a programme of round `seededRound`: the lanes of
// that round (semi-final, finals, timed final), the preliminaries' for any other round.
struct GameSetting;
int ririOffLaneCount(const GameSetting& gs, const QString& seededRound);

// The lanes the rows of event `uid` of round `round` (trimmed) take: the round's lanes;
// for a riri-off those ririOffLaneCount gave it when it was created, derived from the
// programme seeded from the same source round (lYosenUID). A database error reaches the
// caller as DbError.
int eventLaneCount(const GameSetting& gs, qint32 uid, const QString& round);
