#pragma once
// The header and footer codes of the grid's own printing:
//   /l /c /r  what follows goes to the left, the centre or the right
//   /n        a new line
//   /p        the page number
//   /fn"name" /fz"size" /fb# /fi# /fu# /fk#   font name, size, bold, italic, underline, strike
//   /fs#      stores the current font under the digit; /f# selects a stored font
// Selecting a slot that holds no font keeps the current font. Any other text is
// printed as it stands.
#include <QString>
#include <vector>

struct GridPrintFont {
    QString name = QStringLiteral("ＭＳ ゴシック");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const GridPrintFont&) const = default;
};

struct GridPrintSegment {
    enum Align { Left, Center, Right };
    Align align = Left;
    QString text;
    GridPrintFont font;
};

// One printed line of a header or footer: its pieces in the order written.
struct GridPrintLine {
    std::vector<GridPrintSegment> segments;
};

// The lines a header or footer code gives on page `page`. Lines without any
// text are kept (an "/n" alone makes an empty line).
std::vector<GridPrintLine> parseGridPrintCodes(const QString& codes, int page);
