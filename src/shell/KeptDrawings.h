#pragma once
// Drawings a style keeps by what they look like and lays down again instead of drawing
// them afresh (the main window's bars).
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;

namespace kept {

// A painter on which a kept drawing lands as the style's own drawing would: only moved,
// fully opaque, drawing over what is there.
bool plainPainter(const QPainter& painter);

// A drawing of `size` at the pixel ratio of `like`'s device: `background` first (clear
// for none), then what `draw` draws on a painter with `like`'s font and hints.
QPixmap drawing(const QPainter& like, QSize size, const QColor& background, const std::function<void(QPainter&)>& draw);

// The drawings kept, let go all at once when they grow past `limit` (after a change of
// palette or font, say).
template <typename Look>
class Drawings {
public:
    explicit Drawings(qsizetype limit) : m_limit(limit) {}

    // The drawing kept for `look`; when there is none, the one `draw` makes, kept.
    template <typename Draw>
    const QPixmap& drawingOf(const Look& look, Draw&& draw) {
        if (const auto it = m_drawings.constFind(look); it != m_drawings.constEnd()) return it.value();
        QPixmap drawn = draw();
        if (m_drawings.size() >= m_limit) m_drawings.clear();
        return m_drawings.insert(look, std::move(drawn)).value();
    }

private:
    qsizetype m_limit;
    QHash<Look, QPixmap> m_drawings;
};

}  // namespace kept
