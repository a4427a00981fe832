/*
 * Judges a result's time against a standard and picks the event whose results serve a standard's
 * second pass. Status and time are checked before the comparison, so a result without a counting
 * swim is Excluded and does not turn into a non-achiever.
 */
#include "exchange/achievers/AchieverJudging.h"

#include "common/TimeText.h"
#include "meet/ResultStatus.h"

namespace {

bool statusCounts(const ResultRow& r, int pass, bool relay) {
    if (statusSwum(r.status)) return true;
    // The first swimmer of a relay disqualified for a later leg.
    return pass == 2 && relay && r.status == 2 && r.failedLeg != 1;
}

}  // namespace

Judgement judgeResult(const ResultRow& result, const QString& time, int pass, bool relay, const QString& standard,
                      const AchieverOptions& options) {
    if (!statusCounts(result, pass, relay)) return Judgement::Excluded;
    const auto t = resultTimeKey(time);
    if (!t) return Judgement::Excluded;
    // A standard of no time ("99:99.99") is reached by nobody and missed by everyone.
    const auto s = resultTimeKey(standard);
    const int unit = options.tenths ? 10 : 1;
    // Integer division drops the last digit of both keys when tenths is set: 2659 against a
    // standard of 2650 compares 265 with 265 and reaches it, while undivided it misses.
    const bool reached = s && *t / unit <= *s / unit;
    return reached != options.nonAchievers ? Judgement::Accepted : Judgement::Missed;
}

std::optional<EventKind> secondPassKind(const EventKind& standard, const AchieverOptions& options) {
    const QString& distance = standard.distance;
    if (standard.stroke == u"1" && distance == u"6" && options.split800)
        return EventKind{standard.sex, QStringLiteral("7"), QStringLiteral("1"), standard.klass};
    const bool relayDistance = distance == u"2" || distance == u"3" || distance == u"4";
    // Past this check the distance is 2, 3 or 4, so the index below stays within 0 to 2.
    if (!relayDistance) return std::nullopt;
    // Four times 50, 100, 200 m: 200, 400, 800 m.
    const QString relay = QString(QStringLiteral("456")[distance.toInt() - 2]);
    if (standard.stroke == u"1" && options.relayFirst)
        return EventKind{standard.sex, relay, QStringLiteral("6"), standard.klass};
    if (standard.stroke == u"2" && options.medleyFirst)
        return EventKind{standard.sex, relay, QStringLiteral("7"), standard.klass};
    return std::nullopt;
}
