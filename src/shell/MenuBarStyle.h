#pragma once

#include <QPixmap>
#include <QProxyStyle>

#include "shell/KeptDrawings.h"

// The main window's menu bar drawn as the application's style draws it, each title once
// per look: a title's drawing (its text laid out and shaped, through the fonts that hold
// its Japanese) is kept and laid down again whenever the bar is repainted with the title
// looking the same — the same text, state, size, palette and font. So is the bar's room
// around its titles (a line drawn with a pen across the whole bar).
class MenuBarStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    struct Look {
        int element = 0;
        QString text;
        qint64 palette = 0;
        int colorGroup = 0;
        int state = 0;
        int direction = 0;
        int underline = 0;
        QSize size;
        qreal pixelRatio = 1;
        QFont font;
        qint64 icon = 0;
        bool operator==(const Look& other) const = default;
    };
    friend size_t qHash(const Look& look, size_t seed) noexcept;

    static void layDown(QPainter& painter, const QRect& place, const QPixmap& drawing);

    // A bar shows about ten titles, each in a few states and two colour groups.
    mutable kept::Drawings<Look> m_drawings{256};
};
