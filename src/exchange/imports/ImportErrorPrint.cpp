#include "exchange/imports/ImportErrorPrint.h"

#include <algorithm>

#include "exchange/ImportErrors.h"
#include "platform/print/ReportTarget.h"

namespace {

// The printer object counted from the corner of the page's printable area; on our
// full page that corner stands this far in.
constexpr double kPrintableOriginMm = 5.0;

double mm(int twips) { return kPrintableOriginMm + twips * 25.4 / 1440.0; }

// PutLine: the text at a place in twips, in the font size given.
void PutLine(ReportTarget& target, int x, int y, double points, const QString& text) {
    target.setFontSize(points);
    target.textAt(mm(x), mm(y), text);
}

constexpr int kLineX = 1;
constexpr double kLinePoints = 11;
constexpr double kRightMarginMm = 10;

// The printed lines of the list in the lines' font: a line that does not fit the paper
// is broken between characters, and what follows stands under the content column.
QStringList printedLines(const ReportTarget& target, const QStringList& lines) {
    const double width = target.pageWidthMm() - mm(kLineX) - kRightMarginMm;
    const QString indent(kImportErrorContentColumn, u' ');
    QStringList out;
    for (const QString& line : lines) {
        QString rest = line;
        bool first = true;
        while (true) {
            const QString row = first ? rest : indent + rest;
            const QString fitted = target.fittedText(row, width);
            if (fitted.size() >= row.size()) {
                out << row;
                break;
            }
            // At least one character of the rest on each printed line.
            const qsizetype taken = std::max<qsizetype>(fitted.size() - (first ? 0 : indent.size()), 1);
            out << (first ? QString() : indent) + rest.left(taken);
            rest = rest.mid(taken);
            first = false;
        }
    }
    return out;
}

}  // namespace

int ERR_Print(ReportTarget& target, const QString& importName, const QStringList& listLines) {
    target.setFontName(QStringLiteral("ＭＳ 明朝"));
    target.setFontSize(kLinePoints);
    const QStringList lines = printedLines(target, listLines);
    int pages = 0;
    for (qsizetype first = 0; first < lines.size(); first += kErrorLinesPerPage) {
        if (pages++ > 0) target.newPage();
        target.setFontBold(true);
        target.setFontUnderline(false);
        PutLine(target, 2000, 700, 20, importName + QStringLiteral("エラーリスト"));
        target.setFontBold(false);
        target.setFontUnderline(true);
        PutLine(target, 900, 1200, 12, QStringLiteral("元Ｎｏ    新Ｎｏ        内容                                "));
        target.setFontUnderline(false);
        for (qsizetype k = 0; k < kErrorLinesPerPage && first + k < lines.size(); ++k)
            PutLine(target, kLineX, 1500 + 250 * int(k), kLinePoints, lines[first + k]);
    }
    return target.endDoc() ? pages : -1;
}
