#pragma once
// The one drawing interface of every report: an A4 page in millimetres, portrait
// (210 x 297) unless a job asks for landscape (297 x 210), origin at the top left.
// Reports never know which target they draw on.
//
// Text is placed by its top-left corner. As with the old printer object there is a
// current position: print() draws there and moves on to the next line, printOn()
// draws there and stays on the line just after the text.
//
// The job starts with the first drawing. newPage() is deferred until something is
// drawn after it, so a new page followed by endDoc() never leaves an empty page.
//
// A text's width is measured only when the position after it is used (read, or
// printed at); most reports place every text themselves and never pay for it. Every
// target measures on one reference, so a text's width in a font, once measured, is
// remembered for every target (the counting pass and the drawing pass of a job, the
// next job); the measures of each font are made once per target, when a width is not
// known yet. Texts are measured in the GUI thread only.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRgb>
#include <QString>
#include <unordered_map>

enum class DrawStyle { Solid = 0, Dash = 1, Dot = 2 };

// The pen style of a line style.
Qt::PenStyle penStyleOf(DrawStyle style);

class ReportTarget {
public:
    static constexpr double kPageWidthMm = 210.0;
    static constexpr double kPageHeightMm = 297.0;
    // One unit of the line width: a device pixel of a 600-dpi printer, in millimetres.
    static constexpr double kDrawWidthUnitMm = 25.4 / 600.0;

    virtual ~ReportTarget();
    ReportTarget(const ReportTarget&) = delete;
    ReportTarget& operator=(const ReportTarget&) = delete;

    // True when the target prints pages one after another (printer, PDF, counting);
    // false for the preview page, where a report draws one page and stops.
    virtual bool isPrinter() const = 0;

    // Page orientation: portrait unless asked otherwise. Asked before a job starts (its
    // first drawing), it holds for that job and later ones on the target; the page
    // size follows it.
    void setLandscape(bool landscape) { m_landscape = landscape; }
    bool landscape() const { return m_landscape; }
    double pageWidthMm() const { return m_landscape ? kPageHeightMm : kPageWidthMm; }
    double pageHeightMm() const { return m_landscape ? kPageWidthMm : kPageHeightMm; }

    // Font. The Windows font names of the reports are mapped to the installed fonts.
    void setFontName(const QString& name);
    QString fontName() const { return m_fontName; }
    void setFontSize(double points);
    double fontSize() const { return m_fontSize; }
    void setFontBold(bool bold);
    bool fontBold() const { return m_bold; }
    void setFontItalic(bool italic);
    bool fontItalic() const { return m_italic; }
    void setFontUnderline(bool underline) { m_underline = underline; }
    bool fontUnderline() const { return m_underline; }
    void setFontStrikeOut(bool strikeOut) { m_strikeOut = strikeOut; }
    bool fontStrikeOut() const { return m_strikeOut; }
    QFont font() const;
    // The installed font that draws a report font (name as the reports give it).
    static QFont makeFont(const QString& name, double points, bool bold, bool italic = false,
                          bool underline = false, bool strikeOut = false);
    // Colour of the texts drawn from now on (black unless set).
    void setTextColor(const QColor& color) { m_textColor = color; }
    QColor textColor() const { return m_textColor; }

    // Current position (millimetres): y is the top edge of the next text.
    void setCurrentX(double x) { setX(x); }
    void setCurrentY(double y) { m_y = y; }
    void setPosition(double x, double y) { setX(x); m_y = y; }
    double currentX() const;
    double currentY() const { return m_y; }

    // Prints at the current position, then moves to the start of the next line.
    void print(const QString& text = QString());
    // Prints at the current position and stays on the line, just after the text.
    void printOn(const QString& text);
    // Places a text by its top-left corner; the position then stands just after it.
    void textAt(double x, double y, const QString& text);
    // The same for a text of a column `width` mm wide: a text whose characters fit is drawn
    // as given; of a longer one whole characters are cut from the end until it fits, so
    // that it never runs into the next column. Nothing is drawn for an empty or blank text.
    void textIn(double x, double y, double width, const QString& text);
    // The text cut so that it fits `width` mm in the current font, as textIn draws it.
    QString fittedText(const QString& text, double width) const;
    // A number as it is printed: a blank in front of one that is not negative.
    static QString numberText(qint64 value);

