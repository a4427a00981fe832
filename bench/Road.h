#pragma once
// A road of the benchmark: a piece of the program's work measured against the same
// work done directly with the raw library, in the same run, interleaved. The road
// passes when the ratio of the two medians stays at or below its target.
//
// A road file registers its roads with a static RoadRegistration; the benchmark
// program runs every registered road (or those named on its command line). A road
// whose work reads or writes a meet is a database road: it runs twice, with its meet
// on disk and on a RAM disk, and is measured against both targets. A road whose fixture
// opens a meet (the program's gdbMain) is taken for one unless it says otherwise:
//
//   class HeatSave final : public RoadFixture {
//   public:
//       HeatSave() { ... build the meet ... }      // once, not measured
//       void measured() override { ... the program's save ... }
//       void baseline() override { ... the same rows through sqlite3_* ... }
//   };
//   const RoadRegistration heatSave({.name = "heat save", .baselineLabel = "raw", .target = 1.5,
//                                    .make = [] { return std::make_unique<HeatSave>(); }});
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

struct Road {
    // How the two medians are compared: their ratio, or the time the program takes
    // over the baseline (for roads whose baseline is a transfer the program waits for).
    enum class Measure { Ratio, MsOver };

    QString name;           // "heat save"
    QString baselineLabel;  // how the baseline is named on the line: "raw"
    double target = 1.5;    // the largest ratio (or ms over the baseline) that passes
    std::function<std::unique_ptr<RoadFixture>()> make;
    int rounds = 15;        // interleaved rounds; each gives one time of either side
    Measure measure = Measure::Ratio;
    // A database road keeps its files (the meet, the raw side's connection to it) in the
    // temporary folder, and runs once with that folder on disk, where `target` applies,
    // and once on a RAM disk, where `ramDiskTarget` applies: the program's own work
    // against the raw library's, which the disk's sync hides. Unset: a database road when
    // its fixture has opened a meet.
    std::optional<bool> database;
    double ramDiskTarget = 2.5;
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
