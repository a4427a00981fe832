#pragma once

#include <QProxyStyle>

// The main window's tool bar drawn as the application's style draws it, but for its
// background: one colour with a shaded line at its foot, laid down as filled
// rectangles. (Lines drawn with a pen are laid down a pixel at a time, and the raster
// engine hands long runs of them to its thread pool: a repaint of a wide tool bar
// then waits on threads many times over.)
class ToolBarStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
