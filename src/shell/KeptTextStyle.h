#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

// The application's style for widgets whose texts rarely change (the online bar's
// captions and its event list): a text's drawing (laid out and shaped, through the fonts
// that hold its Japanese) is kept and laid down again whenever the widget is repainted
// with the same text in the same place, colour and font.
class KeptTextStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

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

    // A few captions and the entries of one list shown one at a time: the kept drawings
    // are let go when they grow past that.
    static constexpr qsizetype kKeptLooks = 64;

    mutable QHash<Look, QPixmap> m_drawings;
};
