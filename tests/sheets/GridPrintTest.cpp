// The grid's own printing: header and footer codes, the printed block, hidden
// columns, repeated headers and columns over pages, the page orientation, shading,
// black and white, and the dialog that cancels a print.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/grid/GridPrint.h"
#include "platform/grid/GridPrintCodes.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/RecordingTarget.h"

// Checks parseGridPrintCodes on its own and printGrid from grid to target. Each print test fills a
// SpreadGrid, sets GridPrintOptions and hands both to printGrid. Apart from one test that writes a
// real PDF, the target is a RecordingTarget or a subclass of it, which keeps the drawn texts,
// fills and lines so that they can be examined after the call. Tests that need no dialog can turn
// it off through abortDialog, while the cancelling test depends on it being shown.
TEST(GridPrintCodesTest, CodesPlaceTextsAndSetFonts) {
    // /fs stores the font built up so far in a slot and /f with a digit calls it back: slot 1
    // holds 12 point bold, slot 2 holds 16 point without bold. The second argument is the page
    // number that replaces /p.
    const auto lines = parseGridPrintCodes(
        QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"12\"/fb1/fs1/fn\"ＭＳ ゴシック\"/fz\"16\"/fb0/fs2/l/f1左/c中/r/f2右 /pページ/n/f7次"), 3);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].segments.size(), 3u);
    EXPECT_EQ(lines[0].segments[0].text, QStringLiteral("左"));
    EXPECT_EQ(lines[0].segments[0].font.name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(lines[0].segments[0].font.bold);
    EXPECT_EQ(lines[0].segments[1].align, GridPrintSegment::Center);
    EXPECT_EQ(lines[0].segments[1].font.size, 12);
    // With page 3, the text before /p, the number and the text after it join into one segment,
    // because neither the alignment nor the font changes between them.
    EXPECT_EQ(lines[0].segments[2].text, QStringLiteral("右 3ページ"));
    EXPECT_EQ(lines[0].segments[2].align, GridPrintSegment::Right);
    EXPECT_EQ(lines[0].segments[2].font.size, 16);
    // An unset slot keeps the current font.
    ASSERT_EQ(lines[1].segments.size(), 1u);
    // Slot 7 was never stored, so the 16 points of slot 2 stay in force. The right alignment also
    // carries over the /n line break.
    EXPECT_EQ(lines[1].segments[0].font.size, 16);
    EXPECT_EQ(lines[1].segments[0].align, GridPrintSegment::Right);
}

namespace {

// Matches a whole drawn text, not a part of one: "1" is not found in "見出し1", nor "H1" in "H10".
bool has(const QStringList& texts, const QString& t) { return texts.contains(t); }

}  // namespace

