// The new-records list on the recording target and its text file byte by byte: the marked
// rows listed and left out, marks on their lines, relays under their first swimmer, the
// fifth column by the print settings, pages of 57 lines that keep an event whole or carry
// it on under its event line, event numbers, and the warnings.
#include <gtest/gtest.h>

#include "RecordListMeet.h"
#include "common/IniFile.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "reports/NewRecordData.h"
#include "reports/NewRecordFile.h"
#include "reports/Rpt030503.h"

namespace {

// Stores small meets of events, swimmers, teams and marked results, then runs the new-records
// report on them and compares what comes out. The list tests draw through funRpt030503 onto a
// RecordingTarget and look texts up by page and position in millimetres; two tests call
// readNewRecords directly to see order and joins before anything is drawn. The file tests build on
// the same fixture and compare the text file that RptCsvNewRecord writes. Rows, settings and
// collected message boxes stay in force within a test, so whatever a run should see must be stored
// before it.
const QString kFree = QStringLiteral("自由形");

class NewRecordListTest : public RecordListTest {
protected:
    // Returns the page count of the whole list, which stays 3 even when just page 2 is drawn. With
    // the defaults, from page 1 to last 0, the list is drawn to its end. first and last are copies
    // here, so a value the report writes back to them does not reach the caller.
    qint32 draw(RecordingTarget& t, std::vector<qint32> uids, qint32 first = 1, qint32 last = 0) {
        return funRpt030503(t, first, last, selection(uids));
    }
    // A null text leaves its column out of the map, so a row can carry a split mark without a
    // final one. Final marks lie one after another in slots of ten CP932 bytes: 大会新 is 6 bytes and
    // takes 4 blanks, 県新 is 4 bytes and takes 6.
    static QVariantMap marks(const QString& final, const QString& split = QString()) {
        QVariantMap m;
        if (!final.isNull()) m.insert(QStringLiteral("新記録印刷マーク"), final);
        if (!split.isNull()) m.insert(QStringLiteral("中間新記録マーク"), split);
        return m;
    }
    // Takes the map by value and returns the changed copy, so calls can be nested to build a row's
    // extra columns in one expression.
    static QVariantMap with(QVariantMap m, const QString& column, const QVariant& value) {
        m.insert(column, value);
        return m;
    }
    // Event 1: a 100 m heat of four marked rows and one unmarked.
    void heatWithMarks() {
        // Each row that must stay out fails for a different reason: no mark, status 1, or lane 51.
        // The alternate has the fastest time, 0:59.00, so it would head the list if its lane were
        // let in.
        individualEvent(1);
        swimmer(101, QStringLiteral("山田太郎"));
        swimmer(102, QStringLiteral("鈴木次郎"));
        swimmer(103, QStringLiteral("佐藤三郎"));
        swimmer(104, QStringLiteral("田中四郎"));
        swimmer(105, QStringLiteral("補欠五郎"));
        result(1, 1, 4, 101, QStringLiteral(" 1:00.00 "), 0, marks(QStringLiteral("大会新    県新      ")));
        result(1, 1, 5, 102, QStringLiteral(" 1:01.0#"), 0,
               with(marks(QString(), QStringLiteral("中間新")), QStringLiteral("中間記録"), QStringLiteral("   30.00")));
        result(1, 1, 3, 103, QStringLiteral(" 1:02.00"));                                    // no mark
        result(1, 2, 4, 104, QStringLiteral(" 1:03.00"), 1, marks(QStringLiteral("大会新")));  // withdrawn
        result(1, 1, 51, 105, QStringLiteral(" 0:59.00"), 0, marks(QStringLiteral("大会新")));  // an alternate
    }
    // Event 2: a relay final; swimmers 201-204 are its legs.
    void relayWithMarks() {
        // Four teams with the same legs, told apart by lane and state. Lanes 4 and 5 are to be
        // listed; lane 6 drops out because leg 1 was disqualified, although it has a split mark,
        // and lane 3 because of status 1, although it has a final mark.
        relayEvent(2);
        for (int n = 201; n <= 204; ++n) swimmer(n, QStringLiteral("泳者%1").arg(n - 200));
        const QList<int> legs{201, 202, 203, 204};
        team(501, QStringLiteral("辰巳Ａ"), legs);
        team(502, QStringLiteral("辰巳Ｂ"), legs);
        team(503, QStringLiteral("辰巳Ｃ"), legs);
        team(504, QStringLiteral("辰巳Ｄ"), legs);
        result(2, 1, 4, 501, QStringLiteral(" 3:50.00"), 0,
               with(marks(QStringLiteral("大会新"), QStringLiteral("大会新")), QStringLiteral("中間記録"),
                    QStringLiteral("   55.00")),
               legs);
        // The third leg was disqualified after the first leg's split had been swum, so the split
        // and its mark still count while the final time does not. The text file joins the stored
        // 失格 and leg 3 into 失格3泳者.
        QVariantMap dq3 = with(marks(QString(), QStringLiteral("県新")), QStringLiteral("中間記録"), QStringLiteral("   56.00"));
        dq3.insert(QStringLiteral("失格泳者"), 3);
        dq3.insert(QStringLiteral("棄権印刷マーク"), QStringLiteral("失格"));
        result(2, 1, 5, 502, QStringLiteral(" 3:55.00"), 2, dq3, legs);
        result(2, 1, 6, 503, QStringLiteral(" 3:56.00"), 2,
               with(marks(QString(), QStringLiteral("県新")), QStringLiteral("失格泳者"), 1), legs);
        result(2, 1, 3, 504, QStringLiteral(" 3:57.00"), 1, marks(QStringLiteral("大会新")), legs);
    }
    // n swimmers from `first`, each with one marked result in the event.
    void markedRows(int uid, int first, int n) {
        Transaction tx(gwsMain);
        for (int i = 0; i < n; ++i) {
            swimmer(first + i, QStringLiteral("選手%1").arg(first + i));
            // Heat and lane come from i so that lanes stay within 1 to 10, the ones that are
            // listed: i = 43 gives heat 5, lane 4. The hundredths are padded to two digits, so i =
            // 7 gives 1:00.07 and the times rise with i. The list order is then the order of the
            // numbers, and a test can tell which swimmer opens a page.
            result(uid, i / 10 + 1, i % 10 + 1, first + i, QStringLiteral(" 1:00.%1").arg(i, 2, 10, QLatin1Char('0')),
                   0, marks(QStringLiteral("大会新")));
        }
        tx.Commit();
    }
};

}  // namespace

