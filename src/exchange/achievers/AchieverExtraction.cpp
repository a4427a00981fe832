#include "exchange/achievers/AchieverExtraction.h"

#include <set>

#include "common/Messages.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "meet/ResultStatus.h"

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
    if (number < 1) return;
    if (const auto key = run.swimmerKeyOf(number)) run.stage({*key, kind, stagedTime(time)});
}

// The results one pass of a standard row reads (pass 1 the final times of the
// standard's kind, pass 2 the splits of its second-pass kind).
struct TimePass {
    int pass = 1;
    EventKind kind;
    std::vector<ResultRow> results;
};

// The time a pass judges.
const QString& passTime(int pass, const ResultRow& r) { return pass == 1 ? r.goal : r.split; }

// The competitors a result stands for in a pass: the swimmer of an individual event; in
// a relay's first pass the team and every leg, in its second pass the first swimmer.
struct Competitors {
    std::optional<qint32> team;
    std::vector<qint32> swimmers;
};

Competitors competitorsOf(const ResultRow& r, int pass, bool relay) {
    if (!relay) return {std::nullopt, {r.number}};
    if (pass == 2) return {std::nullopt, {r.legs[0]}};
    Competitors c{r.number, {}};
    for (qint32 leg : r.legs)
        if (leg > 0) c.swimmers.push_back(leg);
    return c;
}

// The competitors who reached the standard in any result judged for it, in either
// pass. A non-achiever is one who reached it nowhere: one round that missed it does
// not list a swimmer who reached it in another.
struct Reached {
    std::set<qint32> teams;
    std::set<qint32> swimmers;
    bool team(qint32 number) const { return teams.contains(number); }
    bool swimmer(qint32 number) const { return swimmers.contains(number); }
    // The team a relay's first pass judges, else the one swimmer of the result.
    bool judged(const Competitors& c) const { return c.team ? team(*c.team) : swimmer(c.swimmers.front()); }
};

Reached reachedCompetitors(const std::vector<TimePass>& passes, const QString& standard, AchieverOptions options) {
    options.nonAchievers = false;
    Reached reached;
    for (const TimePass& p : passes) {
        const bool relay = p.kind.isRelay();
        for (const ResultRow& r : p.results) {
            if (r.number < 1) continue;
            if (judgeResult(r, passTime(p.pass, r), p.pass, relay, standard, options) != Judgement::Accepted) continue;
            const Competitors c = competitorsOf(r, p.pass, relay);
            if (c.team) reached.teams.insert(*c.team);
            reached.swimmers.insert(c.swimmers.begin(), c.swimmers.end());
        }
    }
    return reached;
}

// A relay team and every leg swum by a swimmer, all of the team's kind; a leg who
// reached the standard elsewhere is left out of a list of non-achievers.
void stageRelay(Extraction& run, const ResultRow& r, const EventKind& kind, const QString& time,
                const Reached& reached = {}) {
    const auto key = run.teamKeyOf(r.number);
    if (!key) return;
    run.stage({*key, kind, stagedTime(time)});
    for (qint32 leg : r.legs)
        if (!reached.swimmer(leg)) stageSwimmer(run, leg, kind, time);
}

void timePass(Extraction& run, const StandardRow& standard, const TimePass& p, const Reached& reached) {
    const bool relay = p.kind.isRelay();
    for (const ResultRow& r : p.results) {
        run.progress.pump();
        if (r.number < 1) continue;
        const QString& time = passTime(p.pass, r);
        if (judgeResult(r, time, p.pass, relay, standard.time, run.options) != Judgement::Accepted) continue;
        if (reached.judged(competitorsOf(r, p.pass, relay))) continue;
        run.showNumber(r.number);
        if (relay) {
            // Pass 1 stages the team and its legs; pass 2 the first swimmer in the
            // standard's own (individual) event.
            if (p.pass == 1) stageRelay(run, r, standard.kind, time, reached);
            else stageSwimmer(run, r.legs[0], standard.kind, time);
            continue;
        }
        switch (run.staging.lookup(r.number, standard.kind, time)) {
        case AchieverStaging::Staged::NotSlower: break;
        case AchieverStaging::Staged::Slower:
            run.staging.replaceTime(r.number, standard.kind, stagedTime(time));
            break;
        case AchieverStaging::Staged::No: stageSwimmer(run, r.number, standard.kind, time); break;
        }
    }
}

// The faster valid time of the competitor's other rounds, when it beats the final's: a
// normal or open swim's time; a withdrawn, disqualified or given-up swim's never counts.
QString fasterOtherRound(const Extraction& run, const EventKind& kind, qint32 number, const QString& time) {
    QString best = time;
    std::optional<qint32> bestKey = resultTimeKey(time);
    for (const ResultRow& other : otherRoundsOf(kind, number, run.options.classes)) {
        if (!statusHasTime(other.status)) continue;
        const auto key = resultTimeKey(other.goal);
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
    const AchieverOptions& options = run.options;
    std::vector<TimePass> passes{{1, standard.kind, resultsOfKind(standard.kind, options.selection, options.classes)}};
    if (const auto second = secondPassKind(standard.kind, options))
        passes.push_back({2, *second, resultsOfKind(*second, options.selection, options.classes)});
    const Reached reached = options.nonAchievers ? reachedCompetitors(passes, standard.time, options) : Reached{};
    for (const TimePass& p : passes) timePass(run, standard, p, reached);
    run.progress.showNumber(QString());
}

void subRankExtract(Extraction& run, const StandardRow& standard) {
    const int limit = run.options.rankLimit;
    if (limit < 1) return;
    const EventKind& kind = standard.kind;
    const RoundGroup rounds = run.options.selection == RoundGroup::All ? RoundGroup::Finals : run.options.selection;
    int position = 0, place = 0;
    std::optional<qint32> previous;
    for (const ResultRow& r : resultsOfKind(kind, rounds, run.options.classes)) {
        run.progress.pump();
        // Normal and open swims are ranked together.
        if (r.number < 1 || !statusHasTime(r.status)) continue;
        const auto key = resultTimeKey(r.goal);
        if (!key) continue;
        ++position;
        if (key != previous) place = position;
        previous = key;
        if (place > limit) break;
        QString time = r.goal;
        if (run.options.selection == RoundGroup::All) time = fasterOtherRound(run, kind, r.number, time);
        if (!kind.isRelay() && run.staging.lookup(r.number, kind, time) != AchieverStaging::Staged::No) continue;
        run.showNumber(r.number);
        if (kind.isRelay()) stageRelay(run, r, kind, time);
        else stageSwimmer(run, r.number, kind, time);
    }
    run.progress.showNumber(QString());
}
