#pragma once
// Whether texts of a page are printed over each other: each text drawn on the
// recording target taken as a box from its top-left corner, as wide as the report font
// draws it (leading and trailing blanks left out) and as high as its font size.
#include <QRectF>
#include <QStringList>

#include <vector>

#include "platform/print/CountingTarget.h"
#include "platform/print/RecordingTarget.h"

struct PrintedBox {
    QRectF box;
    QString text;
};

// The boxes of the texts of a page.
inline std::vector<PrintedBox> printedBoxes(const RecordingTarget& t, int page) {
    constexpr double kMmPerPoint = 25.4 / 72;
    CountingTarget measure;
    std::vector<PrintedBox> boxes;
    for (const RecordingTarget::Text& x : t.texts()) {
        if (x.page != page) continue;
        QString text = x.text;
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        int lead = 0;
        while (lead < text.size() && (text[lead] == QLatin1Char(' ') || text[lead] == QChar(0x3000))) ++lead;
        if (lead == text.size()) continue;
        measure.setFontName(x.fontName);
        measure.setFontSize(x.fontSize);
        measure.setFontBold(x.bold);
        const double left = x.x + measure.textWidth(text.left(lead));
        // The glyphs fill about nine tenths of the font size.
        boxes.push_back({QRectF(left, x.y, measure.textWidth(text.mid(lead)), x.fontSize * kMmPerPoint * 0.9),
                         text.mid(lead)});
    }
    return boxes;
}

// "a | b" for every two texts of the page whose boxes overlap by more than a hair.
inline QStringList overprinted(const RecordingTarget& t, int page) {
    const std::vector<PrintedBox> boxes = printedBoxes(t, page);
    QStringList found;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const QRectF both = boxes[i].box.intersected(boxes[j].box);
            if (both.width() > 0.3 && both.height() > 0.3)
                found << boxes[i].text + QStringLiteral(" | ") + boxes[j].text;
        }
    return found;
}
