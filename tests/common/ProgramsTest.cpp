/*
 * Checks how a program is started or, if a known window already carries its title, brought forward
 * instead. The fixture registers windows in the shared PeerWindows list, funFindWindow searches
 * that list, and funRunProgram uses the search before it starts anything. Real commands run
 * through /bin/sh and leave a marker file, which shows whether they ran.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "common/Programs.h"
#include "platform/windows/PeerWindows.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Known windows registered for one test and forgotten afterwards.
class KnownWindows : public ::testing::Test {
protected:
    // The list is shared by the whole process, so a window left behind would be found by later
    // tests. Its raise callback also holds this, which must not be used once the fixture is gone.
    ~KnownWindows() override {
        for (qint32 h : handles) PeerWindows::instance().remove(h);
    }

    qint32 add(const QString& title, qint64 pid = 0, qint32 parent = 0) {
        const qint32 h = PeerWindows::instance().add(title, pid, [this, title] { raised << title; }, parent);
        // Only windows without a parent are noted, so the destructor calls remove for those alone.
        if (parent == 0) handles.push_back(h);
        return h;
    }

    std::vector<qint32> handles;
    QStringList raised;
};

TEST_F(KnownWindows, FindWindowMatchesAPieceOfTheTitleIgnoringCase) {
    add(QStringLiteral("メニュー"));
    const qint32 abc = add(QStringLiteral("xABCx"));
    EXPECT_EQ(funFindWindow(QStringLiteral("abc")), abc);
    EXPECT_EQ(funFindWindow(QStringLiteral("none")), 0);
}

TEST_F(KnownWindows, InnerWindowsAreSearchedBeforeTheirWindow) {
    // Both outer and inner contain 電光表示, so that search shows the order: inner wins although outer
    // was added first. The two untitled windows come first in the list and must be passed over
    // even for an empty piece.
    const qint32 untitled = add(QString());
    const qint32 outer = add(QStringLiteral("電光表示 Ver.2"));
    const qint32 inner = add(QStringLiteral("電光表示 - 画面"), 0, outer);
    const qint32 innerUntitled = add(QString(), 0, untitled);
    Q_UNUSED(innerUntitled);
    EXPECT_EQ(funFindWindow(QStringLiteral("電光表示")), inner);
    EXPECT_EQ(funFindWindow(QStringLiteral("Ver.2")), outer);
    // An empty piece matches the first window in that order that has a title.
    EXPECT_EQ(funFindWindow(QString()), inner);
}

TEST_F(KnownWindows, RunProgramBringsAKnownWindowForwardAndStartsNothing) {
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    add(QStringLiteral("電光表示"), 4242);
    ScriptedMsgBox boxes;
    // With a matching window nothing is started, so wait makes no difference: both calls return
    // the registered 4242 and raise the window once each.
    for (bool wait : {false, true}) {
        EXPECT_EQ(funRunProgram(QStringLiteral("/bin/sh -c \": > %1\"").arg(marker),
                                QStringLiteral("電光表示"), wait, vbMinimizedFocus),
                  4242);
    }
    EXPECT_EQ(raised, (QStringList{QStringLiteral("電光表示"), QStringLiteral("電光表示")}));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(KnownWindows, RunProgramStartsTheCommandWhenNoWindowMatches) {
    add(QStringLiteral("電光表示"), 4242);
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started"));
    // The timer can tick only if the wait keeps handling events. The command sleeps 0.3 seconds,
    // room for about 30 ticks of 10 ms, so asking for 5 leaves slack on a busy machine.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    // An empty title never looks for a window; the command line is trimmed.
    const qint32 pid = funRunProgram(
        QStringLiteral("  /bin/sh -c \"sleep 0.3; : > %1\"  ").arg(marker), QString(), true, vbNormalFocus);
    EXPECT_GT(pid, 0);
    EXPECT_NE(pid, 4242);
    // The marker is written after the sleep, so it exists here only because the call waited for
    // the command to end.
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_GE(ticks, 5);  // the window kept working while waiting
    EXPECT_TRUE(raised.isEmpty());
}

TEST_F(KnownWindows, RunProgramThatCannotStartGivesZeroSilently) {
    ScriptedMsgBox boxes;
    EXPECT_EQ(funRunProgram(QStringLiteral("/no/such/電光表示.exe"), QStringLiteral("電光表示"), false,
                            vbMinimizedFocus),
              0);
    // An empty command gives the same 0 as a missing program, so callers have one value to test
    // for failure.
    EXPECT_EQ(funRunProgram(QString(), QString(), true, vbNormalFocus), 0);
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
