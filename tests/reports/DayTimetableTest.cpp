// The day timetables (競泳競技), one pool and two pool sides: a page for each day of the
// period with events, at most 40 events a page (a side), the meet names, the day line,
// the day's pool conditions and the remark; the laying out of the two sides; what a
// missing value prints.
#include <gtest/gtest.h>

#include "MeetDocumentMeet.h"
#include "reports/Rpt010301.h"
#include "reports/Rpt010302.h"

namespace {

// Fixture for both timetable reports. Tests fill the meet, draw into a RecordingTarget and then
// look texts up by page and position in mm, so a changed column or row position in a report breaks
// these tests even when the wording stays the same.
class DayTimetableTest : public MeetDocumentMeetTest {
protected:
    // The base set-up runs first; the report ID and the meet data are then put on top of it for
    // each test.
    void SetUp() override {
        MeetDocumentMeetTest::SetUp();
        gsRptID = kDayTimetableId;
        wholeMeet();
    }
    // Takes the page range by value, so tests can pass literals and a change the report makes to
    // its arguments stays in this copy. The result is the number of pages in the whole timetable,
    // not of those drawn: asking for page 1 of 2 still gives 2.
    static qint32 onePool(RecordingTarget& t, qint32 first, qint32 last) { return funRpt010301(t, first, last); }
    static qint32 twoSides(RecordingTarget& t, qint32 first, qint32 last) { return funRpt010302(t, first, last); }
    // The trimmed texts of one column of a page, rows from y0 4 mm apart, "" for a row
    // without that column; stops at the first row without anything at `anyX`.
    static QStringList column(const RecordingTarget& t, int page, double x, double y0, double anyX) {
        // A row exists when something stands at `anyX`, so pass a column that is filled in each
        // row, such as the sex. The number column can't serve: a swim-off has no printed number
        // and would end the list early. From y0 60 the 40 rows reach down to 216.
        QStringList texts;
        for (int k = 0; k < 40; ++k) {
            const double y = y0 + 4 * k;
            if (at(t, page, anyX, y).isNull()) break;
            texts << at(t, page, x, y).trimmed();
        }
        return texts;
    }
};

}  // namespace

// Called with last 0, which prints through to the last page: both days come out although only the
// first page is named.
TEST_F(DayTimetableTest, OnePoolPrintsADayAPageWithItsTopBlockAndFoot) {
    twoDayMeet();
    RecordingTarget t(true);
    qint32 first = 1, last = 0;
    ASSERT_EQ(funRpt010301(t, first, last), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);

    // Page 1: day 1, both sides and the event on neither side together, by printed number.
    EXPECT_EQ(at(t, 1, 95, 37), QStringLiteral("競泳競技"));
    EXPECT_EQ(at(t, 1, 20, 13), QStringLiteral("第１回春季水泳競技大会"));
    EXPECT_EQ(at(t, 1, 20, 19), QStringLiteral("兼　県選手権選考会"));
    EXPECT_EQ(at(t, 1, 20, 25), QStringLiteral("東京辰巳  国際水泳場"));
    EXPECT_EQ(at(t, 1, 80, 50), QStringLiteral("第 1 日目"));
    EXPECT_EQ(at(t, 1, 110, 50), QStringLiteral("2026年5月3日"));
    // Rows stand at 60, 64, 68 and so on. The swim-off without a printed number sorts before 1, so
    // event 1 is at 64, event 3 at 72 and event 5 at 76; the checks below use these heights.
    EXPECT_EQ(column(t, 1, 25, 60, 45), (QStringList{"", "1", "2", "3", "5", "9"}));
    EXPECT_EQ(column(t, 1, 128, 60, 45),
              (QStringList{"ｽｲﾑｵﾌ", "予選", "ﾀｲﾑ決勝", "決勝", "ﾀｲﾑ決勝", "ﾀｲﾑ決勝"}));
    EXPECT_EQ(at(t, 1, 45, 64), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 65, 64), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 90, 64), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 148, 64), QStringLiteral("   3組"));
    EXPECT_EQ(at(t, 1, 175, 64), QStringLiteral("09:30"));
    // The heat count is padded to four places: three spaces before 3, two before 12.
    EXPECT_EQ(at(t, 1, 148, 76), QStringLiteral("  12組"));
    EXPECT_TRUE(at(t, 1, 175, 72).isNull());  // the relay without a start time
    EXPECT_EQ(at(t, 1, 30, 234), QStringLiteral("時刻：09:00"));
    EXPECT_EQ(at(t, 1, 65, 234), QStringLiteral("天気：晴れ"));
    EXPECT_EQ(at(t, 1, 100, 234), QStringLiteral("室温：28℃"));
    EXPECT_EQ(at(t, 1, 135, 242), QStringLiteral("水温：27.5℃"));
    EXPECT_EQ(at(t, 1, 170, 242), QStringLiteral("湿度：65%"));
    // Day 1 has two readings, at 234 and 242; the third line of the box stays empty.
    EXPECT_TRUE(at(t, 1, 30, 250).isNull());
    EXPECT_EQ(at(t, 1, 25, 266), QStringLiteral("招集は競技開始の３０分前までに行うこと。"));
    EXPECT_EQ(at(t, 1, 90, 226), QStringLiteral("プールコンディション"));

    // Page 2: day 2 with its own pool conditions.
    EXPECT_EQ(at(t, 2, 80, 50), QStringLiteral("第 2 日目"));
    EXPECT_EQ(at(t, 2, 110, 50), QStringLiteral("2026年5月4日"));
    EXPECT_EQ(column(t, 2, 25, 60, 45), (QStringList{"6", "7", "8"}));
    EXPECT_EQ(at(t, 2, 65, 234), QStringLiteral("天気：雨"));
    EXPECT_EQ(at(t, 2, 135, 234), QStringLiteral("水温：27.3℃"));
    EXPECT_TRUE(at(t, 2, 30, 242).isNull());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// The class column pushes the others aside: the number moves from x 25 to 20, the sex from 45 to