TEST_F(NewRecordListTest, MarkedRowsAreListedWithTheirMarksUnderTheEventLine) {
    heatWithMarks();
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1}), 1);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 1);
    EXPECT_TRUE(boxes.shown().empty());

    // The event line: 3 mm below the header's 47, a rule over it, 10 pt bold.
    EXPECT_EQ(at(t, 1, 11, 50), QStringLiteral("競技№   1"));
    EXPECT_EQ(textItem(t, 1, 11, 50)->fontSize, 10);
    EXPECT_TRUE(textItem(t, 1, 11, 50)->bold);
    EXPECT_EQ(at(t, 1, 35, 50), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 50, 50), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 65, 50), kFree);
    EXPECT_EQ(at(t, 1, 100, 50), QStringLiteral("予選"));
    EXPECT_TRUE(lineAt(t, 1, 50));

    // Only the two marked rows of status 0 in lanes 1-10, by final time.
    EXPECT_EQ(columnFrom(t, 1, 35, 54), (QStringList{"山田太郎", "鈴木次郎"}));
    EXPECT_EQ(at(t, 1, 18, 54), QStringLiteral(" 1/ 4"));
    EXPECT_EQ(at(t, 1, 70, 54), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(at(t, 1, 109, 54), QStringLiteral("高2"));
    EXPECT_EQ(textItem(t, 1, 109, 54)->fontSize, 9);
    EXPECT_FALSE(textItem(t, 1, 109, 54)->bold);
    EXPECT_EQ(at(t, 1, 170, 54), QStringLiteral(" 1:00.00 "));
    // Two final marks take two lines, one under the other.
    EXPECT_EQ(at(t, 1, 185, 54), QStringLiteral("大会新"));
    // The second mark moves the next row down: rows are 4 mm apart, so the row starting at 54
    // takes 54 and 58 and the following one starts at 62.
    EXPECT_EQ(at(t, 1, 185, 58), QStringLiteral("県新"));
    // The next row after them: its split and split mark, "#" printed as 0.
    EXPECT_EQ(at(t, 1, 18, 62), QStringLiteral(" 1/ 5"));
    EXPECT_EQ(at(t, 1, 130, 62), QStringLiteral("   30.00"));
    EXPECT_EQ(at(t, 1, 145, 62), QStringLiteral("中間新"));
    EXPECT_EQ(at(t, 1, 170, 62), QStringLiteral(" 1:01.00"));
    EXPECT_TRUE(at(t, 1, 185, 62).isNull());
}

