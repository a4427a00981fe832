#pragma once
// The results the achiever extraction reads: the result rows of one event kind
// (stroke, distance and sex of the event, the class of the result row), of the rounds
// of a round group, and the other rounds of one competitor. An event is joined to its
// result rows by its event number; a result row is read once, however many programme
// rows share its event number.
#include <QString>
#include <array>
#include <vector>

#include "exchange/achievers/AchieverStaging.h"

struct ResultRow {
    qint32 number = 0;   // 選手番号: the swimmer, or the team of a relay event
    qint16 status = 0;   // 事由入力ステータス: 0 normal, 1 棄権, 2 失格, 3 途中棄権, 4 open
    QString goal;        // ゴール
    QString split;       // 中間記録
    std::array<qint32, 4> legs{};  // 第１泳者 … 第４泳者
    qint16 failedLeg = 0;          // 失格泳者: the leg disqualified, 0 none
};

// Round groups: the heats (予選, 準決勝, スイムオフ), the finals (決勝, タイム決勝,
// Ａ決勝, Ｂ決勝), or every round.
enum class RoundGroup { All = 0, Heats = 1, Finals = 2 };

// The result rows of the kind in the round group, fastest first (marks read as 0; rows
// without a time after the timed ones, in stored order). With classes the result row's
// class must be the kind's. DbError on failure.
std::vector<ResultRow> resultsOfKind(const EventKind& kind, RoundGroup rounds, bool classes);

// The rows of the competitor in the rounds of the kind outside the finals group. DbError
// on failure.
std::vector<ResultRow> otherRoundsOf(const EventKind& kind, qint32 number, bool classes);
