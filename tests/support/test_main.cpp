// The main of every test executable: a QApplication on the offscreen platform,
// the font substitutions, then GoogleTest (or a helper process of the tests).
#include <gtest/gtest.h>

#include <QApplication>

#include "common/FontSubstitution.h"
#include "support/ChildProcessMain.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    registerFontSubstitutions();
    int exitCode = 0;
    if (runChildProcessMain(exitCode)) return exitCode;
    return RUN_ALL_TESTS();
}