    // A line from (x, y) to (x + dx, y + dy), and a box with its top-left corner at (x, y)
    // outlined in a colour.
    void line(double x, double y, double dx, double dy);
    void box(double x, double y, double width, double height, QRgb color = qRgb(0, 0, 0));
    // A rectangle filled with a colour, without a border (drawn under what follows).
    void fillBox(double x, double y, double width, double height, const QColor& color);
    // Line width in units of kDrawWidthUnitMm (at least one device pixel), and line style.
    void setDrawWidth(int units) { m_drawWidth = units < 1 ? 1 : units; }
    int drawWidth() const { return m_drawWidth; }
    void setDrawStyle(DrawStyle style) { m_drawStyle = style; }
    DrawStyle drawStyle() const { return m_drawStyle; }

    // Size of a text in the current font, in millimetres; the same on every target.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QString()) const;

    // Asks for a new page; it begins when something is drawn next.
    void newPage();
    // Ends the job and sends what was drawn. False when nothing was drawn or the job
    // could not be finished (a failed job is then abandoned).
    bool endDoc();
    // Abandons the job: nothing of it is sent or kept.
    void killDoc();
    // Clears the page (the preview) and puts the position back at the top left.
    void cls();

    // Pages that received drawing in this job.
    int pagesDrawn() const { return m_pages; }
    bool jobStarted() const { return m_started; }

    // Item drawn on a target, in millimetres.
    struct TextItem {
        double x = 0, y = 0;  // top-left corner
        QString text;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        QColor color = Qt::black;
    };
    struct LineItem {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int drawWidth = 1;
        DrawStyle style = DrawStyle::Solid;
        QRgb color = qRgb(0, 0, 0);
    };
    struct FillItem {
        double x = 0, y = 0, width = 0, height = 0;
        QColor color;
    };

    // Draws an item as a target recorded it (its place, font, colour, line width and
    // style), as the next drawing of the job: recorded pages printed again.
    void redraw(const TextItem& item);
    void redraw(const LineItem& item);
    void redraw(const FillItem& item);

protected:
    ReportTarget();

    // Starts the job (the first page). False when it cannot be started.
    virtual bool startJob() = 0;
    // Starts each page after the first.
    virtual bool startPage() = 0;
    virtual void drawText(const TextItem& item) = 0;
    virtual void drawLine(const LineItem& item) = 0;
    virtual void drawFill(const FillItem& item) = 0;
    virtual bool finishJob() = 0;
    virtual void cancelJob() = 0;
    virtual void clearPage() {}

private:
    // Starts the job or the pending page before a drawing; false when drawing must be dropped.
    bool beforeDraw();
    void emitText(const QString& text);
    void colouredLine(double x, double y, double dx, double dy, QRgb color);

    struct FontKey {
        QString name;
        double size;
        bool bold;
        bool italic;
        bool operator==(const FontKey&) const = default;
    };
    struct FontKeyHash {
        size_t operator()(const FontKey& k) const;
    };
    // What is known of a font's texts on the measuring reference, shared by every target.
    struct KnownWidths;
    static KnownWidths& knownWidthsOf(const FontKey& key);
    // The measures of a font on the measuring reference (this target's).
    const QFontMetricsF& metricsOf(const FontKey& key) const;
    // A text's width (in pixels of the reference) in a font, and in the current font.
    double advanceOf(const FontKey& key, KnownWidths& known, const QString& text) const;
    KnownWidths& current() const;
    void setX(double x);

    mutable std::unordered_map<FontKey, QFontMetricsF, FontKeyHash> m_metrics;  // nodes stay put
    mutable KnownWidths* m_current = nullptr;
    // The text last printed on the line and its font: the current x stands just after
    // it, once measured.
    mutable bool m_pending = false;
    mutable FontKey m_pendingFont{QString(), 0, false, false};
    mutable QString m_pendingText;

    QString m_fontName = QStringLiteral("ＭＳ ゴシック");
    double m_fontSize = 9.0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    QColor m_textColor = Qt::black;
    bool m_landscape = false;
    mutable double m_x = 0;
    double m_y = 0;
    int m_drawWidth = 1;
    DrawStyle m_drawStyle = DrawStyle::Solid;
    bool m_started = false;
    bool m_failed = false;
    bool m_pagePending = false;
    int m_pages = 0;
};
