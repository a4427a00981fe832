#pragma once
// The extraction of the standard-record achievers, step by step: the special-slot
// swimmers and teams (HandPickedSlots.h), then per standard row the extraction by
// standard (subTimeExtract) and the extraction by rank (subRankExtract). Each step
// adds to the staging of one run; what cannot be staged is noted for the operator
// (a team number beyond the key's four places, a special-slot swimmer without
// entries ...). A database error leaves the step as DbError.
#include <QString>
#include <QStringList>

#include "exchange/achievers/AchieverJudging.h"
#include "exchange/achievers/AchieverStaging.h"
#include "exchange/achievers/AchieverStandards.h"

// What a run shows while it works: the screen's "登録No." and "抽出者" labels and its
// progress bar, and the chance to let pending window events run.
class AchieverProgress {
public:
    virtual ~AchieverProgress() = default;
    virtual void showNumber(const QString& text) = 0;  // "登録No.    12", "" when a step ends
    virtual void showCount(int count) = 0;             // the competitors staged so far
    virtual void setProgressMaximum(qint64 maximum) = 0;
    virtual void setProgress(qint64 value) = 0;
    virtual void setProgressVisible(bool visible) = 0;
    virtual void pump() = 0;
};

class SilentProgress final : public AchieverProgress {
public:
    void showNumber(const QString&) override {}
    void showCount(int) override {}
    void setProgressMaximum(qint64) override {}
    void setProgress(qint64) override {}
    void setProgressVisible(bool) override {}
    void pump() override {}
};

// The state of one run's extraction.
struct Extraction {
    Extraction(const AchieverOptions& o, AchieverProgress& p) : options(o), progress(p) {}

    const AchieverOptions options;
    AchieverProgress& progress;
    AchieverStaging staging;
    QStringList notes;  // one line per competitor that could not be staged

    void note(const QString& line);
    // "登録No. " and the number right-aligned in 5.
    void showNumber(qint32 number);
    void stage(const StagedRow& row);
    // The staged key of a swimmer or team number; nothing (and a note) when the number
    // does not fit the key.
    std::optional<QString> swimmerKeyOf(qint32 number);
    std::optional<QString> teamKeyOf(qint32 number);
};

// The extraction by standard of one standard row ("２．判定対象の競技タイムで抽出"):
// each competitor whose result in a judged round (or split) reaches the standard, with
// the fastest such time. With "未突破者" each competitor with a valid result who reached
// the standard in none of them, with the fastest time that missed it.
void subTimeExtract(Extraction& run, const StandardRow& standard);

// The extraction by rank of one standard row ("３．判定対象の上位○位までを抽出"):
// nothing without a rank limit.
void subRankExtract(Extraction& run, const StandardRow& standard);
