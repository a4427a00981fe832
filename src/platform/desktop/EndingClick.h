#pragma once
// While it lives, the mouse click under way goes nowhere, wherever it landed: its press,
// its release and a double click. An edit that a click ended and that was refused (a
// cell or a box keeps the focus) makes one, so that the click that asked to leave it
// neither presses a button nor moves another control. (A click that takes the focus
// from an edit ends it before the press itself is delivered.)
#include <QObject>

class EndingClick final : public QObject {
public:
    // Watches the whole application until it is deleted; `parent` owns it.
    explicit EndingClick(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
