#pragma once
// The finisher list: the finishers of a source round in the order of their goal
// times, as the finals seeding dialog lists them and the seedings read them.
#include <QtGlobal>

#include <optional>
#include <vector>

#include "competition/NextRoundPlan.h"

struct FinisherQuery {
    qint32 sourceUid = 0;
    bool classUse = false;  // 大会設定.クラス分け
    qint16 classNo = 0;     // 0: every class
    bool sexSplit = false;
    qint16 targetSex = 3;   // 1 男子, 2 女子, 3 混合 (no filter)
};

// funEntryListUp: the finishers of the source round with status 0, a swimmer and a
// goal; nullopt after its message when the source's programme or stroke row is missing
// or the read fails.
std::optional<std::vector<FinisherRow>> funEntryListUp(const FinisherQuery& query);