// 38 and the start time from 175 to 182.
TEST_F(DayTimetableTest, WithClassesTheRowsTakeTheClassColumn) {
    twoDayMeet();
    set("クラス分け", true);
    set("印刷用競技番号", 2);
    RecordingTarget t(false);
    ASSERT_EQ(onePool(t, 1, 1), 2);
    // With 印刷用競技番号 at 2 the row that had no printed number shows 4 and sorts between 3 and 5,
    // which puts event 1 in the top row at 60.
    EXPECT_EQ(column(t, 1, 20, 60, 38), (QStringList{"1", "2", "3", "4", "5", "9"}));
    EXPECT_EQ(at(t, 1, 53, 60), QStringLiteral("クラス1"));
    EXPECT_TRUE(at(t, 1, 53, 64).isNull());  // class 0: no class
    EXPECT_EQ(at(t, 1, 85, 60), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 105, 60), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 140, 60), QStringLiteral("予選"));
    EXPECT_EQ(at(t, 1, 157, 60), QStringLiteral("   3組"));
    EXPECT_EQ(at(t, 1, 182, 60), QStringLiteral("09:30"));
}

// Day 1 gets 41 events, one more than a page holds, and day 2 gets one: 40 + 1 + 1 events make
// three pages, as a new day starts a new page.
TEST_F(DayTimetableTest, ADayOfFortyOneEventsRunsOnToASecondPageOfThatDay) {
    for (int n = 1; n <= 41; ++n) event({.uid = n, .number = n});
    event({.uid = 99, .number = 99, .day = QStringLiteral("2026/05/04")});
    RecordingTarget count(true);
    // At -1 the report returns its page count and draws nothing. The flag is global, so it has to
    // go back to 0 before the drawing runs below.
    giCountOnly = -1;
    EXPECT_EQ(onePool(count, 1, 0), 3);
    EXPECT_TRUE(count.texts().empty());
    giCountOnly = 0;

    // Only page 2 is asked for, and the target records it as its own page 1. It must still hold
    // event 41 under the day 1 line, with the meet names repeated.
    RecordingTarget page2(false);
    EXPECT_EQ(onePool(page2, 2, 2), 3);
    EXPECT_EQ(at(page2, 1, 80, 50), QStringLiteral("第 1 日目"));
    EXPECT_EQ(column(page2, 1, 25, 60, 45), QStringList{"41"});
    EXPECT_EQ(at(page2, 1, 20, 13), QStringLiteral("第１回春季水泳競技大会"));

    RecordingTarget printer(true);
    EXPECT_EQ(onePool(printer, 1, 3), 3);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 3);
    EXPECT_EQ(column(printer, 1, 25, 60, 45).size(), 40);
    EXPECT_EQ(at(printer, 3, 80, 50), QStringLiteral("第 2 日目"));
}

