#pragma once
// A road of the benchmark: a piece of the program's work measured against the same
// work done directly with the raw library, in the same run, interleaved. What it must
// show to pass depends on its kind (RoadVerdict.h): a felt road stays within what a
// person notices, a whole-meet job within its ratio to the baseline and its growth.
//
// A road file registers its roads with a static RoadRegistration; the benchmark
// program runs every registered road (or those named on its command line). A road
// whose work reads or writes a meet is a database road: it runs twice, with its meet
// on disk and on a RAM disk. A road whose fixture opens a meet (the program's gdbMain)
// is taken for one unless it says otherwise. A whole-meet job builds its meet at the
// size it is given, and runs again at half its size:
//
//   class SeedEveryEvent final : public RoadFixture {
//   public:
//       explicit SeedEveryEvent(RoadSize size) { ... size.of(kEvents) events ... }  // once, not measured
//       void measured() override { ... the program's seeding ... }
//       void baseline() override { ... the same rows through sqlite3_* ... }
//   };
//   const RoadRegistration seeding({.name = "seeding", .baselineLabel = "raw", .kind = RoadKind::WholeMeet,
//                                   .make = [](RoadSize size) { return std::make_unique<SeedEveryEvent>(size); }});
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "RoadVerdict.h"

// What one road measures. Built before the road runs and destroyed after it, so a
// road may open its own meet (the program's one open meet) for as long as it lives.
class RoadFixture {
public:
    virtual ~RoadFixture() = default;
    virtual void measured() = 0;  // the program's road
    virtual void baseline() = 0;  // the same work done directly
    // Untimed, before each run of either side (what the road's user would have done
    // before the work measured: typed a change into a screen ...).
    virtual void prepare(bool /*measured*/) {}
};

// The size a fixture builds its meet at: the road's full size, or half of it.
struct RoadSize {
    bool half = false;
    // A count of the road's meet at this size: n, or half of n.
    int of(int n) const { return half ? n / 2 : n; }
};

struct Road {
    // How the two medians are shown: their ratio, or the time the program takes over
    // the baseline (for roads whose baseline is what the program waits for anyway: a
    // transfer, the start of a process). A felt road over its baseline is judged by
    // that time.
    enum class Measure { Ratio, MsOver };

    QString name;           // "heat save"
    QString baselineLabel;  // how the baseline is named on the line: "raw"
    RoadKind kind = RoadKind::WholeMeet;
    // The fixture at a size; a felt road is built at its full size only.
    std::function<std::unique_ptr<RoadFixture>(RoadSize)> make;
    int rounds = 15;        // interleaved rounds; each gives one time of either side
    Measure measure = Measure::Ratio;
    // A database road keeps its files (the meet, the raw side's connection to it) in the
    // temporary folder, and runs once with that folder on disk and once on a RAM disk.
    // Unset: a database road when its fixture has opened a meet.
    std::optional<bool> database;
};

class RoadRegistry {
public:
    static void add(Road road);
    static const std::vector<Road>& roads();
};

struct RoadRegistration {
    explicit RoadRegistration(Road road) { RoadRegistry::add(std::move(road)); }
};

// A program the benchmark starts as a child process of its own, for roads whose work
// includes the process start (`miora_bench --child NAME` runs it instead of the roads;
// it makes its own application object). Its result is the process's exit code.
using ChildMain = std::function<int(int argc, char** argv)>;
struct ChildRegistration {
    ChildRegistration(const QString& name, ChildMain main);
};
// Runs the child program of that name; -1 when there is none.
int runChildProgram(const QString& name, int argc, char** argv);
// Starts this program as the named child and waits for it; true when it exited with 0.
bool startChildProgram(const QString& name);
