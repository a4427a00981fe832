/*
 * Draws recorded report items straight onto a QPdfWriter, and judges the message boxes that a
 * report's print has left. The drawing walks the pages in order, turns millimetres into device
 * dots and changes the painter's font or pen only when an item needs another than the one before
 * it. Fonts are made and measured at first use and kept for the rest of the document.
 */
#include "ReportPdfRoad.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

void requireCompletionOnly(ScriptedMsgBox& boxes, const std::string& road) {
    const QStringList prompts = boxes.prompts();
    // Cleared before the verdict, so the next round starts with an empty list even after a throw.
    boxes.clear();
    if (prompts.isEmpty() || (prompts.size() == 1 && prompts[0].startsWith(QStringLiteral("PDFファイル「")))) return;
    throw std::runtime_error(road + ": " + prompts.join(u'/').toStdString());
}

void barePdf(const QString& fileName, const RecordedPages& pages) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the baseline PDF");
    QPdfWriter writer(&file);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    writer.setResolution(1200);
    QPainter painter(&writer);
    // Dots per millimetre, about 47.24: an item at x = 10 mm lands on dot 472.4.
    const double px = 1200 / 25.4;
    struct Font {
        QFont font;
        double ascent;
    };
    QHash<QString, Font> fonts;
    QString shownFont;
    int shownPen = -1;
    for (int p = 1; p <= pages.pageCount(); ++p) {
        if (p > 1) writer.newPage();
        for (const RecordedPages::Item& item : pages.page(p)) {
            if (const auto* t = std::get_if<ReportTarget::TextItem>(&item)) {
                const QString key = t->fontName + QString::number(t->fontSize) + (t->bold ? u'b' : u'r');
                auto f = fonts.find(key);
                if (f == fonts.end()) {
                    const QFont font = ReportTarget::makeFont(t->fontName, t->fontSize, t->bold);
                    f = fonts.insert(key, {font, QFontMetricsF(font, &writer).ascent()});
                }
                if (key != shownFont) {
                    painter.setFont(f->font);
                    shownFont = key;
                }
                if (shownPen != 0) {
                    painter.setPen(Qt::black);
                    shownPen = 0;
                }
                // drawText takes the baseline while the item's y is the top of the text, hence the
                // added ascent.
                painter.drawText(QPointF(t->x * px, t->y * px + f->ascent), t->text);
            } else {
                const auto& l = std::get<ReportTarget::LineItem>(item);
                // Starting at 1 keeps line pens apart from 0, the text pen: width 2 with style
                // value 1 gives 1 + 8 + 1 = 10.
                const int penKey = 1 + l.drawWidth * 4 + static_cast<int>(l.style);
                if (penKey != shownPen) {
                    QPen pen(Qt::black);
                    pen.setWidthF(qMax(1.0, l.drawWidth * ReportTarget::kDrawWidthUnitMm * px));
                    pen.setStyle(penStyleOf(l.style));
                    pen.setCapStyle(Qt::FlatCap);
                    painter.setPen(pen);
                    shownPen = penKey;
                }
                painter.drawLine(QPointF(l.x1 * px, l.y1 * px), QPointF(l.x2 * px, l.y2 * px));
            }
        }
    }
    painter.end();
}

