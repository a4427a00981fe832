#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QProxyStyle>
#include <QSize>

#include "shell/KeptDrawings.h"

// The application's style for widgets whose texts rarely change (the online bar's
// captions, boxes and event list): a text's drawing (laid out and shaped, through the
// fonts that hold its Japanese) is kept and laid down again whenever the widget is
// repainted with the same text in the same place, colour and font; so is a box's panel
// (a rounded frame drawn smooth) in the same size, state and palette.
class KeptTextStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    struct Look {
        QString text;
        QSize size;
        int flags = 0;
        QRgb color = 0;
        QFont font;
        qreal pixelRatio = 1;
        bool enabled = true;
        bool operator==(const Look& other) const = default;
    };
    friend size_t qHash(const Look& look, size_t seed) noexcept;

    struct PanelLook {
        int element = 0;
        int state = 0;
        QSize size;
        qint64 palette = 0;
        int colorGroup = 0;
        int lineWidth = 0;
        int midLineWidth = 0;
        int features = 0;
        qreal pixelRatio = 1;
        bool operator==(const PanelLook& other) const = default;
    };
    friend size_t qHash(const PanelLook& look, size_t seed) noexcept;

    // A few captions, boxes and commands, and the entries of one list shown one at a time.
    mutable kept::Drawings<Look> m_drawings{64};
    mutable kept::Drawings<PanelLook> m_panels{16};
};
