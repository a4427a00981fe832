#include "platform/print/ReportTarget.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include "platform/desktop/FontSubstitution.h"

namespace {

// Texts are measured on one fixed high-resolution reference, so that every target
// (printer, PDF, preview, recording, counting) lays a report out alike.
constexpr int kMeasureDpi = 1200;

const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double pixelsToMm(double pixels) { return pixels * 25.4 / kMeasureDpi; }

// Widths remembered per font at most; past that the font's widths are forgotten and
// measured again as they come (a report's texts repeat within a job, and from one job
// to the next, far more than across a whole meet's).
constexpr qsizetype kMaxKnownWidths = 50000;

}  // namespace

struct ReportTarget::KnownWidths {
    QHash<QString, double> widths;  // pixels of the reference
    double height = -1;             // the font's line height, once measured
};

ReportTarget::ReportTarget() = default;
ReportTarget::~ReportTarget() = default;

void ReportTarget::setFontName(const QString& name) {
    m_fontName = name;
    m_current = nullptr;
}

void ReportTarget::setFontSize(double points) {
    m_fontSize = points;
    m_current = nullptr;
}

void ReportTarget::setFontBold(bool bold) {
    m_bold = bold;
    m_current = nullptr;
}

void ReportTarget::setFontItalic(bool italic) {
    m_italic = italic;
    m_current = nullptr;
}

size_t ReportTarget::FontKeyHash::operator()(const FontKey& k) const {
    return qHashMulti(0, k.name, k.size, k.bold, k.italic);
}

const QFontMetricsF& ReportTarget::metricsOf(const FontKey& key) const {
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        // Underline and strike-out lines do not change a text's width: the key leaves them out.
        it = m_metrics.emplace(key, QFontMetricsF(makeFont(key.name, key.size, key.bold, key.italic),
                                                  &measuringDevice()))
                 .first;
    return it->second;
}

ReportTarget::KnownWidths& ReportTarget::knownWidthsOf(const FontKey& key) {
    // Nodes stay put, so targets keep pointers to them; a report uses a handful of fonts.
    static std::unordered_map<FontKey, KnownWidths, FontKeyHash> known;
    return known[key];
}

double ReportTarget::advanceOf(const FontKey& key, KnownWidths& known, const QString& text) const {
    if (const auto it = known.widths.constFind(text); it != known.widths.cend()) return *it;
    const double width = metricsOf(key).horizontalAdvance(text);
    if (known.widths.size() >= kMaxKnownWidths) known.widths.clear();
    known.widths.insert(text, width);
    return width;
}

ReportTarget::KnownWidths& ReportTarget::current() const {
    if (!m_current) m_current = &knownWidthsOf(FontKey{m_fontName, m_fontSize, m_bold, m_italic});
    return *m_current;
}

void ReportTarget::setX(double x) {
    m_x = x;
    if (m_pending) {
        m_pending = false;
        m_pendingText.clear();
    }
}

double ReportTarget::currentX() const {
    if (m_pending) {
        m_x += pixelsToMm(advanceOf(m_pendingFont, knownWidthsOf(m_pendingFont), m_pendingText));
        m_pending = false;
        m_pendingText.clear();
    }
    return m_x;
}

QFont ReportTarget::font() const {
    return makeFont(m_fontName, m_fontSize, m_bold, m_italic, m_underline, m_strikeOut);
}

QFont ReportTarget::makeFont(const QString& name, double points, bool bold, bool italic, bool underline,
                             bool strikeOut) {
    QFont f(substituteFontFamily(name));
    // A character the report font lacks is drawn from the fallback fonts, never as a box.
    f.setFamilies(QStringList{f.family()} + fallbackFontFamilies(f.family()));
    f.setPointSizeF(points > 0 ? points : 1.0);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    f.setStyleStrategy(QFont::PreferOutline);
    f.setKerning(false);
    return f;
}

double ReportTarget::textWidth(const QString& text) const {
    return pixelsToMm(advanceOf(FontKey{m_fontName, m_fontSize, m_bold, m_italic}, current(), text));
}

double ReportTarget::textHeight(const QString&) const {
    KnownWidths& known = current();
    if (known.height < 0) known.height = metricsOf(FontKey{m_fontName, m_fontSize, m_bold, m_italic}).height();
    return pixelsToMm(known.height);
}

