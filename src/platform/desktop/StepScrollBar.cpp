#include "platform/desktop/StepScrollBar.h"

#include <QMouseEvent>
#include <QTimerEvent>

#include <utility>

#include "platform/desktop/MsgBox.h"

StepScrollBar::StepScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    // A click on the track and a notch of the wheel move a page at most: one thing.
    setPageStep(1);
}

template <class Step>
void StepScrollBar::step(Step&& run) {
    const int boxes = msgBoxCount();
    const bool outer = !std::exchange(m_stepping, true);
    run();
    if (outer) m_stepping = false;
    if (msgBoxCount() != boxes) endPress();
}

void StepScrollBar::endPress() {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QScrollBar::mouseReleaseEvent(&release);
}

void StepScrollBar::mousePressEvent(QMouseEvent* event) {
    step([&] { QScrollBar::mousePressEvent(event); });
}

// A press that left its arrow and comes back onto it steps again at once.
void StepScrollBar::mouseMoveEvent(QMouseEvent* event) {
    step([&] { QScrollBar::mouseMoveEvent(event); });
}

void StepScrollBar::timerEvent(QTimerEvent* event) {
    // The repeat of a press whose step is still under way: the step has brought up a box
    // (nothing else lets a repeat in before the step is done).
    if (m_stepping && repeatAction() != SliderNoAction) {
        endPress();
        return;
    }
    step([&] { QScrollBar::timerEvent(event); });
}
