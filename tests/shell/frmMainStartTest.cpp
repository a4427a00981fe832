/*
 * Shows a frmMain on its own, without a fixture, and checks its title, its MDI area and that
 * closing destroys it.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QPointer>
#include <QTest>

#include "shell/frmMain.h"

namespace {

TEST(frmMainStart, ShowsTheMainWindowAndClosesCleanly) {
    auto* w = new frmMain;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<frmMain> guard(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("競泳ミオラ"));
    EXPECT_NE(w->mdiArea(), nullptr);
    EXPECT_TRUE(w->close());
    QTest::qWait(0);
    // WA_DeleteOnClose deletes through a posted event, delivered here before guard is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace
