/*
 * Prints a block of a SpreadGrid on a ReportTarget, first working out the layout and then drawing
 * page by page. printGrid collects the visible rows and columns, settles the font size, cuts the
 * columns into column pages and has printChunks cut the rows into page-sized chunks, then draws
 * every chunk once for each column page. Lengths on the page are in millimetres. The font set on
 * the target is shared state: textWidth and textHeight answer for the font set last, so useFont
 * has to run before a measurement or a text that follows other text.
 */
#include "platform/grid/GridPrint.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <memory>

#include "platform/grid/GridPrintCodes.h"
#include "platform/grid/GridView.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/print/ReportTarget.h"

namespace {

// Margins come in twips, 1440 to the inch of 25.4 mm, so a margin of 1440 becomes 25.4 mm.
constexpr double kMmPerTwip = 25.4 / 1440.0;

// A negative row2 means the last row, and only then does dataAreaOnly matter. A row2 that is given
// is merely cut to the sheet: 50 on a sheet of 40 rows gives 40, even if the data ends at row 12.
int lastRow(const SpreadGrid& grid, const GridPrintOptions& o) {
    const int last = o.dataAreaOnly ? grid.dataRowCount() : grid.maxRows();
    return o.row2 < 0 ? last : std::min(o.row2, grid.maxRows());
}

int lastCol(const SpreadGrid& grid, const GridPrintOptions& o) {
    const int last = o.dataAreaOnly ? grid.dataColCount() : grid.maxCols();
    return o.col2 < 0 ? last : std::min(o.col2, grid.maxCols());
}

void useFont(ReportTarget& t, const GridPrintFont& f) {
    t.setFontName(f.name);
    t.setFontSize(f.size);
    t.setFontBold(f.bold);
    t.setFontItalic(f.italic);
    t.setFontUnderline(f.underline);
    t.setFontStrikeOut(f.strike);
}

// The dialog shown while the pages are drawn: the abort text and a cancel button.
class AbortDialog {
public:
    // The dialog is shown, not executed, so the constructor returns at once and the caller goes on
    // drawing. Being application modal, it keeps the user from changing the grid in other windows
    // while cancelled() lets events through.
    AbortDialog(QWidget* owner, const QString& jobName, const QString& text) : m_dialog(new QDialog(owner)) {
        m_dialog->setObjectName(QStringLiteral("gridPrintAbort"));
        m_dialog->setWindowTitle(jobName);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        // Closing must not delete the dialog, since the destructor does that.
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(m_dialog);
        layout->addWidget(new QLabel(text, m_dialog));
        auto* cancel = new QPushButton(QStringLiteral("キャンセル"), m_dialog);
        cancel->setObjectName(QStringLiteral("cancel"));
        layout->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, m_dialog, [this] { m_cancelled = true; });
        // Escape and the window's close button reject the dialog without a click on the button,
        // and they count as a cancel too.
        QObject::connect(m_dialog, &QDialog::rejected, m_dialog, [this] { m_cancelled = true; });
        m_dialog->show();
    }
    ~AbortDialog() { delete m_dialog.data(); }
    AbortDialog(const AbortDialog&) = delete;
    AbortDialog& operator=(const AbortDialog&) = delete;

    // Lets the dialog take the user's input; true when the print is to stop.
    bool cancelled() {
        // Drawing keeps the event loop from running, so without this call the dialog would neither
        // paint nor notice a click.
        QCoreApplication::processEvents();
        return m_cancelled;
    }

private:
    // Turns null if the owner window is destroyed first and takes its child dialog along; the
    // destructor's delete then does nothing.
    QPointer<QDialog> m_dialog;
    bool m_cancelled = false;
};

// The tallest segment decides. A line without segments takes the height of the fallback font, so
// blank lines keep their room. The target is left with the last font measured.
double lineHeight(ReportTarget& t, const GridPrintLine& line, const GridPrintFont& fallback) {
    double h = 0;
    for (const GridPrintSegment& s : line.segments) {
        useFont(t, s.font);
        h = std::max(h, t.textHeight());
    }
    if (h == 0) {
        useFont(t, fallback);
        h = t.textHeight();
    }
    return h;
}

