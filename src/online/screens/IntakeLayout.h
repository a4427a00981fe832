#pragma once
// The placement of the intake screen's controls for its inner size (twips, 15 to the
// pixel): the result grid across the top, the lap grid under it, the records grid
// under the lap grid at its right edge, the special-handling frame at the left, and
// the ten function-key buttons from F10 at the bottom right leftwards, a new row above
// (starting left of the records grid) when a row is full.
#include <QRect>
#include <QSize>

#include <array>

struct IntakeLayoutSizes {
    QSize client;   // the screen's inner size
    int resultHeight = 3465;
    int lapHeight = 3240;
    QSize records{5400, 1470};
    QSize button{1365, 600};
    QSize frame{2415, 1620};
    QSize shiftLabel;  // sized to its text
};

struct IntakeLayout {
    QRect result;
    QRect lap;
    QRect records;
    QRect frame;
    std::array<QRect, 11> buttons;  // 1-10
    QRect editLabel;   // over button 5
    QRect shiftLabel;  // above button 6
};

// All in twips.
IntakeLayout placeIntakeControls(const IntakeLayoutSizes& sizes);
