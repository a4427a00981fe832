#include "RoadRunner.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace {

double timeMs(RoadFixture& fixture, bool measured) {
    fixture.prepare(measured);
    QElapsedTimer timer;
    timer.start();
    if (measured)
        fixture.measured();
    else
        fixture.baseline();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

RoadResult runRoad(const Road& road, int rounds) {
    std::unique_ptr<RoadFixture> fixture = road.make();
    timeMs(*fixture, true);  // warm caches on both sides alike
    timeMs(*fixture, false);
    std::vector<double> ours, base;
    for (int i = 0; i < rounds; ++i) {
        const bool oursFirst = i % 2 == 0;
        const double first = timeMs(*fixture, oursFirst);
        const double second = timeMs(*fixture, !oursFirst);
        ours.push_back(oursFirst ? first : second);
        base.push_back(oursFirst ? second : first);
    }
    return {median(ours), median(base)};
}

QString roadLine(const Road& road, const RoadResult& r) {
    const auto ms = [](double v) { return QString::number(v, 'f', v < 10 ? 2 : 1); };
    const QString comparison = road.measure == Road::Measure::MsOver
                                   ? QStringLiteral("%1 ms over (target %2 ms)")
                                         .arg(QString::number(r.msOver(), 'f', 2), QString::number(road.target, 'f', 2))
                                   : QStringLiteral("ratio %1 (target %2)")
                                         .arg(QString::number(r.ratio(), 'f', 2), QString::number(road.target, 'f', 2));
    return QStringLiteral("%1: %2 ms vs %3 ms %4, %5%6")
        .arg(road.name, ms(r.measuredMs), ms(r.baselineMs), road.baselineLabel, comparison,
             r.passes(road) ? QString() : QStringLiteral("  MISSED"));
}
