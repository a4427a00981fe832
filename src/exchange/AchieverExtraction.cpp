/*
 * Picks the results that reach a standard, by time or by rank, and stages them as rows in the
 * Extraction passed along. subTimeExtract judges each result of the standard's event and, if the
 * options call for it, of a second event; subRankExtract counts places up to a limit. Both end in
 * stageSwimmer or stageRelay, where the number becomes a key and the time takes its staged form. A
 * number too large for a key is left out with a note, and the run goes on.
 */
#include "exchange/AchieverExtraction.h"

#include "common/Messages.h"
#include "common/TimeText.h"
#include "common/VbText.h"

void Extraction::note(const QString& line) {
    if (!notes.contains(line)) notes << line;
}

void Extraction::showNumber(qint32 number) {
    progress.showNumber(QStringLiteral("登録No. ") + QString::number(number).rightJustified(5, u' '));
}

void Extraction::stage(const StagedRow& row) {
    staging.add(row);
    progress.showCount(staging.competitorCount());
}

std::optional<QString> Extraction::swimmerKeyOf(qint32 number) {
    // The limit itself still passes. An empty result tells the caller to leave this swimmer out.
    if (number <= kMaxStagedSwimmer) return swimmerKey(number);
    note(funMsgFormat1(QStringLiteral("選手番号 % は５桁を超えるため出力できません。"), QString::number(number)));
    return std::nullopt;
}

std::optional<QString> Extraction::teamKeyOf(qint32 number) {
    if (number <= kMaxStagedTeam) return teamKey(number);
    note(funMsgFormat1(QStringLiteral("チーム番号 % は４桁を超えるため出力できません。"), QString::number(number)));
    return std::nullopt;
}

namespace {

// The time a row is staged with: the marks "#" and "&" as "+" and "-", 8 characters.
QString stagedTime(const QString& time) { return funTimeConv(10, time).left(8).leftJustified(8, u' '); }

void stageSwimmer(Extraction& run, qint32 number, const EventKind& kind, const QString& time) {
    // A number below 1 means no swimmer, such as an unfilled relay leg, and is passed over without
    // a note.
    if (number < 1) return;
    if (const auto key = run.swimmerKeyOf(number)) run.stage({*key, kind, stagedTime(time)});
}

// A relay team and every leg swum by a swimmer, all of the team's kind.
void stageRelay(Extraction& run, const ResultRow& r, const EventKind& kind, const QString& time) {
    const auto key = run.teamKeyOf(r.number);
    // A team without a key takes its legs with it: none of its swimmers is staged either.
    if (!key) return;
    run.stage({*key, kind, stagedTime(time)});
    for (qint32 leg : r.legs) stageSwimmer(run, leg, kind, time);
}

void timePass(Extraction& run, const StandardRow& standard, const EventKind& kind, int pass) {
    // `kind` is the event whose results are read, standard.kind the one staged under; in pass 2
    // they can differ, so the relay test must use `kind`.
    const bool relay = kind.isRelay();
    for (const ResultRow& r : resultsOfKind(kind, run.options.selection, run.options.classes)) {
        run.progress.pump();
        if (r.number < 1) continue;
        const QString time = pass == 1 ? r.goal : r.split;
        if (judgeResult(r, time, pass, relay, standard.time, run.options) != Judgement::Accepted) continue;
        run.showNumber(r.number);
        if (relay) {
            // Pass 1 stages the team and its legs; pass 2 the first swimmer in the
            // standard's own (individual) event.
            if (pass == 1) stageRelay(run, r, standard.kind, time);
            else stageSwimmer(run, r.legs[0], standard.kind, time);
            continue;
        }
        // Keeps the best time of a swimmer already staged: a staged 62.50 is slower than 61.90 and
        // is replaced, but stands against 63.00 or an equal time.
        switch (run.staging.lookup(r.number, standard.kind, time)) {
        case AchieverStaging::Staged::NotSlower: break;
        case AchieverStaging::Staged::Slower:
            run.staging.replaceTime(r.number, standard.kind, stagedTime(time));
            break;
        case AchieverStaging::Staged::No: stageSwimmer(run, r.number, standard.kind, time); break;
        }
    }
}

// The faster valid time of the competitor's other rounds, when it beats the final's.
QString fasterOtherRound(const Extraction& run, const EventKind& kind, qint32 number, const QString& time) {
    QString best = time;
    std::optional<qint32> bestKey = resultTimeKey(time);
    for (const ResultRow& other : otherRoundsOf(kind, number, run.options.classes)) {
        if (other.status != 0) continue;
        const auto key = resultTimeKey(other.goal);
        // A time without a key cannot win, and if the final's own time has none, the first valid
        // one replaces it. On a tie the final's text stays.
        if (key && (!bestKey || *key < *bestKey)) {
            best = other.goal;
            bestKey = key;
        }
    }
    return best;
}

}  // namespace

void subTimeExtract(Extraction& run, const StandardRow& standard) {
    if (isBlankText(standard.time)) return;
    timePass(run, standard, standard.kind, 1);
    if (const auto second = secondPassKind(standard.kind, run.options)) timePass(run, standard, *second, 2);
    run.progress.showNumber(QString());
}

void subRankExtract(Extraction& run, const StandardRow& standard) {
    const int limit = run.options.rankLimit;
    if (limit < 1) return;
    const EventKind& kind = standard.kind;
    // With All chosen the finals alone decide the places; the other rounds can only improve the
    // time, through fasterOtherRound.
    const RoundGroup rounds = run.options.selection == RoundGroup::All ? RoundGroup::Finals : run.options.selection;
    int position = 0, place = 0;
    std::optional<qint32> previous;
    for (const ResultRow& r : resultsOfKind(kind, rounds, run.options.classes)) {
        run.progress.pump();
        if (r.number < 1 || r.status != 0) continue;
        const auto key = resultTimeKey(r.goal);
        if (!key) continue;
        ++position;
        // Equal times share a place and the next one skips: times 60, 61, 61, 62 get places 1, 2,
        // 2, 4, so a limit of 2 takes three competitors. This relies on the rows coming fastest
        // first.
        if (key != previous) place = position;
        previous = key;
        if (place > limit) break;
        QString time = r.goal;
        if (run.options.selection == RoundGroup::All) time = fasterOtherRound(run, kind, r.number, time);
        // A swimmer already staged in this event is left as he is, whatever the times; only
        // timePass replaces one.
        if (!kind.isRelay() && run.staging.lookup(r.number, kind, time) != AchieverStaging::Staged::No) continue;
        run.showNumber(r.number);
        if (kind.isRelay()) stageRelay(run, r, kind, time);
        else stageSwimmer(run, r.number, kind, time);
    }
    run.progress.showNumber(QString());
}
