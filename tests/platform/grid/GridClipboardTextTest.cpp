/*
 * Checks that rows of cells written as clipboard text by formatGridText read back through
 * parseGridText, save for breaks inside a cell, and that other programs' line ends are read too.
 */
#include <gtest/gtest.h>

#include "platform/grid/GridClipboardText.h"

namespace {

TEST(GridClipboardText, RowsEndInCrLfAndCellsAreTabSeparated) {
    EXPECT_EQ(formatGridText({{"a", "b"}, {"", "d"}}), "a\tb\r\n\td\r\n");
    EXPECT_EQ(formatGridText({}), "");
}

TEST(GridClipboardText, BreaksInsideACellBecomeBlanksSoTheTextReadsBack) {
    // Each break character gives one blank, so the CR LF pair leaves two.
    const std::vector<QStringList> rows{{"x\ty", "1\r\n2"}, {"z", ""}};
    const std::vector<QStringList> back = parseGridText(formatGridText(rows));
    EXPECT_EQ(back, (std::vector<QStringList>{{"x y", "1  2"}, {"z", ""}}));
}

TEST(GridClipboardText, ReadsOtherLineEndsAndAMissingTerminator) {
    const std::vector<QStringList> expected{{"a", "b"}, {"c"}};
    for (const char* text : {"a\tb\r\nc\r\n", "a\tb\nc", "a\tb\rc\r", "a\tb\r\nc"})
        EXPECT_EQ(parseGridText(QString::fromLatin1(text)), expected) << text;
    EXPECT_TRUE(parseGridText("").empty());
    // A lone line end is one row with one empty cell, while no text is no row.
    EXPECT_EQ(parseGridText("\r\n"), (std::vector<QStringList>{{""}}));
}

}  // namespace
