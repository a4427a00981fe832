#include "online/screens/IntakeLayout.h"

#include <algorithm>

IntakeLayout placeIntakeControls(const IntakeLayoutSizes& s) {
    constexpr int kGap = 100;
    const int w = s.client.width();
    const int h = s.client.height();
    IntakeLayout l;
    l.result = QRect(0, 0, w, s.resultHeight);
    l.lap = QRect(0, s.resultHeight, w, s.lapHeight);
    const int below = s.resultHeight + s.lapHeight;
    l.records = QRect(QPoint(l.lap.width() - s.records.width(), below), s.records);
    // From F10 leftwards along the bottom; a row that is full goes on above, starting
    // left of the records grid.
    int x = l.lap.width();
    int y = h - s.button.height() - kGap;
    for (int i = 10; i >= 1; --i) {
        x -= s.button.width() + kGap;
        if (x < 0) {
            x = l.lap.width() - s.records.width() - s.button.width();
            y -= s.button.height() + kGap;
        }
        l.buttons[size_t(i)] = QRect(QPoint(x, y), s.button);
    }
    // The records grid ends above the buttons under it where the screen is too low for
    // its designed height.
    for (int i = 1; i <= 10; ++i) {
        const QRect& b = l.buttons[size_t(i)];
        if (b.left() < l.records.right() && b.right() > l.records.left() && b.top() < l.records.bottom() + kGap)
            l.records.setBottom(std::max(l.records.top() + s.records.height() / 3, b.top() - kGap - 1));
    }
    l.editLabel = l.buttons[5];
    l.frame = QRect(QPoint(0, below), s.frame);
    l.shiftLabel = QRect(QPoint(l.buttons[6].left() - 180, l.buttons[6].top() - s.shiftLabel.height()), s.shiftLabel);
    return l;
}
