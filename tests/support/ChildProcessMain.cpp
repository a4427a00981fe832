/*
 * Keeps a list of helper mains, each under an environment variable, and runs the first one
 * registered whose variable is set and not empty.
 */
#include "support/ChildProcessMain.h"

#include <QtGlobal>
#include <utility>
#include <vector>

namespace {

// Built on first call, so a static initialiser in another source file can register before this
// file's statics are set up.
std::vector<std::pair<const char*, std::function<int()>>>& registry() {
    static std::vector<std::pair<const char*, std::function<int()>>> r;
    return r;
}

}  // namespace

bool registerChildProcessMain(const char* variable, std::function<int()> main) {
    registry().emplace_back(variable, std::move(main));
    return true;
}

bool runChildProcessMain(int& exitCode) {
    for (const auto& [variable, main] : registry()) {
        if (qEnvironmentVariableIsEmpty(variable)) continue;
        exitCode = main();
        return true;
    }
    return false;
}