// Uses the same fallback font as drawLines, so the room reserved here matches what is drawn later.
double linesHeight(ReportTarget& t, const std::vector<GridPrintLine>& lines) {
    double h = 0;
    for (const GridPrintLine& l : lines) h += lineHeight(t, l, GridPrintFont{});
    return h;
}

// Draws the lines from y on between left and right; returns the y after them.
double drawLines(ReportTarget& t, const std::vector<GridPrintLine>& lines, double left, double right, double y) {
    for (const GridPrintLine& line : lines) {
        const double h = lineHeight(t, line, GridPrintFont{});
        // Pieces of one alignment follow one another.
        double widths[3] = {0, 0, 0};
        // The first pass adds up the width of each alignment, as the centred and right-hand groups
        // can only be placed once their totals are known. With left 20, right 190, a centred total
        // of 30 and a right-hand total of 40, the groups start at 20, 90 and 150.
        for (const GridPrintSegment& s : line.segments) {
            useFont(t, s.font);
            widths[s.align] += t.textWidth(s.text);
        }
        double x[3] = {left, (left + right - widths[1]) / 2, right - widths[2]};
        for (const GridPrintSegment& s : line.segments) {
            useFont(t, s.font);
            t.textAt(x[s.align], y, s.text);
            // Each piece moves the start of its own alignment on, so the next one of that
            // alignment joins it.
            x[s.align] += t.textWidth(s.text);
        }
        y += h;
    }
    return y;
}

// A column's width in characters: as set, else as the grid shows it.
double shownWidthChars(const SpreadGrid& grid, int col) {
    // A negative width means that none was set. The pixels of the view's column are then divided
    // by the average character width, so 80 pixels at 8 per character give 10; the view counts
    // columns from 0, hence col - 1.
    const double set = grid.colWidth(col);
    if (set >= 0) return set;
    const int charPx = std::max(1, grid.fontMetrics().averageCharWidth());
    return double(grid.view()->columnWidth(col - 1)) / charPx;
}

QString cellText(const SpreadGrid& grid, int col, int row) {
    // Row headers print the row's number in the sheet, so the numbers skip where hidden rows are
    // left out.
    if (col == 0 && row > 0) return QString::number(row);
    if (row == 0 && col > 0) {
        const QString caption = grid.text(col, 0);
        return caption.isEmpty() ? QString() : caption;
    }
    return grid.text(col, row);
}

}  // namespace

// Row ranges, when given, replace row1 and row2. Their rows are listed in the order of the ranges,
// so a row lying in two ranges is listed twice. Row 0 is never listed; the captions are added page
// by page in printGrid.
std::vector<int> gridPrintRows(const SpreadGrid& grid, const GridPrintOptions& o) {
    std::vector<int> rows;
    if (!o.rowRanges.empty()) {
        for (const GridPrintOptions::RowRange& range : o.rowRanges)
            for (int r = std::max(1, range.row1); r <= std::min(range.row2, grid.maxRows()); ++r)
                if (!grid.rowHidden(r)) rows.push_back(r);
        return rows;
    }
    const int last = lastRow(grid, o);
    for (int r = std::max(1, o.row1); r <= last; ++r)
        if (!grid.rowHidden(r)) rows.push_back(r);
    return rows;
}

