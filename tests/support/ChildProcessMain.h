#pragma once
// A test executable can run as a helper process of its own tests (a second
// terminal, say): a test file registers the helper's main under an environment
// variable, and when the executable starts with that variable set, the test main
// runs the helper instead of the tests.
#include <functional>

// Registers `main` to run when the environment variable `variable` is set.
// Returns true, so that it can initialise a static.
bool registerChildProcessMain(const char* variable, std::function<int()> main);

// Runs the registered helper whose variable is set; false when none is.
bool runChildProcessMain(int& exitCode);
