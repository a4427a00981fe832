#include "exchange/ImportErrorPrint.h"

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

}  // namespace

int ERR_Print(ReportTarget& target, const QString& importName, const QStringList& lines) {
    target.setFontName(QStringLiteral("ＭＳ 明朝"));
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
            PutLine(target, 1, 1500 + 250 * int(k), 11, lines[first + k]);
    }
    return target.endDoc() ? pages : -1;
}
