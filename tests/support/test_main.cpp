// The main of every test executable: a QApplication on the offscreen platform,
// the font substitutions, then GoogleTest with the check that every test leaves the
// global state as it found it (or a helper process of the tests).
#include <gtest/gtest.h>

#include <QApplication>

#include "common/FontSubstitution.h"
#include "support/ChildProcessMain.h"
#include "support/GlobalStateCheck.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    registerFontSubstitutions();
    int exitCode = 0;
    if (runChildProcessMain(exitCode)) return exitCode;
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateCheck);
    return RUN_ALL_TESTS();
}
