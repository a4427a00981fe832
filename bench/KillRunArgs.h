#pragma once
// The arguments of the kill programs: `<program> [rounds] [seed] [size]`, where size is
// the meet's size where the program takes one (swimmers, events). The seed is the clock
// unless given, so that a run that finds a fault can be repeated with the seed it printed.
#include <QDateTime>
#include <cstdlib>
#include <optional>

struct KillRunArgs {
    int rounds = 0;
    unsigned seed = 0;
    int size = 0;
};

// Empty when a count is not a positive number. A program without a size passes 0 as
// its default size and leaves `size` at 0.
inline std::optional<KillRunArgs> parseKillRunArgs(int argc, char** argv, int defaultRounds, int defaultSize = 0) {
    KillRunArgs args;
    args.rounds = argc > 1 ? std::atoi(argv[1]) : defaultRounds;
    args.seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : unsigned(QDateTime::currentMSecsSinceEpoch());
    if (defaultSize > 0) args.size = argc > 3 ? std::atoi(argv[3]) : defaultSize;
    if (args.rounds < 1 || (defaultSize > 0 && args.size < 1)) return std::nullopt;
    return args;
}
