/*
 * Keeps one page image for the target's whole life; the painter draws into it during a job, and
 * page() can copy it at any time.
 */
#include "platform/print/PreviewPageTarget.h"

namespace {

QImage blankPage(double dpi) {
    const QSize size(qRound(ReportTarget::kPageWidthMm * dpi / 25.4),
                     qRound(ReportTarget::kPageHeightMm * dpi / 25.4));
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace

PreviewPageTarget::PreviewPageTarget(double dpi) : m_dpi(dpi), m_image(blankPage(dpi)) {}

// The image is null when its size came out empty or its memory could not be had.
bool PreviewPageTarget::prepareDevice() { return !m_image.isNull(); }

QImage PreviewPageTarget::page() const {
    // While the job runs the painter holds the image; a copy shows what is drawn.
    return m_image.copy();
}

void PreviewPageTarget::clearPage() {
    const bool painting = painter().isActive();
    // The painter is closed around the fill and begun again, so the job can go on; begin also
    // resets its font and pen state.
    if (painting) painter().end();
    m_image.fill(Qt::white);
    if (painting) painter().begin(&m_image);
}
