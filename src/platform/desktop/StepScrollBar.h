#pragma once
// A scroll bar that steps through things one at a time (the heats of an event): a press
// held on an arrow or the track repeats its step, as any scroll bar's does, until a step
// brings up a message box (a question, a refusal). That step is the press's last: the
// repeat that comes while the step is still under way, under its box, steps nowhere, and
// the press ends with the step, as if its button had come up; the button still held
// after the box moves nothing more. One click is one step, whatever box it brings up:
// on an arrow, on the track beside the slider (its page is one thing), and one notch of
// the wheel.
#include <QScrollBar>

class StepScrollBar final : public QScrollBar {
public:
    explicit StepScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Runs what may step; a box shown meanwhile ends the press.
    template <class Step>
    void step(Step&& run);
    // The press ended as its release ends it: no repeat, the arrow up.
    void endPress();

    bool m_stepping = false;  // a step of the press is under way
};