// The day number is the distance from the meet's first day, not a count of printed pages: 6 May is
// day 4 of a meet that starts on 3 May, even though nothing is swum on 5 May.
TEST_F(DayTimetableTest, ThePeriodPicksItsDaysAndTheDayNumbersCountFromTheMeetsFirstDay) {
    twoDayMeet();
    event({.uid = 120, .number = 20, .day = QStringLiteral("2026/05/06")});
    set("終期間", QStringLiteral("2026/05/06"));
    // A period and the day lines expected from it; both reports must agree on them.
    struct Case {
        QDate from, to;
        QStringList dayLines;  // empty: the no-data warning
    };
    // The third period holds only a day without events and the fourth ends before it starts. Both
    // give no pages and one message.
    const Case cases[] = {
        {{2026, 5, 4}, {2026, 5, 6}, {"第 2 日目", "第 4 日目"}},
        {{2026, 5, 3}, {2026, 5, 6}, {"第 1 日目", "第 2 日目", "第 4 日目"}},
        {{2026, 5, 5}, {2026, 5, 5}, {}},
        {{2026, 5, 4}, {2026, 5, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " + c.to.toString(Qt::ISODate).toStdString());
        gdtPeriod = {c.from, c.to};
        for (const bool sides : {false, true}) {
            // The boxes gather messages over the whole test, so they are emptied before each run
            // to make the count below that run's own.
            boxes.clear();
            RecordingTarget t(true);
            const qint32 pages = sides ? twoSides(t, 1, 0) : onePool(t, 1, 0);
            QStringList dayLines;
            for (int p = 1; p <= pages; ++p) dayLines << at(t, p, 80, sides ? 51 : 50);
            EXPECT_EQ(dayLines, c.dayLines) << sides;
            EXPECT_EQ(boxes.prompts().size(), c.dayLines.isEmpty() ? 1 : 0);
        }
    }
}

// Days stored in other forms than the program's own (an older meet's "2026/5/4", the eight
// digits a date box reads, the meet's first day as "2026/5/3") are the days they read as:
// each event is printed on its day, within the period, with that day's pool conditions.
TEST_F(DayTimetableTest, DaysStoredInAnotherFormArePrintedOnTheirDays) {
    twoDayMeet();
    set("始期間", QStringLiteral("2026/5/3"));
    // Distinct start times mark the added events, so they can be found on a page without knowing
    // their row, which differs between the two layouts.
    event({.uid = 110, .number = 10, .day = QStringLiteral("2026/5/4"), .time = QStringLiteral("15:00")});
    event({.uid = 111, .number = 11, .day = QStringLiteral("20260503"), .time = QStringLiteral("16:00")});
    // The pool conditions of day 2 now carry a date text unlike the events' own, so matching the
    // two as plain text would lose them.
    gdbMain.Execute(QStringLiteral("UPDATE プールコンディション SET 日付 = '20260504' WHERE 日付 = '2026/05/04'"));
    for (const bool sides : {false, true}) {
        SCOPED_TRACE(sides);
        RecordingTarget t(true);
        ASSERT_EQ(sides ? twoSides(t, 1, 0) : onePool(t, 1, 0), 2);
        const double dayLine = sides ? 51 : 50;
        EXPECT_EQ(at(t, 1, 80, dayLine), QStringLiteral("第 1 日目"));
        EXPECT_EQ(at(t, 2, 80, dayLine), QStringLiteral("第 2 日目"));
        EXPECT_EQ(at(t, 2, 110, dayLine), QStringLiteral("2026年5月4日"));
        const QStringList page1 = t.textsOfPage(1), page2 = t.textsOfPage(2);
        EXPECT_TRUE(page1.contains(QStringLiteral("16:00"))) << "event 11 on day 1";
        EXPECT_TRUE(page2.contains(QStringLiteral("15:00"))) << "event 10 on day 2";
        EXPECT_TRUE(page2.contains(QStringLiteral("天気：雨"))) << "day 2's pool conditions";
    }
}

// Two rules for the remark: a long line wraps after 43 full-width characters, and empty lines are
// dropped. Printing stops after three lines, 8 mm apart from 266.
TEST_F(DayTimetableTest, PrintOptionsOffLeaveTheBoxesEmptyAndTheRemarkKeepsThreeLines) {
    twoDayMeet();
    set("備考", QStringLiteral("あ").repeated(100) + QStringLiteral("\r\n\r\n二行目\r\n三行目"));
    RecordingTarget t(false);
    onePool(t, 1, 1);
    // 100 characters wrap as 43 + 43 + 14, which uses up the three lines, so 二行目 no longer fits.
    EXPECT_EQ(at(t, 1, 25, 266), QStringLiteral("あ").repeated(43));
    EXPECT_EQ(at(t, 1, 25, 274), QStringLiteral("あ").repeated(43));
    EXPECT_EQ(at(t, 1, 25, 282), QStringLiteral("あ").repeated(14));

    set("備考", QStringLiteral("一行目\r\n\r\n\r\n二行目\r\n三行目\r\n四行目"));
    // The two empty lines take no room: the second text follows directly at 274, and the fourth is
    // cut.
    RecordingTarget lines(false);
    onePool(lines, 1, 1);
    EXPECT_EQ(at(lines, 1, 25, 274), QStringLiteral("二行目"));
    EXPECT_EQ(at(lines, 1, 25, 282), QStringLiteral("三行目"));

    set("プールコンディション", 2);
    set("備考欄", 2);
    set("大会名印刷", 2);
    // The value 2 turns each of these options off. Only the contents go; the headings and ruled
    // lines of the two boxes stay in both reports.
    for (const bool sides : {false, true}) {
        RecordingTarget off(false);
        sides ? twoSides(off, 1, 1) : onePool(off, 1, 1);
        EXPECT_EQ(at(off, 1, 90, 226), QStringLiteral("プールコンディション"));
        EXPECT_EQ(at(off, 1, 90, 258), QStringLiteral("備              　考"));
        EXPECT_TRUE(at(off, 1, 30, 234).isNull());
        EXPECT_TRUE(at(off, 1, 25, 266).isNull());
        EXPECT_TRUE(at(off, 1, 20, 13).isNull());
        int rules = 0;
        // Counts the horizontal lines from y 224 down, the area of the two boxes; each true
        // comparison adds 1.
        for (const auto& line : off.lines()) rules += line.y1 == line.y2 && line.y1 >= 224;
        EXPECT_EQ(rules, 9) << sides;
    }
}

// Uses the same meet as the one-pool test. Its day 1 numbers split into 1, 2, 3 on side A and the
// unnumbered swim-off and 5 on side B; the 9 listed there is in neither half.
TEST_F(DayTimetableTest, TheTwoSidesStandSideBySideAndTheEventOnNeitherSideNowhere) {
    twoDayMeet();
    RecordingTarget t(true);
    ASSERT_EQ(twoSides(t, 1, 0), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);
    EXPECT_EQ(at(t, 1, 95, 38), QStringLiteral("競泳競技"));
    EXPECT_EQ(at(t, 1, 56, 57), QStringLiteral("Ａ　面"));
    EXPECT_EQ(at(t, 1, 152, 57), QStringLiteral("Ｂ　面"));
    EXPECT_EQ(at(t, 1, 80, 51), QStringLiteral("第 1 日目"));
    EXPECT_EQ(at(t, 1, 110, 51), QStringLiteral("2026年5月3日"));
    EXPECT_EQ(at(t, 1, 20, 25), QStringLiteral("東京辰巳  国際水泳場"));
    EXPECT_EQ(at(t, 1, 135, 234), QStringLiteral("水温：27.5℃"));
    // Side A at x 19, side B at x 111 (no classes).
    EXPECT_EQ(column(t, 1, 19, 64, 31), (QStringList{"1", "2", "3"}));
    // The swim-off heads side B, so event 5 stands in the second row. Each side sorts and fills
    // its own half from 64 down.
    EXPECT_EQ(column(t, 1, 111, 64, 123), (QStringList{"", "5"}));
    EXPECT_EQ(at(t, 1, 31, 64), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 40, 64), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 52, 64), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 77, 68), QStringLiteral("ﾀｲﾑ決勝"));
    EXPECT_EQ(at(t, 1, 88, 64), QStringLiteral("   3組"));
    EXPECT_EQ(at(t, 1, 100, 64), QStringLiteral("09:30"));
    EXPECT_EQ(at(t, 1, 169, 64), QStringLiteral("ｽｲﾑｵﾌ"));  // the riri-off with a UID above 32767
    EXPECT_EQ(at(t, 1, 192, 64), QStringLiteral("11:00"));
    EXPECT_TRUE(find(t, 1, QStringLiteral("1500m")) == nullptr);
    // The pointer is null when the text isn't on the page, so it is asserted before the font size
    // is read.
    const RecordingTarget::Text* stroke = find(t, 1, QStringLiteral("平泳ぎ"));
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->fontSize, 8);
    EXPECT_EQ(at(t, 2, 80, 51), QStringLiteral("第 2 日目"));
    EXPECT_EQ(column(t, 2, 19, 64, 31), QStringList{"6"});
    EXPECT_EQ(column(t, 2, 111, 64, 123), (QStringList{"7", "8"}));
    // The divider between the halves.
    bool divider = false;
    // x 110 lies just left of side B's first column at 111.
    for (const auto& line : t.lines()) divider = divider || (line.x1 == 110 && line.x2 == 110 && line.y1 == 56);
    EXPECT_TRUE(divider);
}

