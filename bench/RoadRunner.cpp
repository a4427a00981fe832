#include "RoadRunner.h"

#include "platform/db/MeetConnection.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MIORA_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define MIORA_COLLECT() ((void)0)
#endif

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

RoadResult runFixture(RoadFixture& fixture, int rounds) {
    timeMs(fixture, true);  // warm caches on both sides alike
    timeMs(fixture, false);
    std::vector<double> ours, base;
    for (int i = 0; i < rounds; ++i) {
        const bool oursFirst = i % 2 == 0;
        const double first = timeMs(fixture, oursFirst);
        const double second = timeMs(fixture, !oursFirst);
        ours.push_back(oursFirst ? first : second);
        base.push_back(oursFirst ? second : first);
    }
    return {median(ours), median(base)};
}

void profileRoad(const Road& road, bool measured, int calls, const MeetStorage& storage) {
    TemporaryFolderOn folder(storage);
    std::unique_ptr<RoadFixture> fixture = road.make();
    timeMs(*fixture, true);
    timeMs(*fixture, false);
    std::vector<double> times;
    for (int i = 0; i < calls; ++i) {
        fixture->prepare(measured);
        QElapsedTimer timer;
        timer.start();
        MIORA_COLLECT();
        if (measured)
            fixture->measured();
        else
            fixture->baseline();
        MIORA_COLLECT();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%s, %s on the %s: %d calls, median %.3f ms\n", qPrintable(road.name),
                measured ? "measured" : "baseline", qPrintable(storage.label), calls, median(times));
    std::fflush(stdout);
}

RoadResult runRoad(const Road& road, int rounds) {
    std::unique_ptr<RoadFixture> fixture = road.make();
    return runFixture(*fixture, rounds);
}

bool RoadOutcome::passes(const Road& road) const {
    return result.passes(road) && (!hasRamDisk || ramDisk.passesOnRamDisk(road));
}

RoadOutcome runRoadEverywhere(const Road& road, int rounds, const MeetStorage& disk, const MeetStorage& ramDisk) {
    RoadOutcome outcome;
    if (road.database == false) {
        outcome.result = runRoad(road, rounds);
        return outcome;
    }
    bool database = false;
    {
        TemporaryFolderOn onDisk(disk);
        std::unique_ptr<RoadFixture> fixture = road.make();
        database = road.database.value_or(gdbMain.isOpen());
        outcome.result = runFixture(*fixture, rounds);
    }
    if (!database) return outcome;
    TemporaryFolderOn inMemory(ramDisk);
    outcome.ramDisk = runRoad(road, rounds);
    outcome.hasRamDisk = true;
    return outcome;
}

namespace {

QString ms(double v) { return QString::number(v, 'f', v < 10 ? 2 : 1); }

QString missed(bool passes) { return passes ? QString() : QStringLiteral("  MISSED"); }

QString comparison(const Road& road, const RoadResult& r, double target) {
    if (road.measure == Road::Measure::MsOver)
        return QStringLiteral("%1 ms over (target %2 ms)").arg(QString::number(r.msOver(), 'f', 2), QString::number(target, 'f', 2));
    return QStringLiteral("ratio %1 (target %2)").arg(QString::number(r.ratio(), 'f', 2), QString::number(target, 'f', 2));
}

}  // namespace

QString roadLine(const Road& road, const RoadOutcome& outcome) {
    const RoadResult& r = outcome.result;
    QString line = QStringLiteral("%1: %2 ms vs %3 ms %4, %5%6")
                       .arg(road.name, ms(r.measuredMs), ms(r.baselineMs), road.baselineLabel,
                            comparison(road, r, road.target), missed(r.passes(road)));
    if (outcome.hasRamDisk) {
        const RoadResult& m = outcome.ramDisk;
        const double target = road.measure == Road::Measure::MsOver ? road.target : road.ramDiskTarget;
        line += QStringLiteral(" | RAM disk: %1 ms vs %2 ms, %3%4")
                    .arg(ms(m.measuredMs), ms(m.baselineMs), comparison(road, m, target), missed(m.passesOnRamDisk(road)));
    }
    return line;
}