QString ReportTarget::numberText(qint64 value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

void ReportTarget::emitText(const QString& text) {
    if (text.isEmpty() || !beforeDraw()) return;
    drawText({currentX(), m_y, text, m_fontName, m_fontSize, m_bold, m_italic, m_underline, m_strikeOut, m_textColor});
}

void ReportTarget::print(const QString& text) {
    emitText(text);
    setX(0);
    m_y += textHeight(text);
}

void ReportTarget::printOn(const QString& text) {
    emitText(text);
    currentX();  // a text printed before this one on the line is measured now
    // Measured only when the position after it is used.
    m_pending = true;
    if (m_pendingFont.name != m_fontName) m_pendingFont.name = m_fontName;
    m_pendingFont.size = m_fontSize;
    m_pendingFont.bold = m_bold;
    m_pendingFont.italic = m_italic;
    m_pendingText = text;
}

void ReportTarget::textAt(double x, double y, const QString& text) {
    setPosition(x, y);
    printOn(text);
}

QString ReportTarget::fittedText(const QString& text, double width) const {
    QString fitted = text;
    while (fitted.endsWith(QLatin1Char(' '))) fitted.chop(1);
    if (textWidth(fitted) <= width) return text;  // as given, its padding kept
    while (!fitted.isEmpty() && textWidth(fitted) > width) {
        fitted.chop(fitted.size() >= 2 && fitted.back().isLowSurrogate() ? 2 : 1);
        while (fitted.endsWith(QLatin1Char(' '))) fitted.chop(1);
    }
    return fitted;
}

void ReportTarget::textIn(double x, double y, double width, const QString& text) {
    const QString fitted = fittedText(text, width);
    if (!fitted.trimmed().isEmpty()) textAt(x, y, fitted);
}

void ReportTarget::line(double x, double y, double dx, double dy) { colouredLine(x, y, dx, dy, qRgb(0, 0, 0)); }

void ReportTarget::colouredLine(double x, double y, double dx, double dy, QRgb color) {
    setX(x + dx);
    m_y = y + dy;
    if (!beforeDraw()) return;
    drawLine({x, y, x + dx, y + dy, m_drawWidth, m_drawStyle, color});
}

void ReportTarget::box(double x, double y, double width, double height, QRgb color) {
    colouredLine(x, y, width, 0, color);
    colouredLine(x + width, y, 0, height, color);
    colouredLine(x + width, y + height, -width, 0, color);
    colouredLine(x, y + height, 0, -height, color);
}

void ReportTarget::fillBox(double x, double y, double width, double height, const QColor& color) {
    setX(x + width);
    m_y = y + height;
    if (!beforeDraw()) return;
    drawFill({x, y, width, height, color});
}

void ReportTarget::redraw(const TextItem& item) {
    if (!item.text.isEmpty() && beforeDraw()) drawText(item);
}

void ReportTarget::redraw(const LineItem& item) {
    if (beforeDraw()) drawLine(item);
}

void ReportTarget::redraw(const FillItem& item) {
    if (beforeDraw()) drawFill(item);
}

bool ReportTarget::beforeDraw() {
    if (m_failed) return false;
    if (!m_started) {
        m_started = true;
        m_pagePending = false;
        if (!startJob()) {
            m_failed = true;
            return false;
        }
        m_pages = 1;
        return true;
    }
    if (m_pagePending) {
        m_pagePending = false;
        if (!startPage()) {
            m_failed = true;
            return false;
        }
        ++m_pages;
    }
    return true;
}

void ReportTarget::newPage() {
    // Before the first drawing there is no page to leave: the job starts on page 1.
    if (m_started) m_pagePending = true;
    setX(0);
    m_y = 0;
}

bool ReportTarget::endDoc() {
    bool ok = false;
    if (m_started) {
        if (m_failed)
            cancelJob();
        else
            ok = finishJob();
    }
    m_started = false;
    m_pagePending = false;
    m_failed = false;
    return ok;
}

void ReportTarget::killDoc() {
    if (m_started) cancelJob();
    m_started = false;
    m_pagePending = false;
    m_failed = false;
    m_pages = 0;
}

void ReportTarget::cls() {
    clearPage();
    setX(0);
    m_y = 0;
}

Qt::PenStyle penStyleOf(DrawStyle style) {
    switch (style) {
    case DrawStyle::Dash: return Qt::DashLine;
    case DrawStyle::Dot: return Qt::DotLine;
    case DrawStyle::Solid: break;
    }
    return Qt::SolidLine;
}
