/*
 * Starts real programs through /bin/sh and checks how a command line is split, that a waiting
 * start lets the caller's timers fire, and that a program which can't start gives 0 with or
 * without waiting.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/process/ProcessLauncher.h"

namespace {

TEST(ProcessLauncher, SplitsLikeACommandLine) {
    EXPECT_EQ(process::splitCommandLine(QStringLiteral("\"/opt/My App/app\" /s  x")),
              (QStringList{QStringLiteral("/opt/My App/app"), QStringLiteral("/s"), QStringLiteral("x")}));
}

TEST(ProcessLauncher, WaitingKeepsTimersRunningUntilTheProgramEnds) {
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ended"));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    QElapsedTimer clock;
    clock.start();
    // sh takes the argument after the script as $0, so the marker path needs no quoting of its
    // own, and the file appears only after the sleep.
    const qint64 pid = process::startProgram(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.4; : > \"$0\""), marker},
        true);
    EXPECT_GT(pid, 0);
    EXPECT_TRUE(QFile::exists(marker));  // returned only after the end
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_GE(ticks, 10);                // the timer kept firing meanwhile
}

TEST(ProcessLauncher, WithoutWaitReturnsAtOnce) {
    QElapsedTimer clock;
    clock.start();
    EXPECT_GT(process::startCommandLine(QStringLiteral("/bin/sh -c \"sleep 1\""), false), 0);
    // The program sleeps for 1000 ms, so a call that waited for it could not stay under 900.
    EXPECT_LT(clock.elapsed(), 900);
}

TEST(ProcessLauncher, AProgramThatCannotStartGivesZero) {
    EXPECT_EQ(process::startCommandLine(QStringLiteral("/no/such/program -x"), false), 0);
    EXPECT_EQ(process::startCommandLine(QStringLiteral("/no/such/program -x"), true), 0);
    EXPECT_EQ(process::startCommandLine(QStringLiteral("   "), true), 0);
}

}  // namespace