// Side B repeats side A's columns 92 mm further right: the sex at 27 and 119, the class at 31 and
// 123. The sex shrinks to one character to make room for the class.
TEST_F(DayTimetableTest, WithClassesTheHalvesTakeTheShortSexAndTheClass) {
    twoDayMeet();
    set("クラス分け", true);
    RecordingTarget t(false);
    ASSERT_EQ(twoSides(t, 1, 1), 2);
    EXPECT_EQ(at(t, 1, 17, 64), QStringLiteral("    1"));
    EXPECT_EQ(at(t, 1, 27, 64), QStringLiteral("男"));
    EXPECT_EQ(at(t, 1, 31, 64), QStringLiteral("クラス1"));
    EXPECT_EQ(at(t, 1, 53, 64), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 62, 64), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 83, 64), QStringLiteral("予選"));
    EXPECT_EQ(at(t, 1, 91, 64), QStringLiteral("   3組"));
    EXPECT_EQ(at(t, 1, 101, 64), QStringLiteral("09:30"));
    EXPECT_EQ(at(t, 1, 119, 68), QStringLiteral("女"));
    EXPECT_EQ(at(t, 1, 123, 68), QStringLiteral("クラス2"));
    EXPECT_EQ(at(t, 1, 27, 72), QStringLiteral("混"));
}

