#include "shell/KeptDrawings.h"

#include <QPainter>

namespace kept {

bool plainPainter(const QPainter& painter) {
    if (!painter.device() || painter.transform().type() > QTransform::TxTranslate || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // On whole device pixels only: at a fractional scale a kept drawing would be laid
    // down between pixels, resampled, where the style's own drawing is not.
    const qreal ratio = painter.device()->devicePixelRatio();
    const QTransform& t = painter.transform();
    return ratio == qRound(ratio) && t.dx() == qRound(t.dx()) && t.dy() == qRound(t.dy());
}

QPixmap drawing(const QPainter& like, QSize size, const QColor& background, const std::function<void(QPainter&)>& draw) {
    const qreal ratio = like.device()->devicePixelRatio();
    QPixmap drawn(size * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(background.isValid() ? background : QColor(Qt::transparent));
    QPainter p(&drawn);
    p.setFont(like.font());
    p.setRenderHints(like.renderHints());
    draw(p);
    return drawn;
}

}  // namespace kept