namespace {

// The rows of one printed page with the header and footer it carries.
struct PrintChunk {
    std::vector<int> rows;
    // Both point at strings inside the print options, which have to outlive the chunks.
    const QString* header;
    const QString* footer;
};

// rowsPerPage must be at least 1, or the split would not advance; printGrid sees to that. With 10
// rows to a page, 25 rows become chunks of 10, 10 and 5.
std::vector<PrintChunk> printChunks(const SpreadGrid& grid, const GridPrintOptions& o, int rowsPerPage) {
    std::vector<PrintChunk> chunks;
    auto split = [&](const std::vector<int>& rows, const QString& header, const QString& footer) {
        for (size_t first = 0; first < rows.size(); first += size_t(rowsPerPage)) {
            const auto end = rows.begin() + qsizetype(std::min(rows.size(), first + size_t(rowsPerPage)));
            chunks.push_back({std::vector<int>(rows.begin() + qsizetype(first), end), &header, &footer});
        }
    };
    if (o.rowRanges.empty()) {
        split(gridPrintRows(grid, o), o.header, o.footer);
        return chunks;
    }
    // Each range is split by itself, so it starts on a new page even if the one before left room.
    // A range with no visible rows yields no chunk and so no page.
    for (const GridPrintOptions::RowRange& range : o.rowRanges) {
        std::vector<int> rows;
        for (int r = std::max(1, range.row1); r <= std::min(range.row2, grid.maxRows()); ++r)
            if (!grid.rowHidden(r)) rows.push_back(r);
        split(rows, range.header, range.footer);
    }
    return chunks;
}

// The cells' own borders and the outlined block, a little heavier than the grid lines.
// Row headers (column 0) carry none.
void drawCellBorders(ReportTarget& t, const SpreadGrid& grid, const std::vector<int>& rows, const std::vector<int>& cols,
                     const std::vector<double>& xs, const std::function<double(size_t)>& rowTop) {
    const GridModel& model = *grid.model();
    const std::optional<GridBlock> outline = model.outline();
    if (model.cellBorderMap().empty() && !outline) return;
    // The caller's line width is put back at the end, so that the outer border drawn afterwards is
    // not thickened.
    const int width = t.drawWidth();
    t.setDrawWidth(3);
    for (size_t ri = 0; ri < rows.size(); ++ri) {
        const int r = rows[ri];
        // The bottom of a row is the top of the next, so rowTop must also answer for one past the
        // last row; likewise xs holds one entry more than cols.
        const double y = rowTop(ri), y2 = rowTop(ri + 1);
        for (size_t ci = 0; ci < cols.size(); ++ci) {
            const int c = cols[ci];
            if (c == 0) continue;
            const double x = xs[ci], x2 = xs[ci + 1];
            const int edges = model.cellBorders(c, r);
            if (edges & GridModel::BorderBottom) t.line(x, y2, x2 - x, 0);
            if (edges & GridModel::BorderRight) t.line(x2, y, 0, y2 - y);
            // The outline is drawn piecemeal by the cells on its edges. A block that runs over
            // several pages therefore stays open at the page break.
            if (!outline || c < outline->col || c > outline->col2 || r < outline->row || r > outline->row2) continue;
            if (c == outline->col) t.line(x, y, 0, y2 - y);
            if (c == outline->col2) t.line(x2, y, 0, y2 - y);
            if (r == outline->row) t.line(x, y, x2 - x, 0);
            if (r == outline->row2) t.line(x, y2, x2 - x, 0);
        }
    }
    t.setDrawWidth(width);
}

}  // namespace

// Repeated columns are left out here because printGrid puts them at the left of every page;
// otherwise they would print twice.
std::vector<int> gridPrintCols(const SpreadGrid& grid, const GridPrintOptions& o) {
    std::vector<int> cols;
    const int last = lastCol(grid, o);
    for (int c = std::max(1, o.col1); c <= last; ++c)
        if (!grid.colHidden(c) && std::find(o.repeatCols.begin(), o.repeatCols.end(), c) == o.repeatCols.end())
            cols.push_back(c);
    return cols;
}

QColor gridPrintShading() { return QColor(0xD8, 0xD8, 0xD8); }