TEST_F(NewRecordListTest, TheHeaderFollowsThePrintSettingsAndTheFooterClosesThePage) {
    heatWithMarks();
    {
        // Each block draws on a target of its own, since a text left from an earlier run would
        // spoil the checks that a position is empty.
        RecordingTarget t(true);
        ASSERT_EQ(draw(t, {1}), 1);
        EXPECT_EQ(at(t, 1, 16, 5).trimmed(), QStringLiteral("第１回春季水泳大会"));
        EXPECT_EQ(at(t, 1, 185, 5), QStringLiteral("Page    1"));
        EXPECT_EQ(at(t, 1, 85, 21), QStringLiteral("新記録一覧"));
        EXPECT_EQ(textItem(t, 1, 85, 21)->fontSize, 20);
        EXPECT_EQ(textItem(t, 1, 85, 21)->fontName, QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(at(t, 1, 18, 41), QStringLiteral("組/水"));
        EXPECT_EQ(at(t, 1, 35, 41), QStringLiteral("氏名（チーム名）"));
        EXPECT_EQ(at(t, 1, 70, 41), QStringLiteral("所属名（第一泳者）"));
        EXPECT_EQ(at(t, 1, 109, 41), QStringLiteral("学種"));
        EXPECT_TRUE(at(t, 1, 100, 41).isNull());
        EXPECT_EQ(at(t, 1, 125, 41), QStringLiteral("800m記録（第一泳者）"));
        EXPECT_EQ(at(t, 1, 170, 41), QStringLiteral("記録"));
        // The header's rule: dashed, width 4; the footer's at 290.
        const auto rule = std::find_if(t.lines().begin(), t.lines().end(), [](const auto& l) { return l.y1 == 46; });
        ASSERT_NE(rule, t.lines().end());
        EXPECT_EQ(rule->style, DrawStyle::Dash);
        EXPECT_EQ(rule->drawWidth, 4);
        EXPECT_TRUE(lineAt(t, 1, 290));
        EXPECT_EQ(at(t, 1, 139, 292), QStringLiteral("KAVRO Miora"));
    }
    // Ages (at the meet's reference date), no meet lines.
    meet.setting(QStringLiteral("学校"), 3).setting(QStringLiteral("大会名印刷"), 2);
    {
        RecordingTarget t(true);
        ASSERT_EQ(draw(t, {1}), 1);
        EXPECT_TRUE(at(t, 1, 16, 5).isNull());
        EXPECT_EQ(at(t, 1, 185, 5), QStringLiteral("Page    1"));
        // The caption for ages starts at 100 and the one for school kinds at 109, but the values
        // stand at 109 under both. That is why both caption positions are checked each time.
        EXPECT_EQ(at(t, 1, 100, 41), QStringLiteral("年齢（合計）"));
        EXPECT_TRUE(at(t, 1, 109, 41).isNull());
        EXPECT_EQ(at(t, 1, 109, 54), QStringLiteral(" 16"));
    }
    // Nothing in the column: no caption and no value.
    meet.setting(QStringLiteral("学校"), 4);
    {
        RecordingTarget t(true);
        ASSERT_EQ(draw(t, {1}), 1);
        EXPECT_TRUE(at(t, 1, 100, 41).isNull());
        EXPECT_TRUE(at(t, 1, 109, 41).isNull());
        EXPECT_TRUE(at(t, 1, 109, 54).isNull());
    }
}

TEST_F(NewRecordListTest, ARelayIsListedUnderItsFirstSwimmerUnlessItsFirstSwimmerWasDisqualified) {
    relayWithMarks();
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {2}), 1);
    // The two teams left out have marks too, so this checks the rule on the first leg and on the
    // status, not just the presence of a mark.
    EXPECT_EQ(columnFrom(t, 1, 35, 54), (QStringList{"辰巳Ａ", "辰巳Ｂ"}));
    // A final shows the lane only.
    EXPECT_EQ(at(t, 1, 18, 54), QStringLiteral(" 4"));
    // The first swimmer's name and the closing bracket are separate texts at fixed positions, so
    // the bracket stays at 100 whatever the length of the name.
    EXPECT_EQ(at(t, 1, 70, 54), QStringLiteral("(泳者1"));
    EXPECT_EQ(at(t, 1, 100, 54), QStringLiteral(")"));
    EXPECT_EQ(at(t, 1, 109, 54), QStringLiteral("高校"));
    EXPECT_EQ(at(t, 1, 130, 54), QStringLiteral("   55.00"));
    EXPECT_EQ(at(t, 1, 145, 54), QStringLiteral("大会新"));
    EXPECT_EQ(at(t, 1, 170, 54), QStringLiteral(" 3:50.00"));
    EXPECT_EQ(at(t, 1, 185, 54), QStringLiteral("大会新"));
    // Disqualified on the third leg: the first leg's split and its mark, no final time.
    EXPECT_EQ(at(t, 1, 18, 58), QStringLiteral(" 5"));
    EXPECT_EQ(at(t, 1, 130, 58), QStringLiteral("   56.00"));
    EXPECT_EQ(at(t, 1, 145, 58), QStringLiteral("県新"));
    EXPECT_TRUE(at(t, 1, 170, 58).isNull());

    // By age: the sum of the four swimmers' ages.
    meet.setting(QStringLiteral("学校"), 3);
    RecordingTarget ages(true);
    ASSERT_EQ(draw(ages, {2}), 1);
    // Each of the four legs is 16 at the reference date: 4 x 16 = 64, set in three places like a
    // single swimmer's age.
    EXPECT_EQ(at(ages, 1, 109, 54), QStringLiteral(" 64"));
}

