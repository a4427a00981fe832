// The programme list (競技順序): the events picked by the programme screen's selection
// or all of them, by number or by day, their columns, 50 lines a page on the printer and
// the preview, and what a blank cell or a missing value prints.
#include <gtest/gtest.h>

#include "MeetDocumentMeet.h"
#include "reports/Rpt010200.h"

namespace {

// Each test fills the programme table, runs the report through draw() and reads the sheet back by
// position from the RecordingTarget. SetUp chooses the by-number order, and a test for the other
// order changes that after its meet is stored.
class ProgrammeListTest : public MeetDocumentMeetTest {
protected:
    void SetUp() override {
        MeetDocumentMeetTest::SetUp();
        gsRptID = kProgrammeListId;
        // 1 gives the order by number and 2 the order by day, as the captions expected below show.
        glPrtPara[4] = 1;
    }
    // first and last are taken by value, so what the report writes back to them is lost here. A
    // test that needs the resolved last page calls funRpt010200 itself.
    qint32 draw(RecordingTarget& t, qint32 first, qint32 last, const ProgrammeGridSource* grid = nullptr) {
        return funRpt010200(t, first, last, grid);
    }
    // The event numbers listed on a page, top down (the column at x 26 with printed
    // numbers, else at x 15), trimmed; "-" for a line without one.
    QStringList listed(const RecordingTarget& t, int page, double x = 26) {
        // Lines stand 4 mm apart from y 53, so the fiftieth is at 53 + 4 x 49 = 249. The text at x
        // 42 decides whether a line exists, because the number cell of a listed event may be
        // missing; even a single space there counts as a line.
        QStringList numbers;
        for (int line = 0; line < 50; ++line) {
            const double y = 53 + 4 * line;
            if (at(t, page, 42, y).isNull()) break;
            const QString n = at(t, page, x, y);
            numbers << (n.isNull() ? QStringLiteral("-") : n.trimmed());
        }
        return numbers;
    }
};

}  // namespace

