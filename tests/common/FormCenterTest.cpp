/*
 * Checks that subFormCenter puts a window in the middle of its screen, or of the workspace when it
 * sits in a QMdiArea.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include "common/FormCenter.h"

namespace {

TEST(FormCenter, AWindowMovesToTheMiddleOfItsScreen) {
    QWidget form;
    // With an odd width the halves may not come out even, so the test repeats the integer
    // division.
    form.resize(301, 100);
    form.move(0, 0);
    subFormCenter(&form);
    const QRect screen = form.screen()->geometry();
    EXPECT_EQ(form.frameGeometry().left(), screen.left() + (screen.width() - form.frameGeometry().width()) / 2);
    EXPECT_EQ(form.frameGeometry().top(), screen.top() + (screen.height() - form.frameGeometry().height()) / 2);
}

// Such a form must keep its position, so it is read after the state is set and compared after the
// call.
TEST(FormCenter, MinimisedAndMaximisedFormsStay) {
    for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        QWidget form;
        form.resize(200, 100);
        form.move(3, 4);
        form.setWindowState(state);
        const QPoint before = form.pos();
        subFormCenter(&form);
        EXPECT_EQ(form.pos(), before);
    }
}

TEST(FormCenter, AFormInTheWorkspaceMovesToTheMiddleOfTheWorkspace) {
    QMdiArea area;
    area.resize(600, 400);
    area.show();
    auto* form = new QWidget;
    QMdiSubWindow* frame = area.addSubWindow(form);
    frame->resize(200, 100);
    frame->move(0, 0);
    frame->show();
    // The inner form is passed, but it is its frame that moves, measured inside the viewport.
    subFormCenter(form);
    const QRect inside = area.viewport()->rect();
    EXPECT_EQ(frame->pos(), QPoint((inside.width() - frame->width()) / 2, (inside.height() - frame->height()) / 2));
}

}  // namespace