TEST_F(NewRecordListTest, TheParaLayoutShowsTheClassOfTheResultRow) {
    meet.addClass({.number = 3, .name = QStringLiteral("Ｓ９")});
    individualEvent(1);
    swimmer(101, QStringLiteral("山田太郎"));
    // The class number is stored with the result, and the list must show that class's name in the
    // fifth column instead of the school kind.
    result(1, 1, 4, 101, QStringLiteral(" 1:00.00"), 0,
           with(marks(QStringLiteral("大会新")), QStringLiteral("クラス番号"), 3));
    // The section is appended so that the entries already in the file stay, and the file is closed
    // before the report runs so that the text is on disk when the settings are read.
    QFile ini(meet.folder().file(QStringLiteral("ReviVor5.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[Paralympics]\r\nMode=YES\r\nUse=true\r\n");
    ini.close();
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1}), 1);
    EXPECT_EQ(at(t, 1, 109, 54), QStringLiteral("Ｓ９"));
    EXPECT_EQ(at(t, 1, 109, 41), QStringLiteral("学種"));  // the caption still follows 学校
}

// Works out the page breaks by lines. An event costs two lines for its event line and one for each
// row with a single mark, out of 57 on a page. Page 1 takes 52. Page 2 takes 12 for event 2, which
// leaves 45: two for event 3's line and 43 rows. The remaining 70 - 43 = 27 rows go to page 3.
TEST_F(NewRecordListTest, AnEventThatFitsAPageStaysWholeALongerOneGoesOnUnderItsEventLine) {
    individualEvent(1);
    individualEvent(2);
    individualEvent(3);
    markedRows(1, 1000, 50);  // 52 lines
    markedRows(2, 2000, 10);  // 12 lines: not on page 1, which has 5 left
    markedRows(3, 3000, 70);  // 72 lines: longer than a page, so it starts on page 2
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1, 2, 3}), 3);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 3);
    EXPECT_EQ(columnFrom(t, 1, 35, 54).size(), 50);
    EXPECT_EQ(columnFrom(t, 1, 11, 47), QStringList{QStringLiteral("競技№   1")});
    // Event 3 would not fit a page of its own either, so moving it whole to page 3 would gain
    // nothing; it uses the room left under event 2.
    EXPECT_EQ(columnFrom(t, 2, 11, 47), (QStringList{"競技№   2", "競技№   3"}));
    // Page 2: event 2's line at 50 and its rows 54-90, event 3's line at 97, 43 rows to 269.
    EXPECT_EQ(at(t, 2, 11, 97), QStringLiteral("競技№   3"));
    // Event 3's rows on this page start at 101, so the 43rd stands at 101 + 42 x 4 = 269.
    EXPECT_EQ(ysFrom(t, 2, 35, 47).back(), 269);
    EXPECT_EQ(columnFrom(t, 2, 35, 101).size(), 43);
    // Page 3 carries event 3 on under its event line: the other 27 rows.
    EXPECT_EQ(columnFrom(t, 3, 11, 47), QStringList{QStringLiteral("競技№   3")});
    EXPECT_EQ(columnFrom(t, 3, 35, 54).size(), 27);
    // The numbers start at 3000 and page 2 ends with 3042, so 3043 shows that no row is lost or
    // printed twice at the break.
    EXPECT_EQ(at(t, 3, 35, 54), QStringLiteral("選手3043"));
    // Nothing of the body below 57 lines (275 mm), far above the footer.
    for (int p = 1; p <= 3; ++p) {
        for (const auto& text : t.texts())
            if (text.page == p && text.y < 290) EXPECT_LE(text.y, 271.0) << text.text.toStdString();
    }

    // Page 2 alone, on the preview page, is page 2 of the whole list.
    RecordingTarget preview(false);
    // The result is still 3, the length of the whole list, although one page is drawn. The layout
    // has to be worked through from the start, as where page 2 begins depends on what page 1
    // holds.
    ASSERT_EQ(draw(preview, {1, 2, 3}, 2, 2), 3);
    EXPECT_EQ(preview.textsOfPage(1), t.textsOfPage(2));
    EXPECT_TRUE(preview.textsOfPage(2).isEmpty());
    // On the printer from page 2: two pages, no empty page in front.
    RecordingTarget printer(true);
    ASSERT_EQ(draw(printer, {1, 2, 3}, 2, 3), 3);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 2);
    // The printer numbers its own pages from 1, so the list's page 3 is the second one printed.
    EXPECT_EQ(printer.textsOfPage(2), t.textsOfPage(3));

    // Counting only: the count, nothing drawn.
    RecordingTarget counter(true);
    // giCountOnly is global and is set back right after the call, or later runs would count
    // instead of draw. The report is called without draw because it writes the page count into
    // last, and draw would lose that value.
    giCountOnly = -1;
    qint32 first = 1;
    qint32 last = 0;
    EXPECT_EQ(funRpt030503(counter, first, last, selection({1, 2, 3})), 3);
    giCountOnly = 0;
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(counter.texts().empty());
}