TEST_F(ProgrammeListTest, EveryEventIsListedByNumberWithItsColumnsUnderTheHeader) {
    twoDayMeet();
    set("クラス分け", true);
    RecordingTarget t(false);
    ASSERT_EQ(draw(t, 1, 1), 1);
    EXPECT_EQ(at(t, 1, 187, 20), QStringLiteral("Page"));
    EXPECT_EQ(at(t, 1, 198, 20), QStringLiteral("   1"));
    EXPECT_EQ(at(t, 1, 84, 28), QStringLiteral("競技順序"));
    EXPECT_EQ(at(t, 1, 117, 30), QStringLiteral("(競技番号順)"));
    EXPECT_EQ(at(t, 1, 18, 45), QStringLiteral("印刷No."));
    EXPECT_EQ(at(t, 1, 30, 45), QStringLiteral("競技No."));
    EXPECT_EQ(at(t, 1, 128, 44), QStringLiteral("クラス"));
    EXPECT_EQ(at(t, 1, 194, 44), QStringLiteral("時刻"));
    // The riri-off (printed number 0) first, then by printed number.
    EXPECT_EQ(listed(t, 1), (QStringList{"-", "1", "2", "3", "5", "6", "7", "8", "9"}));

    // The riri-off takes the first line at y 53, so event 1 is on the second: 53 + 4 = 57.
    const double y = 57;  // event 1
    EXPECT_EQ(at(t, 1, 15, y), QStringLiteral("    1"));
    EXPECT_EQ(at(t, 1, 26, y), QStringLiteral("    1"));
    EXPECT_EQ(at(t, 1, 42, y), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 52, y), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 66, y), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 96, y), QStringLiteral("予選"));
    EXPECT_EQ(at(t, 1, 116, y), QStringLiteral("   3"));
    EXPECT_EQ(at(t, 1, 127, y), QStringLiteral("クラス1"));
    EXPECT_EQ(at(t, 1, 170, y), QStringLiteral("2026/05/03"));
    EXPECT_EQ(at(t, 1, 194, y), QStringLiteral("09:30"));
    // The riri-off: both numbers empty, its other columns in place.
    EXPECT_TRUE(at(t, 1, 15, 53).isNull());
    EXPECT_EQ(at(t, 1, 66, 53), QStringLiteral("背泳ぎ"));
    EXPECT_EQ(at(t, 1, 96, 53), QStringLiteral("スイムオフ"));
    // The relay without a start time; the mixed sex.
    EXPECT_EQ(at(t, 1, 42, 65), QStringLiteral("混合"));
    // y 65 is the fourth line, 53 + 4 x 3, which is event 3. Both a missing text and a blank one
    // pass.
    EXPECT_TRUE(at(t, 1, 194, 65).trimmed().isEmpty());
    // The footer at y 255.
    bool footer = false;
    for (const auto& line : t.lines()) footer = footer || (line.y1 == 255 && line.y2 == 255);
    EXPECT_TRUE(footer);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(ProgrammeListTest, ByDayTheEventsOfADayFollowByPrintedNumberOrByEventNumber) {
    twoDayMeet();
    // A second event with printed number 0, this time on the second day, shows that such events
    // head their own day and not the whole list.
    event({.uid = 110, .number = 10, .printNo = 0, .day = QStringLiteral("2026/05/04"), .side = 1});
    glPrtPara[4] = 2;
    RecordingTarget t(false);
    draw(t, 1, 1);
    EXPECT_EQ(at(t, 1, 117, 30), QStringLiteral("(開催日順)"));
    EXPECT_EQ(listed(t, 1), (QStringList{"-", "1", "2", "3", "5", "9", "-", "6", "7", "8"}));

    set("印刷用競技番号", 2);
    RecordingTarget plain(false);
    draw(plain, 1, 1);
    EXPECT_EQ(find(plain, 1, QStringLiteral("印刷No.")), nullptr);
    EXPECT_EQ(at(plain, 1, 18, 45), QStringLiteral("競技No."));
    EXPECT_EQ(listed(plain, 1, 15), (QStringList{"1", "2", "3", "4", "5", "9", "6", "7", "8", "10"}));
    // Without classes in use: no class caption and no class column.
    EXPECT_TRUE(at(plain, 1, 128, 44).isNull());
    EXPECT_TRUE(at(plain, 1, 127, 53).isNull());
}

