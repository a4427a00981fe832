/*
 * The program folder follows the MIORA_HOME environment variable and falls back to the
 * executable's own folder; the variable is looked up at the call, so unsetting it mid-test takes
 * effect.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "platform/desktop/ProgramFolder.h"
#include "support/TempProgramFolder.h"

namespace {

TEST(ProgramFolder, MioraHomeNamesTheProgramFolder) {
    TempProgramFolder home;
    EXPECT_EQ(gsAppPath, QDir(home.path()).absolutePath());
    EXPECT_EQ(programFolder(), QDir(home.path()).absolutePath());
}

TEST(ProgramFolder, WithoutMioraHomeItIsTheExecutablesFolder) {
    TempProgramFolder home;  // restores the environment afterwards
    qunsetenv("MIORA_HOME");
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath());
}

}  // namespace