GridPrintResult printGrid(const SpreadGrid& grid, const GridPrintOptions& o, ReportTarget& t) {
    const std::vector<int> rows = gridPrintRows(grid, o);
    const std::vector<int> blockCols = gridPrintCols(grid, o);
    // Comes before any call on the target, so an empty block starts no job. The code below also
    // relies on it, as rows.back() needs at least one row.
    if (rows.empty() || blockCols.empty()) return GridPrintResult::Nothing;

    // The orientation is set before the page width and height are read, since the margins are
    // measured from the edges of the turned page.
    t.setLandscape(o.landscape);
    const double left = o.marginLeft * kMmPerTwip;
    const double right = t.pageWidthMm() - o.marginRight * kMmPerTwip;
    const double top = o.marginTop * kMmPerTwip;
    const double bottom = t.pageHeightMm() - o.marginBottom * kMmPerTwip;

    // Every page's header and footer take the room of the first one's.
    const QString& firstHeader = o.rowRanges.empty() ? o.header : o.rowRanges.front().header;
    const QString& firstFooter = o.rowRanges.empty() ? o.footer : o.rowRanges.front().footer;
    const double headerHeight = linesHeight(t, parseGridPrintCodes(firstHeader, 1));
    const double footerHeight = linesHeight(t, parseGridPrintCodes(firstFooter, 1));
    // A header or footer that is not empty gets 2 mm of space between it and the grid.
    const double gridTop = top + headerHeight + (firstHeader.isEmpty() ? 0 : 2);
    const double gridBottom = bottom - footerHeight - (firstFooter.isEmpty() ? 0 : 2);
    // Captions may run over several lines (vertical titles).
    qsizetype captionLines = 1;
    for (int c : blockCols) captionLines = std::max(captionLines, grid.text(c, 0).split(QStringLiteral("\r\n")).size());

    // The columns that open every page, with 0 standing for the row headers. Repeated columns that
    // are hidden or outside the sheet are dropped.
    std::vector<int> fixed;
    if (o.rowHeaders) fixed.push_back(0);
    for (int c : o.repeatCols)
        if (c >= 1 && c <= grid.maxCols() && !grid.colHidden(c)) fixed.push_back(c);

    GridPrintFont cellFont;
    cellFont.name = o.fontName;
    cellFont.size = o.fontSize;
    const double kCellPadMm = o.cellPadMm;
    double charWidth = 0, lineMm = 0, rowHeight = 0;
    // Has to run again whenever the cell font size changes: column widths, row height and paging
    // all build on these three values.
    auto measure = [&] {
        useFont(t, cellFont);
        charWidth = t.textWidth(QStringLiteral("0"));
        lineMm = t.textHeight();
        rowHeight = lineMm + 2 * kCellPadMm;
    };
    measure();
    // With characters 2 mm wide and a padding of 0.8 mm, a column of 10 characters takes 21.6 mm.
    // Column 0 is sized by the number of the last row listed, and sets the cell font itself
    // because header text may have been measured before.
    auto colWidthMm = [&](int c) {
        if (c == 0) {
            useFont(t, cellFont);
            return t.textWidth(QString::number(rows.back())) + 2 * kCellPadMm;
        }
        return std::max(shownWidthChars(grid, c), 1.0) * charWidth + 2 * kCellPadMm;
    };
    if (o.shrinkToFit) {
        // The font is made smaller (to 5 points at least) until every column fits the
        // page width and the longest row range fits one page.
        double width = 0;
        for (int c : fixed) width += colWidthMm(c);
        for (int c : blockCols) width += colWidthMm(c);
        const double pads = double(fixed.size() + blockCols.size()) * 2 * kCellPadMm;
        // Padding does not shrink with the font, so it is taken off both sides. Ten columns 200 mm
        // wide, 16 of it padding, on a usable 170 mm give 154 / 184, about 0.84.
        double scale = std::min(1.0, (right - left - pads) / std::max(1.0, width - pads));
        size_t longest = rows.size();
        if (!o.rowRanges.empty()) {
            longest = 0;
            for (const GridPrintOptions::RowRange& r : o.rowRanges)
                longest = std::max(longest, size_t(std::max(0, r.row2 - r.row1 + 1)));
        }
        // A caption of several lines counts with all its lines but is padded only once, as a
        // single row.
        const double lines = double(longest) + (o.colHeaders ? double(captionLines) : 0);
        const double rowPads = double(longest + (o.colHeaders ? 1 : 0)) * 2 * kCellPadMm;
        // The height gets 2 percent of slack. For 41 lines of 3.2 mm, with 65.6 mm of padding in
        // 180 mm, the scale is 114.4 / 131.2 * 0.98, about 0.85, which turns 9 points into about
        // 7.7.
        if (lines > 0) scale = std::min(scale, (gridBottom - gridTop - rowPads) / (lines * lineMm) * 0.98);
        if (scale < 1) {
            // Where even 5 points is too large, the paging below spreads the rest over further
            // pages.
            cellFont.size = std::max(5.0, o.fontSize * scale);
            measure();
        }
    }

    // The columns of each page: row headers, repeated columns, then as many block
    // columns as fit (at least one).
    double fixedWidth = 0;
    for (int c : fixed) fixedWidth += colWidthMm(c);
    std::vector<std::vector<int>> colPages;
    // The first column is taken without a check, so one wider than the page still prints and the
    // loop always advances. With 170 mm of room, 20 mm of fixed columns and block columns of 60
    // mm, two fit on a page (140) and the third would make 200.
    for (size_t i = 0; i < blockCols.size();) {
        std::vector<int> page = fixed;
        double width = fixedWidth;
        do {
            width += colWidthMm(blockCols[i]);
            page.push_back(blockCols[i]);
            ++i;
        } while (i < blockCols.size() && width + colWidthMm(blockCols[i]) <= right - left);
        colPages.push_back(page);
    }

    const double headerRowHeight = double(captionLines) * lineMm + 2 * kCellPadMm;
    const double rowsTop = gridTop + (o.colHeaders ? headerRowHeight : 0);
    // Only whole rows count: 170 mm at 4.8 mm a row gives 35. The minimum of 1 keeps printChunks
    // advancing.
    const int rowsPerPage = std::max(1, int((gridBottom - rowsTop) / rowHeight));
    // Gives the top of the page's row ri, where row 0 is the caption row with its own height if
    // there is one. Asked for one past the last row, it gives the bottom of the grid.
    auto rowTop = [&](size_t ri, bool withHeader) {
        if (!withHeader) return gridTop + double(ri) * rowHeight;
        return ri == 0 ? gridTop : rowsTop + double(ri - 1) * rowHeight;
    };

    std::unique_ptr<AbortDialog> abort;
    if (o.abortDialog) abort = std::make_unique<AbortDialog>(grid.window(), o.jobName, o.abortText);
    int page = 0;
    const std::vector<PrintChunk> chunks = printChunks(grid, o, rowsPerPage);
    // All rows are printed for the first set of columns before the next set begins, so 2 column
    // pages and 3 chunks make 6 pages.
    for (const std::vector<int>& cols : colPages) {
        for (const PrintChunk& chunk : chunks) {
            // The dialog is asked once before each page, so a click made while a page is drawn
            // takes effect at the next one.
            if (abort && abort->cancelled()) {
                t.killDoc();
                return GridPrintResult::Cancelled;
            }
            ++page;
            // The first page needs no call; one here would put an empty page in front.
            if (page > 1) t.newPage();
            drawLines(t, parseGridPrintCodes(*chunk.header, page), left, right, top);
            // The footer ends at the bottom margin, so its start is found from its height,
            // measured anew with this page's number filled in.
            const double footTop = bottom - linesHeight(t, parseGridPrintCodes(*chunk.footer, page));
            drawLines(t, parseGridPrintCodes(*chunk.footer, page), left, right, footTop);

            std::vector<int> pageRows;
            // Row 0 stands for the captions, so the drawing below treats them as one more row.
            if (o.colHeaders) pageRows.push_back(0);
            pageRows.insert(pageRows.end(), chunk.rows.begin(), chunk.rows.end());

            double width = 0;
            // The left edge of each column and, as the last entry, the right edge of the grid:
            // widths 10 and 20 from 25.4 give 25.4, 35.4 and 55.4.
            std::vector<double> xs{left};
            for (int c : cols) {
                width += colWidthMm(c);
                xs.push_back(left + width);
            }
            const double height = rowTop(pageRows.size(), o.colHeaders) - gridTop;
            // Backgrounds first: shaded headers, and in colour the cells' own.
            for (size_t ri = 0; ri < pageRows.size(); ++ri) {
                const int r = pageRows[ri];
                const double y = rowTop(ri, o.colHeaders);
                const double h = rowTop(ri + 1, o.colHeaders) - y;
                for (size_t ci = 0; ci < cols.size(); ++ci) {
                    const bool header = r == 0 || cols[ci] == 0;
                    QColor back;
                    if (header && o.shadowHeaders) back = gridPrintShading();
                    else if (!header && o.color) back = grid.backColor(cols[ci], r);
                    if (back.isValid() && back != Qt::white) t.fillBox(xs[ci], y, xs[ci + 1] - xs[ci], h, back);
                }
            }
            // Drawing the header and footer has changed the target's font, and the widths below
            // must be those of the cell font.
            useFont(t, cellFont);
            for (size_t ri = 0; ri < pageRows.size(); ++ri) {
                const int r = pageRows[ri];
                const double y = rowTop(ri, o.colHeaders);
                for (size_t ci = 0; ci < cols.size(); ++ci) {
                    const QString text = cellText(grid, cols[ci], r);
                    if (text.isEmpty()) continue;
                    // Headers stay black even in colour, as does a cell whose text colour is not
                    // valid.
                    const QColor fore = o.color && r > 0 && cols[ci] > 0 ? grid.foreColor(cols[ci], r) : QColor();
                    t.setTextColor(fore.isValid() ? fore : QColor(Qt::black));
                    const double cellWidth = xs[ci + 1] - xs[ci];
                    double x = xs[ci] + kCellPadMm;
                    const bool number = r > 0 && cols[ci] > 0 && grid.cellType(cols[ci], r).isNumber();
                    // Captions and row headers are centred and numbers end at the right padding;
                    // other text starts at the left padding.
                    if (r == 0 || cols[ci] == 0) x = xs[ci] + (cellWidth - t.textWidth(text)) / 2;
                    else if (number) x = xs[ci + 1] - kCellPadMm - t.textWidth(text);
                    if (r == 0) {
                        // Each line of a caption is centred on its own and set one text height
                        // below the one before.
                        const QStringList parts = text.split(QStringLiteral("\r\n"));
                        for (qsizetype k = 0; k < parts.size(); ++k)
                            t.textAt(xs[ci] + (cellWidth - t.textWidth(parts[k])) / 2, y + kCellPadMm + double(k) * lineMm,
                                     parts[k]);
                        continue;
                    }
                    t.textAt(x, y + kCellPadMm, text);
                }
            }
            // Both loops start at 1 and so draw inner lines only; the outer edges belong to the
            // border option.
            if (o.gridLines) {
                for (size_t ri = 1; ri < pageRows.size(); ++ri)
                    t.line(left, rowTop(ri, o.colHeaders), width, 0);
                for (size_t ci = 1; ci < cols.size(); ++ci) t.line(xs[ci], gridTop, 0, height);
            }
            // Drawn after the grid lines so that the heavier borders lie on top of them.
            drawCellBorders(t, grid, pageRows, cols, xs, [&](size_t ri) { return rowTop(ri, o.colHeaders); });
            // Without this the next page's header and footer would take the colour of the last
            // cell drawn.
            t.setTextColor(Qt::black);
            if (o.border) t.box(left, gridTop, width, height);
        }
    }
    return t.endDoc() ? GridPrintResult::Printed : GridPrintResult::Failed;
}