TEST_F(NewRecordListTest, ARowOfThreeMarksTakesThreeLinesAndAnEventWithoutListedRowsKeepsItsLine) {
    individualEvent(1);
    individualEvent(2);
    swimmer(101, QStringLiteral("山田太郎"));
    swimmer(102, QStringLiteral("鈴木次郎"));
    // Three final marks fill 54, 58 and 62. The split mark stands beside the first of them and
    // needs no line of its own.
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"), 0,
           marks(QStringLiteral("大会新    県新      日本新    "), QStringLiteral("中間新")));
    result(1, 1, 2, 102, QStringLiteral(" 1:01.00"), 0, marks(QStringLiteral("大会新")));
    // A mark behind an empty slot counts for nothing.
    swimmer(103, QStringLiteral("佐藤三郎"));
    // The first slot of ten is blank, and reading the marks stops there. The row stays in the list
    // because its column is not empty.
    result(1, 1, 3, 103, QStringLiteral(" 1:02.00"), 0, marks(QStringLiteral("          県新")));
    swimmer(104, QStringLiteral("田中四郎"));
    // Status 3 keeps this row out although it has a mark, which leaves event 2 with an event line
    // and no rows.
    result(2, 1, 1, 104, QStringLiteral(" 1:05.00"), 3, marks(QStringLiteral("大会新")));  // did not finish
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1, 2}), 1);
    EXPECT_EQ(columnFrom(t, 1, 185, 54), (QStringList{"大会新", "県新", "日本新", "大会新"}));
    EXPECT_EQ(ysFrom(t, 1, 185, 54), (std::vector<double>{54, 58, 62, 66}));
    EXPECT_EQ(at(t, 1, 145, 54), QStringLiteral("中間新"));
    EXPECT_EQ(at(t, 1, 35, 66), QStringLiteral("鈴木次郎"));
    // The third row shows no mark and takes one line.
    EXPECT_EQ(at(t, 1, 35, 70), QStringLiteral("佐藤三郎"));
    EXPECT_TRUE(at(t, 1, 185, 70).isNull());
    // Event 2's line, with nothing under it.
    EXPECT_EQ(at(t, 1, 11, 77), QStringLiteral("競技№   2"));
    EXPECT_EQ(textsBelow(t, 77, 290), 0);
}

