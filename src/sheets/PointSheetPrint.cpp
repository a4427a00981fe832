/*
 * Builds the control-code texts for a point sheet's header and footer and sends a totals or detail
 * grid to a report target. Both print functions work alike: a GridPrintState hides columns 2 and 5
 * on the live grid, the options say which rows and columns go out, and printGrid does the
 * printing. The hiding is done on the caller's own grid, so it has to be undone, which the state
 * object's destructor does.
 */
#include "sheets/PointSheetPrint.h"

#include <QLocale>

#include "common/FieldValue.h"
#include "platform/grid/SpreadGrid.h"

namespace {

// Puts back on every way out what a print changes on the grid: hidden columns,
// the font size of the print and the repainting.
class GridPrintState {
public:
    explicit GridPrintState(SpreadGrid& grid) : m_grid(grid) { m_grid.setReDraw(false); }
    ~GridPrintState() {
        for (int col : m_hidden) m_grid.setColHidden(col, false);
        m_grid.setReDraw(true);
    }
    // A column that was hidden before the print is not noted in m_hidden, so the destructor leaves
    // it hidden.
    void hide(int col) {
        if (m_grid.colHidden(col)) return;
        m_grid.setColHidden(col, true);
        m_hidden.push_back(col);
    }

private:
    SpreadGrid& m_grid;
    std::vector<int> m_hidden;
};

}  // namespace

// Sets the two characters of a caption apart with two blanks, "男子" becoming "男  子"; a caption of
// any other length gives an empty title.
QString sheetTitleCode(const QString& tabCaption) {
    const QString t = tabCaption.trimmed();
    if (t.size() != 2) return QString();
    return QStringLiteral("/l/n/l/f2") + t[0] + QStringLiteral("  ") + t[1];
}

// mid(2, 20) steps over the two-digit class code of the combo text, so "00  総合" prints as "総合".
QString pointPrintHeader(const QString& meetName, const QString& titleCode, const QString& classComboText) {
    return QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"12\"/fb1/fi0/fu1/fk0/fs1") +
           QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"12\"/fb1/fi1/fu0") + QStringLiteral("/l/n/l/f2") + meetName +
           QStringLiteral("/n") + QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"16\"/fb1/fi1/fu1/fs2") + titleCode +
           QStringLiteral("     ") + classComboText.mid(2, 20).trimmed() + QStringLiteral("/n");
}

QString pointPrintFooter(const QDateTime& when) {
    return QStringLiteral("/fn\"ＭＳ ゴシック\"/fz\"10\"/fb0/fi0/fu0/fk0/fs1") +
           QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"10\"/fb1/fi0/fu1/fk0/fs2") + QStringLiteral("/l/f1") +
           when.toString(QStringLiteral("yyyy/MM/dd H:mm:ss")) + QStringLiteral("/c/f1KAVRO Miora /r/f2/pページ/n");
}

// With ranks 1, 1, 3 and limit 1 the walk passes row 3 and stops at row 2, so units tied at the
// limit are both included.
int funPrintLastRow(const SpreadGrid& grid, int limit) {
    for (int i = grid.maxRows(); i >= 1; --i) {
        QString text;
        if (!grid.getText(1, i, text)) continue;
        const QVariant rank = funFieldValue(text, 1, 0);
        if (rank.toInt() <= limit && rank.toInt() >= 1) return i;
    }
    return grid.maxRows();
}

GridPrintResult printTotalsSheet(SpreadGrid& grid, const TotalsPrintRequest& request, ReportTarget& target) {
    // Declared before the print so that it outlives printGrid: the columns come back only once the
    // printing has returned or thrown.
    GridPrintState state(grid);
    state.hide(2);
    state.hide(5);
    GridPrintOptions o;
    o.fontSize = 12;
    // The rank column numbers the rows on paper; the grid's own row numbers stay on screen.
    o.rowHeaders = false;
    o.row1 = 1;
    o.row2 = request.rankLimit ? funPrintLastRow(grid, *request.rankLimit) : grid.maxRows();
    o.col1 = 1;
    // Column 4 ends the short form; with column 2 hidden that leaves 1, 3 and 4.
    o.col2 = request.infoColumns ? 17 : 4;
    o.landscape = request.infoColumns || request.printerLandscape;
    o.marginLeft = 1800;
    o.marginRight = o.marginTop = o.marginBottom = 1000;
    o.header = request.header;
    o.footer = request.footer;
    return printGrid(grid, o, target);
}

GridPrintResult printDetailSheet(SpreadGrid& grid, int rows, const QString& header, const QString& footer,
                                 ReportTarget& target) {
    GridPrintState state(grid);
    state.hide(2);
    state.hide(5);
    GridPrintOptions o;
    o.row1 = 1;
    o.row2 = rows;
    o.col1 = 6;
    o.col2 = -1;
    o.repeatCols = {1, 3, 4};
    o.landscape = true;
    o.marginLeft = o.marginRight = o.marginTop = o.marginBottom = 60;
    o.header = header;
    o.footer = footer;
    return printGrid(grid, o, target);
}