// The day's page count follows the longer side: 41 events need two pages, and side B's three
// aren't repeated or moved to the second.
TEST_F(DayTimetableTest, FortyOneEventsOfSideARunOnWithAnEmptyRightHalf) {
    for (int n = 1; n <= 41; ++n) event({.uid = n, .number = n});
    for (int n = 51; n <= 53; ++n) event({.uid = n, .number = n, .side = 2});
    RecordingTarget printer(true);
    ASSERT_EQ(twoSides(printer, 1, 0), 2);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 2);
    EXPECT_EQ(column(printer, 1, 19, 64, 31).size(), 40);
    EXPECT_EQ(column(printer, 1, 111, 64, 123), (QStringList{"51", "52", "53"}));
    EXPECT_EQ(column(printer, 2, 19, 64, 31), QStringList{"41"});
    EXPECT_TRUE(column(printer, 2, 111, 64, 123).isEmpty());
    EXPECT_EQ(at(printer, 2, 80, 51), QStringLiteral("第 1 日目"));

    // Page 2 printed alone must start at event 41, so the events of the skipped page still have to
    // be counted.
    RecordingTarget page2(false);
    EXPECT_EQ(twoSides(page2, 2, 2), 2);
    EXPECT_EQ(column(page2, 1, 19, 64, 31), QStringList{"41"});
}

// The inserted row leaves its other columns NULL. Event 2 is looked for one row below it, which
// shows that the list went on past the incomplete event without a message.
TEST_F(DayTimetableTest, MissingValuesPrintBlankAndNeverEndTheTimetables) {
    gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 日付, 競技面) VALUES (1, 1, '2026/05/03', 1)"));
    set("クラス分け", true);
    event({.uid = 2, .number = 2, .classNo = 7});  // a class without its row
    for (const bool sides : {false, true}) {
        boxes.clear();
        RecordingTarget t(false);
        EXPECT_EQ(sides ? twoSides(t, 1, 1) : onePool(t, 1, 1), 1) << sides;
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'/').toStdString();
        EXPECT_EQ(at(t, 1, sides ? 17 : 20, sides ? 68 : 64), QStringLiteral("    2"));
    }
}

