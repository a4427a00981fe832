#pragma once
// Waiting in a test for something the event loop brings about (a frame from the
// simulated unit, a timer's work), as a GoogleTest check: Qt's QTRY_ macros report
// to QTest and would let a GoogleTest test pass without its check.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Runs the event loop until `holds()` is true or `ms` have passed; true when it holds.
template <typename Condition>
bool waitFor(Condition holds, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!holds()) {
        if (deadline.hasExpired()) return holds();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

// Fails the test (and returns from it) when `condition` does not come true in time.
#define ASSERT_SOON(condition) ASSERT_TRUE(waitFor([&] { return bool(condition); })) << #condition
#define EXPECT_SOON(condition) EXPECT_TRUE(waitFor([&] { return bool(condition); })) << #condition