TEST_F(ProgrammeListTest, TheSelectedRowsPickTheirEventsAndBlankCellsPickNone) {
    twoDayMeet();
    event({.uid = 111, .number = 11, .printNo = 5, .day = QStringLiteral("2026/05/04")});  // shares printed number 5
    SelectedProgrammeRows grid;
    struct Case {
        const char* name;
        std::vector<ProgrammeGridSource::Row> rows;
        QStringList listed;  // empty: the no-data warning
    };
    // The second cell of a row does the picking: a 4 in the first cell with a blank second lists
    // nothing. Rows 5 and 11 both carry printed number 5, yet each of the two events is listed
    // once.
    const Case cases[] = {
        {"printed numbers 2 and 5 (two events)", {{"2", "2"}, {"5", "5"}, {"11", "5"}}, {"2", "5", "11"}},
        {"a riri-off's blank cell and the blank last row name nothing", {{"4", ""}, {"", ""}, {"7", "7"}}, {"7"}},
        {"only blank cells: nothing to list", {{"4", ""}, {"", ""}}, {}},
        {"a cell that is no number", {{"x", "x"}, {"3", " 3"}}, {"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid.rows = c.rows;
        // The prompts are emptied for each case, so the count of one below belongs to this case
        // alone.
        boxes.clear();
        RecordingTarget t(false);
        const qint32 pages = draw(t, 1, 1, &grid);
        if (c.listed.isEmpty()) {
            EXPECT_EQ(pages, 0);
            EXPECT_TRUE(t.texts().empty());
            EXPECT_EQ(boxes.prompts().size(), 1);
        } else {
            EXPECT_EQ(pages, 1);
            EXPECT_EQ(listed(t, 1), c.listed);
        }
    }
    // No row selected: every event.
    grid.rows.clear();
    RecordingTarget all(false);
    draw(all, 1, 1, &grid);
    EXPECT_EQ(listed(all, 1).size(), 10);
}

TEST_F(ProgrammeListTest, FiftyLinesAPageOnThePrinterAndOnThePreview) {
    // 51 is one more than a page holds. The day changes after event 25, but in the order by number
    // this starts no new page.
    for (int n = 1; n <= 51; ++n)
        event({.uid = n, .number = n, .day = n <= 25 ? QStringLiteral("2026/05/03") : QStringLiteral("2026/05/04")});

    RecordingTarget count(true);
    // A counting run returns the pages without drawing a text. The flag is global, so it has to go
    // back to 0 before the drawing runs below.
    giCountOnly = -1;
    EXPECT_EQ(draw(count, 1, 0), 2);
    EXPECT_TRUE(count.texts().empty());
    giCountOnly = 0;

    RecordingTarget printer(true);
    // A last page of 0 asks for all pages, and the report replaces it with the real last page, 2.
    qint32 last = 0;
    qint32 first = 1;
    EXPECT_EQ(funRpt010200(printer, first, last, nullptr), 2);
    EXPECT_EQ(last, 2);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 2);
    EXPECT_EQ(at(printer, 1, 26, 53 + 4 * 49), QStringLiteral("   50"));
    EXPECT_EQ(at(printer, 2, 26, 53), QStringLiteral("   51"));
    EXPECT_EQ(at(printer, 2, 198, 20), QStringLiteral("   2"));
    EXPECT_EQ(listed(printer, 2).size(), 1);

    // Only the second page is asked for, so it is page 1 of this target, while its printed page
    // number and the returned total stay 2.
    RecordingTarget page2(false);
    EXPECT_EQ(draw(page2, 2, 2), 2);
    EXPECT_EQ(at(page2, 1, 198, 20), QStringLiteral("   2"));
    EXPECT_EQ(listed(page2, 1), QStringList{"51"});
}

TEST_F(ProgrammeListTest, FiftyEventsMakeOnePageWithoutAnEmptyOneAfterIt) {
    // Exactly a full page: the fiftieth line must not open a second one.
    for (int n = 1; n <= 50; ++n) event({.uid = n, .number = n});
    RecordingTarget printer(true);
    EXPECT_EQ(draw(printer, 1, 0), 1);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 1);
}

TEST_F(ProgrammeListTest, MissingValuesPrintBlankAndNeverEndTheList) {
    set("クラス分け", true);
    addClasses(1);
    // A bare insert leaves the sex, distance, stroke and day without values.
    gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号) VALUES (1, 1, 1)"));
    event({.uid = 2, .number = 2, .classNo = 7});  // a class without its row
    RecordingTarget t(false);
    ASSERT_EQ(draw(t, 1, 1), 1);
    EXPECT_EQ(listed(t, 1), (QStringList{"1", "2"}));
    // The missing sex prints one space and not nothing, which is also what keeps listed() from
    // stopping at this line.
    EXPECT_EQ(at(t, 1, 42, 53), QStringLiteral(" "));
    EXPECT_TRUE(at(t, 1, 127, 53).isNull());
    EXPECT_TRUE(at(t, 1, 127, 57).isNull());
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'/').toStdString();
}

TEST_F(ProgrammeListTest, AnEmptyProgrammeWarnsAndDrawsNothing) {
    RecordingTarget t(false);
    EXPECT_EQ(draw(t, 1, 1), 0);
    EXPECT_TRUE(t.texts().empty());
    ASSERT_EQ(boxes.prompts().size(), 1);
}
