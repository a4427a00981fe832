#include "RoadRunner.h"

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

namespace {

double timeMs(RoadFixture& fixture, bool measured) {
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
    fixture->measured();  // warm caches on both sides alike
    fixture->baseline();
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
    return QStringLiteral("%1: %2 ms vs %3 ms %4, ratio %5 (target %6)%7")
        .arg(road.name, ms(r.measuredMs), ms(r.baselineMs), road.baselineLabel,
             QString::number(r.ratio(), 'f', 2), QString::number(road.target, 'f', 2),
             r.passes(road) ? QString() : QStringLiteral("  MISSED"));
}
