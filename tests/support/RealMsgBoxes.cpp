/*
 * Answers real message boxes from a 10 ms timer, which keeps firing inside a box's own event loop
 * while the code that showed it waits. Each tick looks for a visible modal box, waits for it to
 * hold the focus, records its text, sends Enter and reactivates the window behind. The constructor
 * takes out the installed box service so that real boxes appear, and the destructor puts it back.
 */
#include "support/RealMsgBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <utility>

#include "platform/desktop/MsgBox.h"

RealMsgBoxes::RealMsgBoxes(Reactivation reactivation) : m_reactivation(reactivation) {
    m_previous = setMsgBoxService(nullptr);
    connect(&m_timer, &QTimer::timeout, this, &RealMsgBoxes::answerTheOpenBox);
    m_timer.start(10);
}

RealMsgBoxes::~RealMsgBoxes() { setMsgBoxService(m_previous); }

void RealMsgBoxes::waitForAnswers(int count) const {
    for (int i = 0; i < 1000 && (m_texts.size() < count || QApplication::activeModalWidget()); ++i) QTest::qWait(20);
    for (int i = 0; i < 1000 && m_givingBack > 0; ++i) QTest::qWait(10);
    QTest::qWait(50);
}

void RealMsgBoxes::answerTheOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        m_waited = 0;
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !box->isAncestorOf(focus)) {
        // 300 ticks of 10 ms, about three seconds, before the box is given up.
        if (++m_waited < 300) return;
        ADD_FAILURE() << "the message box never took the focus: " << box->text().toStdString();
        box->close();
        return;
    }
    m_waited = 0;
    m_texts << box->text();
    // Once the box is gone the window manager gives the window the box stood over its
    // activation back, a moment later.
    QPointer<QWidget> owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    // The exchange clears the flag, so just one box gets a press without release.
    if (std::exchange(m_holdNext, false))
        QTest::simulateEvent(box->windowHandle(), true, Qt::Key_Return, {}, QString(), false);
    else
        QTest::keyClick(focus, Qt::Key_Return);
    const auto giveBack = [owner] {
        if (owner && owner->isVisible() && !QApplication::activeModalWidget()) owner->activateWindow();
    };
    if (m_reactivation == Reactivation::Later) {
        ++m_givingBack;
        // The fixture may be gone when this fires, hence the guarded pointer.
        QTimer::singleShot(20, [self = QPointer<RealMsgBoxes>(this), giveBack] {
            giveBack();
            if (self) --self->m_givingBack;
        });
        return;
    }
    giveBack();
    QApplication::processEvents();
}
