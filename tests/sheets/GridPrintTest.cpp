// The grid's own printing: header and footer codes, the printed block, hidden
// columns, repeated headers and columns over pages.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/grid/GridPrint.h"
#include "platform/grid/GridPrintCodes.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/RecordingTarget.h"

TEST(GridPrintCodesTest, CodesPlaceTextsAndSetFonts) {
    const auto lines = parseGridPrintCodes(
        QStringLiteral("/fn\"ＭＳ 明朝\"/fz\"12\"/fb1/fs1/fn\"ＭＳ ゴシック\"/fz\"16\"/fb0/fs2/l/f1左/c中/r/f2右 /pページ/n/f7次"), 3);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].segments.size(), 3u);
    EXPECT_EQ(lines[0].segments[0].text, QStringLiteral("左"));
    EXPECT_EQ(lines[0].segments[0].font.name, QStringLiteral("ＭＳ 明朝"));
    EXPECT_TRUE(lines[0].segments[0].font.bold);
    EXPECT_EQ(lines[0].segments[1].align, GridPrintSegment::Center);
    EXPECT_EQ(lines[0].segments[1].font.size, 12);
    EXPECT_EQ(lines[0].segments[2].text, QStringLiteral("右 3ページ"));
    EXPECT_EQ(lines[0].segments[2].align, GridPrintSegment::Right);
    EXPECT_EQ(lines[0].segments[2].font.size, 16);
    // An unset slot keeps the current font.
    ASSERT_EQ(lines[1].segments.size(), 1u);
    EXPECT_EQ(lines[1].segments[0].font.size, 16);
    EXPECT_EQ(lines[1].segments[0].align, GridPrintSegment::Right);
}

namespace {

bool has(const QStringList& texts, const QString& t) { return texts.contains(t); }

}  // namespace

TEST(GridPrintTest, PrintsTheBlockWithHeadersAndLeavesHiddenColumnsOut) {
    SpreadGrid grid;
    grid.setMaxCols(4);
    grid.setMaxRows(3);
    for (int c = 1; c <= 4; ++c) {
        grid.setText(c, 0, QStringLiteral("見出し%1").arg(c));
        for (int r = 1; r <= 3; ++r) grid.setText(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    }
    grid.setColHidden(2, true);
    GridPrintOptions o;
    o.row2 = 2;
    o.col2 = 3;
    o.header = QStringLiteral("/c表題");
    o.footer = QStringLiteral("/r/pページ");
    RecordingTarget t;
    ASSERT_TRUE(printGrid(grid, o, t));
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
    o.col1 = 3;
    o.repeatCols = {1};
    RecordingTarget t;
    ASSERT_TRUE(printGrid(grid, o, t));
    ASSERT_GT(t.pagesDrawn(), 2);
    for (int p = 1; p <= t.pagesDrawn(); ++p) {
        EXPECT_TRUE(has(t.textsOfPage(p), QStringLiteral("H1"))) << p;
        EXPECT_FALSE(has(t.textsOfPage(p), QStringLiteral("H2"))) << p;
    }
    // Every cell of the block is printed exactly once.
    int cells = 0;
    for (const auto& text : t.texts())
        if (text.text.contains(u'-') && !text.text.startsWith(QStringLiteral("1-"))) ++cells;
    EXPECT_EQ(cells, 28 * 150);
}

TEST(GridPrintTest, AnEmptyBlockPrintsNothing) {
    SpreadGrid grid;
    grid.setMaxCols(3);
    grid.setMaxRows(5);
    RecordingTarget t;
    EXPECT_FALSE(printGrid(grid, GridPrintOptions{}, t));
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
    PdfTarget pdf(dir.filePath(QStringLiteral("sheet.pdf")));
    ASSERT_TRUE(printGrid(grid, o, pdf));
    QFile file(dir.filePath(QStringLiteral("sheet.pdf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}