TEST_F(NewRecordListTest, RowsGoByReasonStatusLegAndTimeWithNullFirstAndTiesInHeatAndLaneOrder) {
    individualEvent(1);
    struct Case {
        int heat, lane;
        QVariant goal;
        int status;
        QVariantMap extra;
    };
    // Stored in an order unlike the list's.
    const std::vector<Case> cases = {
        {1, 1, QStringLiteral(" 1:05.00"), 0, {}},
        {1, 2, QVariant(), 0, {}},                                             // no time: first
        {1, 3, QStringLiteral(" 1:01.00"), 0, {{QStringLiteral("事由表示"), 8}}},  // reason 8: last
        {1, 4, QStringLiteral(" 1:02.00"), 0, {}},                             // status Null below
        {2, 1, QStringLiteral(" 0:59.00"), 2, {}},
        {2, 2, QStringLiteral(" 1:05.00"), 0, {}},                             // ties with 1/1
        {2, 3, QStringLiteral(" 1:01.00"), 0, {}},
        {2, 4, QStringLiteral(" 0:50.00"), 0, {{QStringLiteral("失格泳者"), 1}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        swimmer(101 + int(i), QStringLiteral("選手%1").arg(i));
        QVariantMap extra = marks(QStringLiteral("大会新"));
        for (auto e = c.extra.begin(); e != c.extra.end(); ++e) extra.insert(e.key(), e.value());
        result(1, c.heat, c.lane, 101 + int(i), c.goal, c.status, extra);
    }
    // The status is set to Null by hand after the rows are stored. This row then comes before all
    // rows of status 0, even before the one without a time.
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = NULL WHERE 組 = 1 AND 水路 = 4"));

    const std::vector<newrecords::EventRows> events =
        newrecords::readNewRecords({1}, GameSetting{}, newrecords::NewRecordUse::List);
    ASSERT_EQ(events.size(), 1u);
    QStringList order;
    for (const newrecords::Row& row : events[0].rows) order << QStringLiteral("%1/%2").arg(row.r.heat).arg(row.r.lane);
    // Reason is the strongest key, so 1/3 closes the list. Status comes next: Null puts 1/4 first
    // and status 2 puts 2/1 after the rows of status 0. Among those, 2/4 follows the others for
    // its leg, and the time orders the rest. 1/1 and 2/2 share 1:05.00 and go by heat.
    EXPECT_EQ(order, (QStringList{"1/4", "1/2", "2/3", "1/1", "2/2", "2/4", "2/1", "1/3"}));
}

TEST_F(NewRecordListTest, TheSchoolKindIsFoundByItsNameWithoutTrailingBlanksAndATwiceNamedKindGivesTheRowTwice) {
    individualEvent(1);
    const QVariantMap mark = marks(QStringLiteral("大会新"));
    // Pairs of the school as stored with the swimmer and the short form expected for it. A swimmer
    // whose school has no match must still be listed, with a Null short form.
    const std::vector<std::pair<QVariant, QVariant>> cases = {
        {QStringLiteral("高校  "), QStringLiteral("高")},  // stored with blanks
        {QStringLiteral("一般"), QVariant()},              // a kind without a short form
        {QStringLiteral("大学院"), QVariant()},            // no such kind
        {QVariant(), QVariant()},                          // no school
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        swimmer(101 + int(i), QStringLiteral("選手%1").arg(i), 1, {{QStringLiteral("学校"), cases[i].first}});
        // The times rise with i, from 1:00.00 to 1:03.00, so the rows come back in the order of
        // the cases and can be compared by index.
        result(1, 1, 1 + int(i), 101 + int(i), QStringLiteral(" 1:0%1.00").arg(i), 0, mark);
    }
    const auto read = [] { return newrecords::readNewRecords({1}, GameSetting{}, newrecords::NewRecordUse::List); };
    std::vector<newrecords::EventRows> events = read();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(events[0].rows[i].r.schoolShort, cases[i].second) << i;
        EXPECT_EQ(events[0].rows[i].r.schoolShort.isNull(), cases[i].second.isNull()) << i;
    }

    // A second kind of the same name: every row of such a school once for each kind.
    gdbMain.Execute(QStringLiteral("INSERT INTO mt1300 (sGaku, sGakuR, iSort) VALUES ('高校 ', '高等', 7)"));
    events = read();
    ASSERT_EQ(events.size(), 1u);
    QStringList shortForms;
    for (const newrecords::Row& row : events[0].rows)
        if (row.r.lane == 1) shortForms << row.r.schoolShort.toString();
    // Nothing here fixes which of the two equal rows comes first, so the short forms are sorted
    // before they are compared.
    shortForms.sort();
    EXPECT_EQ(shortForms, (QStringList{"高", "高等"}));
    EXPECT_EQ(events[0].rows.size(), cases.size() + 1);
}

TEST_F(NewRecordListTest, EveryEventHasItsOwnLineAndASwimOffShowsItsEventNumber) {
    // With code 1 the printed numbers are shown in place of the event numbers. The swim-off has
    // printed number 0 and falls back to its event number, 2.
    meet.setting(QStringLiteral("印刷用競技番号"), 1);
    meet.addEvent({.uid = 1, .eventNumber = 1, .extra = {{QStringLiteral("印刷用番号"), 5}}});
    meet.addEvent({.uid = 2, .eventNumber = 2, .round = QStringLiteral("スイムオフ"),
                   .extra = {{QStringLiteral("印刷用番号"), 0}}});
    meet.addEvent({.uid = 3, .eventNumber = 3, .extra = {{QStringLiteral("印刷用番号"), 7}}});
    // Events 3 and 4 share the printed number 7 and must still get a line each, so they cannot be
    // grouped by the number shown.
    meet.addEvent({.uid = 4, .eventNumber = 4, .sex = 2, .extra = {{QStringLiteral("印刷用番号"), 7}}});
    for (int uid = 1; uid <= 4; ++uid) {
        swimmer(100 + uid, QStringLiteral("選手%1").arg(uid));
        result(uid, 1, 1, 100 + uid, QStringLiteral(" 1:00.00"), 0, marks(QStringLiteral("大会新")));
    }
    RecordingTarget t(true);
    // The events are chosen in reverse, yet the list runs from event 1 to 4: the order of the
    // selection does not count.
    ASSERT_EQ(draw(t, {4, 3, 2, 1}), 1);
    EXPECT_EQ(columnFrom(t, 1, 11, 47), (QStringList{"競技№   5", "競技№   2", "競技№   7", "競技№   7"}));
    EXPECT_EQ(columnFrom(t, 1, 35, 47), (QStringList{"男子", "選手1", "男子", "選手2", "男子", "選手3", "女子", "選手4"}));
}

TEST_F(NewRecordListTest, NothingChosenOrNothingMarkedWarnsAndDrawsNothing) {
    heatWithMarks();
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {}), 0);
    // Event 1 still has marked rows stored, but it is not chosen, so event 9 without a mark must
    // give the same warning as an empty selection.
    individualEvent(9);
    swimmer(901, QStringLiteral("記録なし"));
    result(9, 1, 1, 901, QStringLiteral(" 1:00.00"));
    EXPECT_EQ(draw(t, {9}), 0);
    EXPECT_EQ(boxes.prompts(), (QStringList{"funRpt030503該当ﾃﾞｰﾀがありません。 ", "funRpt030503該当ﾃﾞｰﾀがありません。 "}));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_TRUE(t.texts().empty());
}

