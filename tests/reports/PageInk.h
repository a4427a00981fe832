#pragma once
// Whether a recorded page prints anything over anything else: the ink of every text
// (the tight box of its glyphs) against the ink of every other text and against every line, and whether it
// stays on the page inside the outer frame.
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>

#include <algorithm>

#include "platform/print/RecordingTarget.h"

namespace pageink {

struct Box {
    double left = 0, right = 0, top = 0, bottom = 0;
    QString text;
};

// The ink of a text: the tight bounding box of its glyphs, measured at 1200 dpi.
inline Box inkOf(const RecordingTarget::Text& t) {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(1200 / 0.0254));
        image.setDotsPerMeterY(qRound(1200 / 0.0254));
        return image;
    }();
    const QFont font = ReportTarget::makeFont(t.fontName, t.fontSize, t.bold);
    const QFontMetricsF metrics(font, &device);
    const double mm = 25.4 / 1200;
    const QRectF ink = metrics.tightBoundingRect(t.text);
    Box b;
    b.left = t.x + ink.left() * mm;
    b.right = t.x + ink.right() * mm;
    b.top = t.y + (metrics.ascent() + ink.top()) * mm;
    b.bottom = t.y + (metrics.ascent() + ink.bottom()) * mm;
    b.text = t.text;
    return b;
}

inline bool crosses(const Box& a, const Box& b) {
    constexpr double kSlack = 0.05;
    return a.left < b.right - kSlack && b.left < a.right - kSlack && a.top < b.bottom - kSlack &&
           b.top < a.bottom - kSlack;
}

// What is printed over something else on the page, one text for each fault.
inline QStringList overprints(const RecordingTarget& t, int page) {
    std::vector<Box> boxes;
    for (const auto& text : t.texts())
        if (text.page == page && !text.text.trimmed().isEmpty()) boxes.push_back(inkOf(text));
    QStringList faults;
    const auto where = [](const Box& b) {
        return QStringLiteral("「%1」 at (%2, %3)").arg(b.text).arg(b.left, 0, 'f', 2).arg(b.top, 0, 'f', 2);
    };
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if (a.left < 4 || a.right > 208 || a.top < 2 || a.bottom > 294) faults << QStringLiteral("off the page ") + where(a);
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (crosses(a, boxes[j])) faults << where(a) + QStringLiteral(" over ") + where(boxes[j]);
        for (const auto& l : t.lines()) {
            if (l.page != page) continue;
            const Box line{std::min(l.x1, l.x2), std::max(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.y1, l.y2), {}};
            const bool horizontal = line.top == line.bottom;
            const Box thick{line.left, line.right, line.top - (horizontal ? 0.06 : 0), line.bottom + (horizontal ? 0.06 : 0), {}};
            const Box vertical{line.left - 0.06, line.right + 0.06, line.top, line.bottom, {}};
            if (crosses(a, horizontal ? thick : vertical))
                faults << where(a) + QStringLiteral(" over the line at (%1, %2)").arg(line.left).arg(line.top);
        }
    }
    return faults;
}

}  // namespace pageink