// No settings row means a result of 0 and not a single text, although the events are there.
TEST_F(DayTimetableTest, WithoutTheMeetSettingsTheTimetablesStop) {
    twoDayMeet();
    gdbMain.Execute(QStringLiteral("DELETE FROM 大会設定"));
    for (const bool sides : {false, true}) {
        RecordingTarget t(false);
        EXPECT_EQ(sides ? twoSides(t, 1, 1) : onePool(t, 1, 1), 0);
        EXPECT_TRUE(t.texts().empty());
    }
}

// ---------------------------------------------------------------- laying out the sides

namespace {

// Makes `count` events of one day with consecutive UIDs: from 10, count 2 gives 10 and 11.
std::vector<SideEvent> sideOf(const QString& day, int from, int count) {
    std::vector<SideEvent> events;
    for (int i = 0; i < count; ++i) events.push_back({from + i, day});
    return events;
}

// Joins two runs of events into one side's list. The left list is a copy, so the operands stay as
// they were.
std::vector<SideEvent> operator+(std::vector<SideEvent> a, const std::vector<SideEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A page as "day-of-A:filled-A/filled-B", e.g. "41 A, 3 B".
QString shape(const SideLayoutPage& page) {
    // Counts the filled slots of a half. A filled slot after an empty one gives -1, which matches
    // no expected shape, so a gap in a half fails the test instead of passing as a plain count.
    const auto filled = [](const auto& half) {
        int n = 0;
        bool gap = false;
        for (const auto& slot : half) {
            if (slot && gap) return -1;  // a filled slot after an empty one
            gap = gap || !slot;
            n += slot.has_value();
        }
        return n;
    };
    return QStringLiteral("%1/%2").arg(filled(page.a)).arg(filled(page.b));
}

}  // namespace

// Tests layOutSides without a database or a drawing target: each case gives both sides' events in
// day order and the expected filled slots page by page.
TEST(SideLayout, EachSideFillsItsHalfOfTheDayFromTheTop) {
    const QString d1 = QStringLiteral("2026/05/03"), d2 = QStringLiteral("2026/05/04"), d3 = QStringLiteral("2026/05/05");
    struct Case {
        const char* name;
        std::vector<SideEvent> a, b;
        QStringList pages;
    };
    // A page belongs to the earliest day still left on either side. In the last case day 1 gives
    // 1/0; on day 3 side B's 81 events split into 40 + 40 + 1, while side A's single event stands
    // only on the first of those pages.
    const Case cases[] = {
        {"nothing", {}, {}, {}},
        {"only side A", sideOf(d1, 1, 3) + sideOf(d2, 10, 2), {}, {"3/0", "2/0"}},
        {"only side B", {}, sideOf(d1, 1, 1), {"0/1"}},
        {"41 and 3 on one day", sideOf(d1, 1, 41), sideOf(d1, 100, 3), {"40/3", "1/0"}},
        {"side B a day earlier", sideOf(d2, 1, 2), sideOf(d1, 100, 1) + sideOf(d2, 101, 1), {"0/1", "2/1"}},
        {"days apart", sideOf(d1, 1, 1) + sideOf(d3, 2, 1), sideOf(d3, 100, 81), {"1/0", "1/40", "0/40", "0/1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SideLayoutPage> pages = layOutSides(c.a, c.b);
        QStringList shapes;
        for (const SideLayoutPage& p : pages) shapes << shape(p);
        EXPECT_EQ(shapes, c.pages);
    }
    // Every event is laid out once, in its side's order, and a page never mixes days.
    const std::vector<SideEvent> a = sideOf(d1, 40000, 45) + sideOf(d2, 1, 3);
    const std::vector<SideEvent> b = sideOf(d2, 70000, 2);
    const std::vector<SideLayoutPage> pages = layOutSides(a, b);
    std::vector<qint32> seenA;
    for (const SideLayoutPage& p : pages)
        for (const auto& slot : p.a)
            if (slot) seenA.push_back(*slot);
    // The sizes are asserted before the lists are indexed, here and for the pages, so a short
    // result fails the test rather than reading past the end.
    ASSERT_EQ(seenA.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(seenA[i], a[i].uid);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(*pages[2].b[0], 70000);
    EXPECT_EQ(*pages[2].a[0], 1);
}