TEST_F(NewRecordListTest, StoredTextsWithQuotesAndCommasAreOnlyValues) {
    individualEvent(1);
    // A quote in a stored text would end a literal if the value were pasted into a statement. The
    // school with a quote matches no kind, so the column stays empty and no message appears.
    swimmer(101, QStringLiteral("O'Brien"), 1, {{QStringLiteral("学校"), QStringLiteral("高'校")}});
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"), 0, marks(QStringLiteral("大会新")));
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1}), 1);
    EXPECT_EQ(at(t, 1, 35, 54), QStringLiteral("O'Brien"));
    EXPECT_TRUE(at(t, 1, 109, 54).isNull());
    EXPECT_TRUE(boxes.shown().empty());
}

// ---------------------------------------------------------------- the text file

namespace {

// Fourteen captions. The rows end with a comma after the last field, so splitting one gives
// fifteen parts, the last of them empty.
const QString kIndividualCaptions =
    QStringLiteral("組,水路,加盟団体名,氏名,氏名カナ,所属名,所属名カナ,学校,ゴールタイム,事由,800m,中間事由,リアクションタイム,予備");
const QString kRelayCaptions = QStringLiteral(
    "組,水路,加盟団体名,チーム名,チーム名カナ,学校,1泳,1泳カナ,学校,2泳,2泳カナ,学校,3泳,3泳カナ,学校,4泳,4泳カナ,学校,"
    "ゴールタイム,事由,第１泳者タイム,第１泳者事由,リアクションタイム,引き継ぎタイム１,引き継ぎタイム２,引き継ぎタイム３,予備");
// The day is handed to the writer, so the file name NR261210.txt, made of year, month and day in
// two digits each, does not depend on the clock.
const QDate kToday(2026, 12, 10);

class NewRecordFileTest : public NewRecordListTest {
protected:
    bool write(std::vector<qint32> uids) { return RptCsvNewRecord(out.path(), selection(uids), kToday); }
    QString file() const { return out.filePath(QStringLiteral("NR261210.txt")); }
    QString meetLine() const { return padded(QStringLiteral("第１回春季水泳大会")) + u',' + padded({}) + u',' + padded({}) + u','; }
};

}  // namespace

TEST_F(NewRecordFileTest, TheFileHoldsTheListedRowsOfEveryEventByte_for_byte) {
    // A regional body with the same number 13 is stored as well. The swimmers' rows must still
    // show 東京, which proves that the number is looked up among the member bodies under this meet's
    // settings.
    meet.insert(QStringLiteral("団体"), {{QStringLiteral("団体番号"), 13}, {QStringLiteral("団体名"), QStringLiteral("東京地区")}});
    heatWithMarks();
    // The stored texts go to the file with their blanks, and 1:01.0# keeps its sign there, while
    // the printed list turns it into 1:01.00.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 中間記録 = '   29.50 ', リアクション = ' 0.65' WHERE 選手番号 = 101"));
    relayWithMarks();
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 引継ぎ１ = ' 0.21', 引継ぎ２ = ' 0.30', 引継ぎ３ = ' 0.18',"
                             " 予備 = 'メモ' WHERE 選手番号 = 501"));
    // Event 2 is chosen first, but the file starts with event 1, as the list does. A final's heat
    // is written too, where the list shows just the lane.
    ASSERT_TRUE(write({2, 1}));
    EXPECT_TRUE(boxes.shown().empty());
    const QString leg = QStringLiteral("泳者%1,センシュ,高校2,");
    const QString legs = leg.arg(1) + leg.arg(2) + leg.arg(3) + leg.arg(4);
    EXPECT_EQ(readAll(file()),
              fileBytes({meetLine(), QStringLiteral("発生新記録"), QString(),
                         QStringLiteral("競技№   1,男子, 100m,自由形,予選,"), kIndividualCaptions,
                         QStringLiteral("1,4,東京,山田太郎,センシュ,辰巳ＳＣ,,高2, 1:00.00 ,大会新    県新      ,   29.50 ,, 0.65,,"),
                         QStringLiteral("1,5,東京,鈴木次郎,センシュ,辰巳ＳＣ,,高2, 1:01.0#,,   30.00,中間新,,,"),
                         QString(), QStringLiteral("競技№   2,男子, 400m,リレー,決勝,"), kRelayCaptions,
                         QStringLiteral("1,4,東京,辰巳Ａ,ﾀﾂﾐ,高校,") + legs +
                             QStringLiteral(" 3:50.00,大会新,   55.00,大会新,, 0.21, 0.30, 0.18,メモ,"),
                         QStringLiteral("1,5,東京,辰巳Ｂ,ﾀﾂﾐ,高校,") + legs + QStringLiteral(",失格3泳者,   56.00,県新,,,,,,")}));
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("NR261210.txt")});
}

