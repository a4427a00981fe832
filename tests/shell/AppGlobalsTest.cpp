#include <gtest/gtest.h>

#include "shell/AppGlobals.h"
#include "shell/frmSplash.h"

#include <QLabel>

namespace {

TEST(AppGlobals, WindowTitleCarriesTheVersionWithOneDecimal) {
    EXPECT_EQ(funWindowTitle(), QStringLiteral("競泳ミオラ(Ver5.1)"));
    EXPECT_EQ(programFileVersion(), QStringLiteral("5.1.2"));
}

TEST(Splash, ShowsTheVersionWithItsRevision) {
    frmSplash splash;
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("Version 5.1.2"));
}

TEST(Splash, WaitEndsOneSecondAfterTheNearestWholeSecond) {
    struct Case {
        qint64 msSinceMidnight;
        int waitMs;
    };
    const Case cases[] = {
        {10 * 1000 + 300, 700},    // .3 rounds down
        {10 * 1000 + 700, 1300},   // .7 rounds up
        {10 * 1000 + 500, 500},    // a half goes to the even second (10)
        {11 * 1000 + 500, 1500},   // ... and here to 12
        {10 * 1000, 1000},
        {86399 * 1000 + 700, 1300},  // just before midnight the wait still ends
        {86399 * 1000 + 999, 1001},
    };
    for (const Case& c : cases) EXPECT_EQ(splashWaitMs(c.msSinceMidnight), c.waitMs) << c.msSinceMidnight;
}

}  // namespace
