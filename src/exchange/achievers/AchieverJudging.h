#pragma once
// How one result is judged against a standard time, and which second pass a standard
// row has: the 800 m split of the 1500 m freestyle, the first leg of a freestyle or
// medley relay over four times the distance.
//
// Only a swum result (not withdrawn, disqualified or given up; open included) with a
// time achieves. A relay is judged as a team in
// the first pass: disqualified for any leg, it does not count. The second pass judges
// the first swimmer's split alone: a relay disqualified for another leg still counts
// for it.
#include <QString>
#include <optional>

#include "exchange/achievers/AchieverResults.h"
#include "exchange/achievers/AchieverStaging.h"

// The choices of the achievers screen that the extraction reads.
struct AchieverOptions {
    bool tenths = true;        // "1/10秒": the hundredths are left out of the comparison
    bool split800 = true;      // "自由形1500mの800mを判定する"
    bool relayFirst = true;    // "リレーの第１泳者を判定する"
    bool medleyFirst = true;   // "ﾒﾄﾞﾚｰﾘﾚｰの第１泳者を判定する"
    RoundGroup selection = RoundGroup::All;  // "自動判定" (all rounds), "予選競技", "決勝競技"
    bool nonAchievers = false; // "未突破者": the valid results that miss the standard
    int rankLimit = 0;         // "順位指定": places 1 to this; 0 none
    bool classes = false;      // the meet judges per class
};

enum class Judgement {
    Accepted,
    Excluded,  // by its status, or it has no time
    Missed,    // by the comparison with the standard
};

// The result's time of the pass (pass 1 the final time, pass 2 the split) judged
// against the standard time. `relay`: the pass reads a relay event.
Judgement judgeResult(const ResultRow& result, const QString& time, int pass, bool relay, const QString& standard,
                      const AchieverOptions& options);

// The kind the second pass reads for a standard row, when it has one: the 1500 m
// freestyle for an 800 m freestyle standard (split800); the freestyle relay over four
// times the distance for a 50, 100 or 200 m freestyle standard (relayFirst); the medley
// relay likewise for a backstroke standard (medleyFirst).
std::optional<EventKind> secondPassKind(const EventKind& standard, const AchieverOptions& options);