TEST_F(NewRecordFileTest, ATeamsBodyIsItsOneBodyColumnReadAsTheMeetNamesItAndAgesSumUp) {
    // The team's body column holds a regional body's number (7) in this meet; its 団体番号
    // (13) is never read.
    meet.insert(QStringLiteral("団体"), {{QStringLiteral("団体番号"), 7}, {QStringLiteral("団体名"), QStringLiteral("多摩地区")}});
    meet.insert(QStringLiteral("団体"), {{QStringLiteral("団体番号"), 13}, {QStringLiteral("団体名"), QStringLiteral("東京地区")}});
    relayEvent(2);
    for (int n = 201; n <= 204; ++n) swimmer(n, QStringLiteral("泳者%1").arg(n - 200), 1, {{QStringLiteral("団体番号"), 13}});
    // The two body columns hold different numbers, so the name written tells which was read: 7
    // gives 多摩地区, 13 would give 東京地区.
    meet.addTeam({.number = 501, .name = QStringLiteral("多摩Ａ"), .legs = {201, 202, 203, 204},
                  .extra = {{QStringLiteral("加盟団体番号"), 7}, {QStringLiteral("団体番号"), 13},
                            {QStringLiteral("ヨミガナ"), QStringLiteral("ﾀﾏ")}, {QStringLiteral("学校"), QStringLiteral("一般")}}});
    result(2, 1, 4, 501, QStringLiteral(" 3:50.00"), 0, marks(QStringLiteral("大会新")), {201, 202, 203, 204});
    individualEvent(1);
    result(1, 1, 4, 201, QStringLiteral(" 1:00.00"), 0, marks(QStringLiteral("大会新")));

    meet.setting(QStringLiteral("団体名"), 2).setting(QStringLiteral("学校"), 3);
    ASSERT_TRUE(write({1, 2}));
    QStringList lines = cp932::decode(readAll(file())).split(QStringLiteral("\r\n"));
    // Three lines head the file: the meet, the title and a blank one. Event 1 adds its event line,
    // captions and a row, event 2 a blank line and the same three. That makes ten, and the line
    // end after the last row leaves an empty eleventh part.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[5], QStringLiteral("1,4,東京地区,泳者1,センシュ,辰巳ＳＣ,,16, 1:00.00,大会新,,,,,"));
    const QString leg = QStringLiteral("泳者%1,センシュ,16,");
    EXPECT_EQ(lines[9], QStringLiteral("1,4,多摩地区,多摩Ａ,ﾀﾏ,64,") + leg.arg(1) + leg.arg(2) + leg.arg(3) + leg.arg(4) +
                            QStringLiteral(" 3:50.00,大会新,,,,,,,,"));

    // As member bodies the same column names member body 7, which this meet does not have;
    // a team of the general category writes no school.
    meet.setting(QStringLiteral("団体名"), 1).setting(QStringLiteral("学校"), 1);
    ASSERT_TRUE(write({2}));
    lines = cp932::decode(readAll(file())).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("1,4,,多摩Ａ,ﾀﾏ,,泳者1,"))) << lines[5].toStdString();
}

TEST_F(NewRecordFileTest, NothingToWriteSaysSoAndLeavesNoFile) {
    individualEvent(1);
    swimmer(101, QStringLiteral("山田太郎"));
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"));
    EXPECT_FALSE(write({1}));
    EXPECT_FALSE(write({}));
    EXPECT_EQ(boxes.prompts(), (QStringList{"該当ﾃﾞｰﾀがありません。", "該当ﾃﾞｰﾀがありません。"}));
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
}

TEST_F(NewRecordFileTest, TheFileReplacesTodaysFileWholeOrIsNotWrittenAtAll) {
    heatWithMarks();
    QFile old(file());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file of today, longer than the new one will be ............................................"
              "..........................................................................................");
    old.close();
    ASSERT_TRUE(write({1}));
    EXPECT_TRUE(readAll(file()).startsWith(cp932::encode(meetLine() + QStringLiteral("\r\n発生新記録"))));
    EXPECT_FALSE(readAll(file()).contains("older"));

    // A folder that cannot be written: the message names the file, nothing is left.
    const QString missing = out.filePath(QStringLiteral("gone"));
    // Writing must not create the folder. The single box belongs to this call, which also shows
    // that the successful write before it gave no message.
    EXPECT_FALSE(RptCsvNewRecord(missing, selection({1}), kToday));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[RptCsvNewRecord:0]ファイル「") +
                                               QDir::toNativeSeparators(missing + QStringLiteral("/NR261210.txt")) +
                                               QStringLiteral("」を書き込めませんでした。")))
        << boxes.last().prompt.toStdString();
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("NR261210.txt")});
}

TEST_F(NewRecordFileTest, ACommaInAValueStaysInItsField) {
    individualEvent(1);
    swimmer(101, QStringLiteral("山田,太郎"));
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"), 0, marks(QStringLiteral("大会新")));
    ASSERT_TRUE(write({1}));
    const QStringList lines = cp932::decode(readAll(file())).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[5].split(u',').size(), 15);
    // The comma inside the name is written as its full-width form, so the row still splits into
    // fifteen parts and the name stays the fourth field.
    EXPECT_EQ(lines[5].section(u',', 3, 3), QStringLiteral("山田，太郎"));
}
