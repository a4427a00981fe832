// The main of every test executable: a QApplication on the offscreen platform,
// the font substitutions, then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/FontSubstitution.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    registerFontSubstitutions();
    return RUN_ALL_TESTS();
}
