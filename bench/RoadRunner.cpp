/*
 * Times the two sides of a road against each other and turns the medians into a verdict and a line
 * of text. runRoadEverywhere() builds a new fixture for each storage and size, passes it to
 * runFixture(), and has judgeRoad() weigh the collected figures. roadLine() then only formats that
 * outcome, while profileRoad() is a separate path that repeats one side and reaches no verdict. In
 * both paths the temporary folder is set before the fixture is made and outlives it.
 */
#include "RoadRunner.h"

#include "platform/db/MeetConnection.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// A toggle, not a switch on: the calls must come in pairs, and collection must be off at the
// start, or the wrong part is counted.
#define MIORA_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
// Without the valgrind header profiling still runs and prints its median, but marks nothing for
// callgrind.
#define MIORA_COLLECT() ((void)0)
#endif

namespace {

// The preparation comes before the timer starts, so its cost stays out of the figure.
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

// Takes a copy, since sorting would reorder the caller's rounds. An even count averages the middle
// two: 2, 4, 5, 9 gives 4.5; no values give 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

RoadTimes runFixture(RoadFixture& fixture, int rounds) {
    timeMs(fixture, true);  // warm caches on both sides alike
    timeMs(fixture, false);
    std::vector<double> ours, base;
    for (int i = 0; i < rounds; ++i) {
        // Even rounds start with the program, odd ones with the baseline, so a drift in the
        // machine's speed does not always fall on the same side. The two times are sorted back to
        // their own side below.
        const bool oursFirst = i % 2 == 0;
        const double first = timeMs(fixture, oursFirst);
        const double second = timeMs(fixture, !oursFirst);
        ours.push_back(oursFirst ? first : second);
        base.push_back(oursFirst ? second : first);
    }
    return {median(ours), median(base)};
}

void profileRoad(const Road& road, bool measured, int calls, const MeetStorage& storage, RoadSize size) {
    TemporaryFolderOn folder(storage);
    std::unique_ptr<RoadFixture> fixture = road.make(size);
    // Both sides are warmed before any collection, even though only one is profiled.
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
    std::printf("%s%s, %s on the %s: %d calls, median %.3f ms\n", qPrintable(road.name), size.half ? " at half size" : "",
                measured ? "measured" : "baseline", qPrintable(storage.label), calls, median(times));
    std::fflush(stdout);
}

namespace {

// Runs the road at a size, with its files in a fresh folder on `storage` (none: where
// the temporary folder is); whether its fixture opened a meet goes to `openedMeet`.
RoadTimes runOn(const Road& road, RoadSize size, int rounds, const MeetStorage* storage, bool* openedMeet = nullptr) {
    // Declared before the fixture, so it is destroyed after it: the fixture can still close its
    // files while their folder exists. Left empty, TMPDIR stays as it is.
    std::optional<TemporaryFolderOn> folder;
    if (storage) folder.emplace(*storage);
    std::unique_ptr<RoadFixture> fixture = road.make(size);
    // Asked as soon as the fixture is built; a meet opened only later, during a round, does not
    // count.
    if (openedMeet) *openedMeet = gdbMain.isOpen();
    return runFixture(*fixture, rounds);
}

}  // namespace

RoadOutcome runRoadEverywhere(const Road& road, int rounds, const MeetStorage& disk, const MeetStorage& ramDisk) {
    RoadOutcome outcome;
    RoadFigures& f = outcome.figures;
    // Only an explicit false skips the folder on disk. An unset flag must get one too, because
    // whether the fixture opens a meet is known only once it has been built.
    const MeetStorage* diskFolder = road.database == false ? nullptr : &disk;
    bool openedMeet = false;
    f.disk = runOn(road, {}, rounds, diskFolder, &openedMeet);
    if (road.kind == RoadKind::WholeMeet) f.half = runOn(road, {.half = true}, rounds, diskFolder);
    // A flag that is set wins over what the fixture did; openedMeet, from the full-size disk run,
    // decides only when it is unset.
    if (road.database.value_or(openedMeet)) f.ramDisk = runOn(road, {}, rounds, &ramDisk);
    outcome.verdict = judgeRoad(road.kind, road.measure == Road::Measure::MsOver, f);
    return outcome;
}

namespace {

// Two decimals below 10, one from there on: 2.571 gives "2.57" and 47.23 gives "47.2".
QString ms(double v) { return QString::number(v, 'f', v < 10 ? 2 : 1); }

QString twoPlaces(double v) { return QString::number(v, 'f', 2); }

QString missed(bool passes) { return passes ? QString() : QStringLiteral("  MISSED"); }

// The baseline compared: "ratio 1.04", or "2.49 ms over".
QString compared(const Road& road, const RoadTimes& t) {
    return road.measure == Road::Measure::MsOver ? ms(t.msOver()) + QStringLiteral(" ms over")
                                                 : QStringLiteral("ratio ") + twoPlaces(t.ratio());
}

// Each figure carries its own mark from the verdict, so the line shows which of disk, growth and
// RAM disk missed.
QString wholeMeetLine(const Road& road, const RoadOutcome& outcome) {
    const RoadFigures& f = outcome.figures;
    QString line = QStringLiteral("%1: %2 ms vs %3 ms %4, %5 (target %6)%7")
                       .arg(road.name, ms(f.disk.measuredMs), ms(f.disk.baselineMs), road.baselineLabel,
                            compared(road, f.disk), twoPlaces(kWholeMeetRatio), missed(outcome.verdict.disk));
    if (f.half) {
        line += QStringLiteral("; half size %1 ms vs %2 ms, growth %3 (limit %4, or %5 times raw; raw %6)%7")
                    .arg(ms(f.half->measuredMs), ms(f.half->baselineMs), twoPlaces(growth(f)), twoPlaces(kGrowthLimit),
                         twoPlaces(kGrowthOverBaseline), twoPlaces(baselineGrowth(f)), missed(outcome.verdict.growth));
    } else {
        // The verdict counts a missing half-size figure as missed growth, so the mark belongs here
        // as well.
        line += QStringLiteral("; not run at half size") + missed(outcome.verdict.growth);
    }
    if (f.ramDisk)
        line += QStringLiteral(" | RAM disk: %1 ms vs %2 ms, %3 (target %4)%5")
                    .arg(ms(f.ramDisk->measuredMs), ms(f.ramDisk->baselineMs), compared(road, *f.ramDisk),
                         twoPlaces(kWholeMeetRamDiskRatio), missed(outcome.verdict.ramDisk));
    return line;
}

// " (target 1.50: the baseline is over the ceiling)" where the ratio judges a felt road.
QString heldToRatio(const Road& road, const RoadTimes& t) {
    // Mirrors the choice judgeRoad() makes and must change with it. For a key with its 50 ms
    // ceiling, a baseline of 60 ms shows the ratio's target and one of 50 ms does not.
    if (road.measure == Road::Measure::MsOver || t.baselineMs <= feltCeilingMs(road.kind)) return QString();
    return QStringLiteral(" (target %1: the baseline is over the ceiling)").arg(twoPlaces(kWholeMeetRatio));
}

// The ceiling is printed beside the figure it limits: after the time over the baseline for a
// MsOver road, otherwise after the program's own time.
QString feltLine(const Road& road, const RoadOutcome& outcome) {
    const RoadFigures& f = outcome.figures;
    const QString ceiling = QStringLiteral("(ceiling %1 ms)").arg(feltCeilingMs(road.kind));
    QString line;
    if (road.measure == Road::Measure::MsOver)
        line = QStringLiteral("%1: %2 ms vs %3 ms %4, %5 %6%7")
                   .arg(road.name, ms(f.disk.measuredMs), ms(f.disk.baselineMs), road.baselineLabel, compared(road, f.disk),
                        ceiling, missed(outcome.verdict.disk));
    else
        line = QStringLiteral("%1: %2 ms %3 vs %4 ms %5, %6%7%8")
                   .arg(road.name, ms(f.disk.measuredMs), ceiling, ms(f.disk.baselineMs), road.baselineLabel,
                        compared(road, f.disk), heldToRatio(road, f.disk), missed(outcome.verdict.disk));
    if (f.ramDisk)
        line += QStringLiteral(" | RAM disk: %1 ms vs %2 ms, %3%4%5")
                    .arg(ms(f.ramDisk->measuredMs), ms(f.ramDisk->baselineMs), compared(road, *f.ramDisk),
                         heldToRatio(road, *f.ramDisk), missed(outcome.verdict.ramDisk));
    return line;
}

}  // namespace

QString roadLine(const Road& road, const RoadOutcome& outcome) {
    return road.kind == RoadKind::WholeMeet ? wholeMeetLine(road, outcome) : feltLine(road, outcome);
}