TEST(GridPrintTest, PrintsTheBlockWithHeadersAndLeavesHiddenColumnsOut) {
    SpreadGrid grid;
    grid.setMaxCols(4);
    grid.setMaxRows(3);
    for (int c = 1; c <= 4; ++c) {
        // Row 0 is the column header row, so the cells proper start at row 1.
        grid.setText(c, 0, QStringLiteral("見出し%1").arg(c));
        for (int r = 1; r <= 3; ++r) grid.setText(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    }
    grid.setColHidden(2, true);
    GridPrintOptions o;
    // The block ends at row 2 and column 3. Column 2 is therefore missing because it is hidden,
    // column 4 and row 3 because they lie outside the block.
    o.row2 = 2;
    o.col2 = 3;
    o.header = QStringLiteral("/c表題");
    o.footer = QStringLiteral("/r/pページ");
    RecordingTarget t;
    ASSERT_EQ(printGrid(grid, o, t), GridPrintResult::Printed);
    const QStringList page = t.textsOfPage(1);
    EXPECT_TRUE(has(page, QStringLiteral("表題")));
    EXPECT_TRUE(has(page, QStringLiteral("1ページ")));
    EXPECT_TRUE(has(page, QStringLiteral("見出し1")));
    EXPECT_TRUE(has(page, QStringLiteral("c3r2")));
    EXPECT_TRUE(has(page, QStringLiteral("1")));  // row header
    EXPECT_FALSE(has(page, QStringLiteral("c2r1")));
    EXPECT_FALSE(has(page, QStringLiteral("見出し2")));
    EXPECT_FALSE(has(page, QStringLiteral("c4r1")));
    EXPECT_FALSE(has(page, QStringLiteral("c1r3")));
    EXPECT_FALSE(t.lines().empty());
    EXPECT_EQ(t.pagesDrawn(), 1);
}

TEST(GridPrintTest, LongSheetsRepeatTheColumnHeadersAndWideOnesTheRepeatedColumns) {
    SpreadGrid grid;
    grid.setMaxCols(30);
    grid.setMaxRows(150);
    for (int c = 1; c <= 30; ++c) {
        grid.setText(c, 0, QStringLiteral("H%1").arg(c));
        grid.setColWidth(c, 10);
        for (int r = 1; r <= 150; ++r) grid.setText(c, r, QStringLiteral("%1-%2").arg(c).arg(r));
    }
    GridPrintOptions o;
    // The block starts at column 3, so column 1 can reach the paper only through repeatCols and
    // column 2 not at all.
    o.col1 = 3;
    o.repeatCols = {1};
    RecordingTarget t;
    ASSERT_EQ(printGrid(grid, o, t), GridPrintResult::Printed);
    // More than two pages are needed, or the loop below would show little about repeating.
    ASSERT_GT(t.pagesDrawn(), 2);
    for (int p = 1; p <= t.pagesDrawn(); ++p) {
        EXPECT_TRUE(has(t.textsOfPage(p), QStringLiteral("H1"))) << p;
        EXPECT_FALSE(has(t.textsOfPage(p), QStringLiteral("H2"))) << p;
    }
    // Every cell of the block is printed exactly once.
    int cells = 0;
    // The dash leaves out headers such as "H3" and the plain row numbers. The prefix test leaves
    // out the repeated column 1 ("1-7") but still counts column 11 ("11-7").
    for (const auto& text : t.texts())
        if (text.text.contains(u'-') && !text.text.startsWith(QStringLiteral("1-"))) ++cells;
    // Columns 3 to 30 are 28 columns, each with 150 rows, which gives 4200 cells.
    EXPECT_EQ(cells, 28 * 150);
}

TEST(GridPrintTest, AnEmptyBlockPrintsNothing) {
    SpreadGrid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(5);
    RecordingTarget t;
    // The grid has rows and columns but no text, and its size alone does not make a block to
    // print. The result is Nothing, and the target must not even have begun a job.
    EXPECT_EQ(printGrid(grid, GridPrintOptions{}, t), GridPrintResult::Nothing);
    EXPECT_EQ(t.jobs(), 0);
}

TEST(GridPrintTest, PrintsIntoAPdfFile) {
    QTemporaryDir dir;
    SpreadGrid grid;
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    grid.setText(1, 1, QStringLiteral("東京"));
    grid.setText(2, 2, QStringLiteral("12.5"));
    GridPrintOptions o;
    o.header = QStringLiteral("/c/fz\"16\"総  合");
    // The directory is declared before the target and so is destroyed after it; its folder has to
    // exist for as long as the target may write there.
    PdfTarget pdf(dir.filePath(QStringLiteral("sheet.pdf")));
    ASSERT_EQ(printGrid(grid, o, pdf), GridPrintResult::Printed);
    // The target is still alive here, so the start of the file must be on disk once printGrid
    // returns, without waiting for the destructor.
    QFile file(dir.filePath(QStringLiteral("sheet.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

TEST(GridPrintTest, HeaderCodesGiveTheirFontStyles) {
    const auto lines = parseGridPrintCodes(QStringLiteral("/fb1/fi1/fu1/fk1斜/fb0/fi0/fu0/fk0並"), 1);
    // There is no alignment code in the text; the change of font alone splits it into two
    // segments.
    ASSERT_EQ(lines[0].segments.size(), 2u);
    const GridPrintFont& styled = lines[0].segments[0].font;
    EXPECT_TRUE(styled.bold && styled.italic && styled.underline && styled.strike);
    // No name or size was set, so switching the four styles off again must give exactly the
    // default font.
    EXPECT_EQ(lines[0].segments[1].font, GridPrintFont{});

    // The second half sends the same style codes through printGrid, to show that they reach the
    // drawn texts and are not lost after parsing.
    SpreadGrid grid;
    grid.setMaxCols(1);
    grid.setMaxRows(1);
    grid.setText(1, 1, QStringLiteral("x"));
    GridPrintOptions o;
    o.abortDialog = false;
    o.header = QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"16\"/fb1/fi1/fu1/fk1斜/fb0/fi0/fu0/fk0並");
    RecordingTarget t;
    ASSERT_EQ(printGrid(grid, o, t), GridPrintResult::Printed);
    const auto* italic = t.findText(QStringLiteral("斜"));
    const auto* plain = t.findText(QStringLiteral("並"));
    // findText gives a pointer, so both must be checked before they are read below.
    ASSERT_TRUE(italic && plain);
    EXPECT_EQ(italic->fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(italic->fontSize, 16);
    EXPECT_TRUE(italic->bold && italic->italic && italic->underline && italic->strikeOut);
    EXPECT_FALSE(plain->bold || plain->italic || plain->underline || plain->strikeOut);
}

namespace {

// A two-column sheet with a coloured cell.
void colouredSheet(SpreadGrid& grid) {
    grid.setMaxCols(2);
    grid.setMaxRows(2);
    grid.setText(1, 0, QStringLiteral("見出し"));
    grid.setText(1, 1, QStringLiteral("赤字"));
    grid.setText(2, 2, QStringLiteral("黄地"));
    // The text colour and the background sit in different cells, so that each can be checked
    // without the other.
    grid.setForeColor(1, 1, Qt::red);
    grid.setBackColor(2, 2, Qt::yellow);
}

}  // namespace

TEST(GridPrintTest, HeadersAreShadedAndColoursPrintOnlyInColour) {
    SpreadGrid grid;
    colouredSheet(grid);
    GridPrintOptions o;
    o.abortDialog = false;
    RecordingTarget bw;
    // Colour is left at its default here, so the yellow cell must add no fill to the five grey
    // ones and the red text must come out black.
    ASSERT_EQ(printGrid(grid, o, bw), GridPrintResult::Printed);
    // Column headers (2), row headers (2) and the corner are shaded grey.
    ASSERT_EQ(bw.fills().size(), 5u);
    for (const auto& f : bw.fills()) EXPECT_EQ(f.color, gridPrintShading());
    for (const auto& text : bw.texts()) EXPECT_EQ(text.color, QColor(Qt::black)) << text.text.toStdString();

    o.color = true;
    // Without header shading the five grey fills go, which leaves the yellow cell as the only
    // fill.
    o.shadowHeaders = false;
    RecordingTarget colour;
    ASSERT_EQ(printGrid(grid, o, colour), GridPrintResult::Printed);
    ASSERT_EQ(colour.fills().size(), 1u);
    EXPECT_EQ(colour.fills()[0].color, QColor(Qt::yellow));
    EXPECT_EQ(colour.findText(QStringLiteral("赤字"))->color, QColor(Qt::red));
    EXPECT_EQ(colour.findText(QStringLiteral("黄地"))->color, QColor(Qt::black));
}

TEST(GridPrintTest, ALandscapePrintUsesTheWidthOfALandscapePage) {
    SpreadGrid grid;
    grid.setMaxCols(40);
    grid.setMaxRows(2);
    for (int c = 1; c <= 40; ++c) {
        // Forty columns are too many for one page across, so the number of pages depends on the
        // usable width.
        grid.setColWidth(c, 6);
        grid.setText(c, 1, QStringLiteral("c%1").arg(c));
    }
    GridPrintOptions o;
    o.abortDialog = false;
    o.marginLeft = o.marginRight = 60;
    RecordingTarget portrait;
    ASSERT_EQ(printGrid(grid, o, portrait), GridPrintResult::Printed);
    // The same options are used again with only the orientation changed, so a difference in the
    // page count comes from that alone.
    o.landscape = true;
    RecordingTarget landscape;
    ASSERT_EQ(printGrid(grid, o, landscape), GridPrintResult::Printed);
    EXPECT_FALSE(portrait.landscape());
    EXPECT_TRUE(landscape.landscape());
    EXPECT_LT(landscape.pagesDrawn(), portrait.pagesDrawn());
    double right = 0;
    for (const auto& text : landscape.texts()) right = std::max(right, text.x);
    // 210 and 297 are the sides of an A4 sheet in millimetres. The rightmost text must lie beyond
    // the portrait width yet still within the landscape one.
    EXPECT_GT(right, 210) << "columns stand where a portrait page has ended";
    EXPECT_LT(right, 297);
}

namespace {

// Cancels the print from its dialog as soon as the second page is drawn.
class CancellingTarget final : public RecordingTarget {
public:
    // Empty until the dialog has been seen; drawText also uses it as the mark that its work is
    // done.
    QString dialogText;
    QString dialogTitle;

protected:
    void drawText(const TextItem& item) override {
        // The text is recorded first, so the target behaves like its base class up to the moment
        // of the click.
        RecordingTarget::drawText(item);
        // Nothing happens on page 1. Once the label text has been taken, later texts return here
        // and do not click again.
        if (pagesDrawn() < 2 || !dialogText.isEmpty()) return;
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        dialogTitle = dialog->windowTitle();
        if (auto* label = dialog->findChild<QLabel*>()) dialogText = label->text();
        // The button is found by its object name, not its caption. The click is handled before
        // drawText returns, so the cancel arrives while printGrid is in the middle of a page.
        if (auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancel")))
            QTest::mouseClick(cancel, Qt::LeftButton);
    }
};

}  // namespace

TEST(GridPrintTest, TheDialogShownWhilePrintingCancelsTheJob) {
    SpreadGrid grid;
    grid.setMaxCols(1);
    grid.setMaxRows(300);
    // 300 rows run past the first page; with a single page the target would never click.
    for (int r = 1; r <= 300; ++r) grid.setText(1, r, QString::number(r));
    GridPrintOptions o;
    CancellingTarget t;
    EXPECT_EQ(printGrid(grid, o, t), GridPrintResult::Cancelled);
    EXPECT_EQ(t.dialogText, QStringLiteral("印刷の中止"));
    EXPECT_EQ(t.dialogTitle, QStringLiteral("印刷"));
    // A cancelled job must be aborted and not also ended as if it were complete.
    EXPECT_TRUE(t.aborted());
    EXPECT_FALSE(t.ended());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog goes with the print";
}

TEST(GridPrintTest, AColumnWithoutASetWidthPrintsAsWideAsItIsShown) {
    SpreadGrid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(1);
    grid.setColWidth(1, 4);
    grid.setColWidth(3, 4);
    for (int c = 1; c <= 3; ++c) grid.setText(c, 1, QStringLiteral("123456"));
    GridPrintOptions o;
    o.abortDialog = false;
    // Without row numbers, and with no column headings set, the three cell texts are the only ones
    // drawn, which the count of 3 relies on.
    o.rowHeaders = false;
    RecordingTarget t;
    ASSERT_EQ(printGrid(grid, o, t), GridPrintResult::Printed);
    std::vector<double> xs;
    for (const auto& text : t.texts()) xs.push_back(text.x);
    ASSERT_EQ(xs.size(), 3u);
    // The middle column keeps the room the grid gives it: the texts do not overlap.
    t.setFontSize(9);
    // The distance between the starts of columns 2 and 3 is the printed width of column 2, the one
    // without a set width. It must exceed the text as measured by the same target at size 9.
    EXPECT_GT(xs[2] - xs[1], t.textWidth(QStringLiteral("123456")));
}
