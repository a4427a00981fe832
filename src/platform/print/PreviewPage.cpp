/*
 * Paints one recorded page into a fresh white image, which stays white if the painter cannot
 * begin.
 */
#include "platform/print/PreviewPage.h"

#include "platform/print/ItemPainter.h"
#include "platform/print/RecordedPages.h"

namespace {

QImage blankPage(double dpi, bool landscape) {
    const double width = landscape ? ReportTarget::kPageHeightMm : ReportTarget::kPageWidthMm;
    const double height = landscape ? ReportTarget::kPageWidthMm : ReportTarget::kPageHeightMm;
    // A 210 mm side at 96 dpi gives 793.7, rounded to 794 pixels.
    const QSize size(qRound(width * dpi / 25.4), qRound(height * dpi / 25.4));
    QImage image(size, QImage::Format_RGB32);
    // ItemPainter reads its scale back from the image, so this density must match the dpi that
    // sized it.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    return image;
}

}  // namespace

QImage paintPreviewPage(const RecordedPages& pages, int number, double dpi) {
    QImage image = blankPage(dpi, pages.landscape());
    ItemPainter painter;
    if (painter.begin(&image)) {
        pages.paintPage(number, painter);
        painter.end();
    }
    return image;
}
