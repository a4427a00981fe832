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
#include "meet/LaneCounts.h"

// funKessyouHan: seeds the final `targetUid` (決勝 or Ａ決勝), and the B final
// `bFinalUid` when it is not 0, from `rows` of the source round `sourceUid`. True when
// the final has been written.
bool funKessyouHan(const std::vector<FinisherRow>& rows, qint32 sourceUid, qint32 bFinalUid, qint32 targetUid);

// funJunKetuHan: seeds the semi-final `targetUid` from `rows` of the source round. The
// second UID is not used (a semi-final has no B final). True when it has been written.
bool funJunKetuHan(const std::vector<FinisherRow>& rows, qint32 sourceUid, qint32 bFinalUid, qint32 targetUid);

