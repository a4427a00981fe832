// The results by event without laps on the recording target: places across heats with
// ties, rows left out, the header, the class and sex filters, the information line and
// its 25-row pages, relay rows, page ranges and the failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EventResultMeet.h"
#include "platform/db/DbLayer.h"
#include "platform/text/Cp932.h"
#include "report/KyogiTestSupport.h"
#include "report/ReportDispatch.h"
#include "report/ReportQueries.h"
#include "reports/ResultLines.h"
#include "reports/ResultFiles.h"
#include "reports/ResultReports.h"
#include "competition/FinalsSeedPrints.h"
#include "reports/EventResultPrinting.h"
#include "reports/Rpt030501.h"
#include "shell/FinalsSeedStartLists.h"
#include "meet/GameSetting.h"
#include "support/FakePrinters.h"

namespace {

class Rpt030501Test : public EventResultMeetTest {
protected:
    // The report takes first and last by reference and may change them; here they are the helper's
    // own copies, so a test that needs the new value of last calls funRpt030501 itself. With the
    // default last of 0 every page is drawn. The result is the page count of the whole report, 0
    // when there is nothing to print and -1 on failure.
    qint32 draw(RecordingTarget& t, std::vector<qint32> uids, qint32 first = 1, qint32 last = 0) {
        return funRpt030501(t, first, last, selection(uids));
    }
    // Event 1: 100 m individual heats over three heats.
    void heatsOfEvent1() {
        // Swimmer 100 + n is named 選手n. Swimmers 101 and 103 have the same time in two stored
        // forms, " 1:01.00" and " 1:01.0#", so they must tie. Swimmer 109 has the fastest time of
        // all and would take first place if the lane were not checked.
        individualEvent(1);
        for (int n = 1; n <= 9; ++n) swimmer(100 + n, QStringLiteral("選手%1").arg(n));
        result(1, 1, 1, 101, QStringLiteral(" 1:01.00"));
        result(1, 2, 3, 102, QStringLiteral(" 1:00.00"));
        result(1, 3, 2, 103, QStringLiteral(" 1:01.0#"));
        result(1, 1, 2, 104, QStringLiteral(" 1:02.00"));
        result(1, 2, 1, 105, QString());                        // not swum yet
        result(1, 3, 4, 106, QStringLiteral("99:99.99"));        // no time
        result(1, 1, 3, 107, QStringLiteral(" 1:05.00"), 2);    // disqualified
        result(1, 2, 4, 108, QStringLiteral("   59.00"), 4);    // open
        result(1, 1, 9, 109, QStringLiteral("   58.00"));        // beyond the round's lanes
    }
};

}  // namespace

TEST_F(Rpt030501Test, PlacesRunAcrossTheHeatsAndNormalRowsWithoutATimeAreLeftOut) {
    heatsOfEvent1();
    RecordingTarget t(true);
    // Six of the nine rows are printed. 選手2 is first, 選手3 and 選手1 share second place, and 選手4 is
    // fourth because the tie uses up the third. The disqualified and the open row follow without a
    // place.
    EXPECT_EQ(draw(t, {1}), 1);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 1);
    EXPECT_TRUE(boxes.shown().empty());

    // Neither the heat not swum yet nor the "99:99.99" of a normal result is printed.
    EXPECT_EQ(column(t, 1, 13), (QStringList{"  1", "  2", "  2", "  4"}));
    EXPECT_EQ(column(t, 1, 24), (QStringList{" 2/ 3", " 3/ 2", " 1/ 1", " 1/ 2", " 1/ 3", " 2/ 4"}));
    // 選手3 stands before 選手1 although they tie: rows are ordered by the stored text, and "#" comes
    // before "0".
    EXPECT_EQ(column(t, 1, 50), (QStringList{"選手2", "選手3", "選手1", "選手4", "選手7", "選手8"}));
    // 4 mm apart from 47, a rule under the fifth row and the rows after it 1 mm lower.
    EXPECT_EQ(at(t, 1, 156, 47), QStringLiteral(" 1:00.00"));
    EXPECT_EQ(at(t, 1, 156, 51), QStringLiteral(" 1:01.00"));  // "#" prints as 0
    EXPECT_EQ(at(t, 1, 156, 55), QStringLiteral(" 1:01.00"));
    EXPECT_EQ(at(t, 1, 172, 63), QStringLiteral("失格"));
    // The disqualified row stands at 47 + 4 * 4 = 63. Its stored time of 1:05.00 is not printed,
    // just the reason.
    EXPECT_TRUE(at(t, 1, 156, 63).isNull());
    EXPECT_TRUE(lineAt(t, 1, 67));
    // Sixth row: 47 + 5 * 4 + 1 = 68, the extra millimetre coming from the rule at 67. The open
    // swimmer's 59.00 beats the winner's time but takes no place.
    EXPECT_EQ(at(t, 1, 11, 68), QStringLiteral("OPEN"));
    EXPECT_EQ(at(t, 1, 156, 68), QStringLiteral("   59.00"));
    EXPECT_EQ(at(t, 1, 75, 47), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(at(t, 1, 36, 47), QStringLiteral("東京"));
    EXPECT_EQ(at(t, 1, 103, 47), QStringLiteral("2009/05/01"));
    EXPECT_EQ(textItem(t, 1, 50, 47)->fontSize, 9);
}

// A normal result without a time, in every form a writer leaves it (blank, Null,
// "99:99.99", a time too short to be one), has not been swum: the printed sheet and the
// text file both leave it out and agree on every row they list. A reason keeps its row.
TEST_F(Rpt030501Test, TheSheetAndTheTextFileLeaveOutTheSameRowsNotSwumYet) {
    // Of the eight rows, 103 to 106 have no usable time and no reason, so four remain. 107 has the
    // same "99:99.99" as 103 but keeps its row through its status 1.
    individualEvent(1, 1, QStringLiteral(" 100m"), QStringLiteral("タイム決勝"));
    for (int n = 1; n <= 8; ++n) swimmer(100 + n, QStringLiteral("選手%1").arg(n));
    result(1, 1, 1, 101, QStringLiteral("   56.00 "));  // the heat editor's form
    result(1, 1, 2, 102, QStringLiteral("   56.0#"));   // the intake's, ties it
    result(1, 1, 3, 103, QStringLiteral("99:99.99"));
    result(1, 1, 4, 104, QStringLiteral("        "));
    result(1, 1, 5, 105, QVariant());
    result(1, 1, 6, 106, QStringLiteral("    0.50"));  // no time: under one second
    result(1, 1, 7, 107, QStringLiteral("99:99.99"), 1);  // withdrawn
    result(1, 1, 8, 108, QStringLiteral("   57.0 "));   // an import's tenths

    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1}), 1);
    const QStringList sheet = column(t, 1, 50);
    EXPECT_EQ(sheet, (QStringList{"選手2", "選手1", "選手8", "選手7"}));  // the tie in the order of their texts
    // Two first places, then third; the withdrawn swimmer in the fourth row has no place.
    EXPECT_EQ(column(t, 1, 13), (QStringList{"  1", "  1", "  3"}));

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // The file writer chooses its events through an SQL text, which funRptSelectSQL puts into sql
    // from this selection. It must name the same event as the draw above, or the two outputs could
    // not be compared.
    SelectedEventsList list;
    list.selected = {1};
    QString sql;
    funRptSelectSQL(sql, &list);
    ASSERT_TRUE(writeResultsByEventFiles(out.path(), 2, sql));
    QFile f(QDir(out.path()).filePath(resultsByEventFileName(1)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList written;
    // The file is CP932 with CRLF line ends. All swimmers here are named 選手n, so lines without
    // that text are passed over, and section 4, counted from 0, is the fifth comma-separated
    // field, the name. Comparing the lists checks the order as well as the rows.
    for (const QString& line : cp932::decode(f.readAll()).split(QStringLiteral("\r\n")))
        if (line.contains(QStringLiteral("選手"))) written << line.section(u',', 4, 4);
    EXPECT_EQ(written, sheet);
}

TEST_F(Rpt030501Test, TheHeaderTitlesTheEventAndTheFooterClosesThePage) {
    heatsOfEvent1();
    meet.setting(QStringLiteral("iStartListPrint"), 1);
    // The previous round has a UID beyond 16 bits.
    meet.addEvent({.uid = 70000, .eventNumber = 3});
    // The header must follow lYosenUID to the earlier event and print its event number, 3, not the
    // UID. 70000 exceeds 65535, so a UID cut to 16 bits would find no such event.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET lYosenUID = 70000 WHERE UID = 1"));
    // With 1 the birth column shows the two-digit year at 105; with 0, as in the next test, the
    // full date stands at 103.
    giBirthPrint = 1;
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1}), 1);

    EXPECT_EQ(at(t, 1, 16, 5).trimmed(), QStringLiteral("第１回春季水泳大会"));
    EXPECT_EQ(at(t, 1, 185, 5), QStringLiteral("Page    1"));
    EXPECT_EQ(at(t, 1, 85, 21), QStringLiteral("種目別競技結果"));
    EXPECT_EQ(textItem(t, 1, 85, 21)->fontSize, 20);
    EXPECT_EQ(at(t, 1, 24, 29), QStringLiteral("競技№：   1"));
    EXPECT_EQ(at(t, 1, 54, 29), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 66, 29), QStringLiteral(" 100m"));
    EXPECT_EQ(at(t, 1, 81, 29), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 116, 29), QStringLiteral("予選"));
    EXPECT_EQ(at(t, 1, 24, 34), QStringLiteral("予選№：   3"));
    // A text of five blanks is drawn here. at() gives a null string where nothing was drawn, which
    // would not equal these blanks.
    EXPECT_EQ(at(t, 1, 160, 29), QStringLiteral("     "));
    EXPECT_EQ(at(t, 1, 11, 41), QStringLiteral("順位"));
    EXPECT_EQ(at(t, 1, 23, 41), QStringLiteral("組/水"));
    EXPECT_EQ(at(t, 1, 36, 41), QStringLiteral("加盟"));
    EXPECT_EQ(at(t, 1, 103, 41), QStringLiteral("生年"));
    EXPECT_EQ(at(t, 1, 120, 41), QStringLiteral("学年"));
    EXPECT_EQ(at(t, 1, 156, 41), QStringLiteral("記録"));
    EXPECT_TRUE(lineAt(t, 1, 40));
    EXPECT_TRUE(lineAt(t, 1, 45));
    EXPECT_TRUE(lineAt(t, 1, 287));
    EXPECT_EQ(at(t, 1, 105, 47), QStringLiteral("09"));  // birth year only
}

// A birth date stored in another form (as typed into 選手一覧登録, or the eight digits a date
// box reads) is printed as a date, as the screens show it.
TEST_F(Rpt030501Test, ABirthDateStoredInAnotherFormIsPrintedAsADate) {
    individualEvent(1);
    // The extra columns replace the helper's own birth date, so both swimmers have the same day in
    // two different forms.
    swimmer(101, QStringLiteral("選手1"), 1, {{QStringLiteral("生年月日"), QStringLiteral("2009/5/1")}});
    swimmer(102, QStringLiteral("選手2"), 1, {{QStringLiteral("生年月日"), QStringLiteral("20090501")}});
    result(1, 1, 1, 101, QStringLiteral(" 1:01.00"));
    result(1, 1, 2, 102, QStringLiteral(" 1:02.00"));
    giBirthPrint = 0;
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1}), 1);
    QStringList births;
    // Collects the texts at x = 103 below y = 45, which skips the column heading at 41. The
    // positions are floating point, hence the tolerance.
    for (const auto& x : t.texts())
        if (x.page == 1 && qAbs(x.x - 103) < 0.01 && x.y > 45) births << x.text;
    EXPECT_EQ(births, (QStringList{"2009/05/01", "2009/05/01"}));
}

TEST_F(Rpt030501Test, TheSexChosenFiltersEachMixedEventByItsOwnSex) {
    // The second argument is the event's sex: 1 is a men's event, 3 a mixed one. Event 1 holds a
    // woman on purpose, to show that a filter for women leaves a men's event whole.
    individualEvent(1, 1);
    individualEvent(2, 3);
    relayEvent(3, 3);
    swimmer(101, QStringLiteral("男子一"), 1);
    swimmer(102, QStringLiteral("女子一"), 2);
    team(501, QStringLiteral("男子チーム"), {101, 101, 101, 101}, 1);
    team(502, QStringLiteral("女子チーム"), {102, 102, 102, 102}, 2);
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"));
    result(1, 1, 2, 102, QStringLiteral(" 1:01.00"));  // a men's event is never filtered
    result(2, 1, 1, 101, QStringLiteral(" 1:00.00"));
    result(2, 1, 2, 102, QStringLiteral("   59.00"));
    result(3, 1, 1, 501, QStringLiteral(" 4:00.00"), 0, {}, {101, 101, 101, 101});
    result(3, 1, 2, 502, QStringLiteral(" 3:59.00"), 0, {}, {102, 102, 102, 102});
    giSexFilter = 2;
    // The filter must look at the sex of each event it prints. If it relied on this global, the
    // mixed events 2 and 3 would be taken for men's events and print everybody.
    giEventSex = 1;  // whatever event was clicked last in the programme list

    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1, 2, 3}), 3);
    EXPECT_EQ(column(t, 1, 50), (QStringList{"男子一", "女子一"}));
    EXPECT_EQ(column(t, 2, 50), (QStringList{"女子一"}));
    EXPECT_EQ(column(t, 2, 13), (QStringList{"  1"}));
    // For a relay the filter goes by the team's sex, here 2 for team 502.
    EXPECT_EQ(column(t, 3, 50), (QStringList{"女子チーム"}));
}

TEST_F(Rpt030501Test, ChosenClassesRestrictTheRowsAndNameTheClassLine) {
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({1, QStringLiteral("一般")});
    meet.addClass({2, QStringLiteral("マスターズ")});
    individualEvent(1);
    swimmer(101, QStringLiteral("一般選手"));
    swimmer(102, QStringLiteral("マスターズ選手"));
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"), 0, {{QStringLiteral("クラス番号"), 1}});
    result(1, 1, 2, 102, QStringLiteral(" 1:10.00"), 0, {{QStringLiteral("クラス番号"), 2}});
    // The chosen classes are a text list with its count beside it, so a test has to set both.
    gsClassList = QStringLiteral("2");
    giClassListCount = 1;

    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {1}), 1);
    EXPECT_EQ(column(t, 1, 50), (QStringList{"マスターズ選手"}));
    // Places are counted after the class filter: with 1:10.00 this swimmer is second in the whole
    // event but first among the printed rows.
    EXPECT_EQ(column(t, 1, 13), (QStringList{"  1"}));
    EXPECT_EQ(at(t, 1, 66, 34), QStringLiteral("マスターズ"));
}

TEST_F(Rpt030501Test, FiftyRowsAPageOrTwentyFiveWithTheInformationLine) {
    individualEvent(1);
    // 51 rows are one more than a full page. Heats have eight lanes, so n = 51 lands in heat 7,
    // lane 3. The times run from 1:01.00 to 1:51.00 with padded seconds, so n is also the place.
    // Swimmer 1 alone has a grade, which the information line shows later.
    for (int n = 1; n <= 51; ++n) {
        swimmer(100 + n, QStringLiteral("選手%1").arg(n));
        result(1, (n - 1) / 8 + 1, (n - 1) % 8 + 1, 100 + n,
               QStringLiteral(" 1:%1.00").arg(n, 2, 10, QLatin1Char('0')), 0,
               {{QStringLiteral("資格級"), n == 1 ? QStringLiteral("A級") : QString()}});
    }
    {
        RecordingTarget t(true);
        EXPECT_EQ(draw(t, {1}), 2);
        t.endDoc();
        EXPECT_EQ(t.pagesDrawn(), 2);
        EXPECT_EQ(column(t, 1, 13).size(), 50);
        EXPECT_EQ(at(t, 2, 13, 47), QStringLiteral(" 51"));
        EXPECT_EQ(at(t, 2, 185, 5), QStringLiteral("Page    2"));
        // The 50th row is 49 rows of 4 mm below the first, plus 9 mm for the nine rules already
        // passed, and the rule itself lies 4 mm lower: 47 + 196 + 9 + 4 = 256.
        EXPECT_TRUE(lineAt(t, 1, 47 + 49 * 4 + 9 + 4));  // under the 50th row
    }
    // This stays set for the remaining blocks of the test, so they all work with 25 rows a page
    // and 51 rows make three pages.
    giInfoEvent = 3;
    {
        RecordingTarget t(true);
        EXPECT_EQ(draw(t, {1}), 3);
        EXPECT_EQ(column(t, 1, 13).size(), 25);
        // 9 mm apart, the information line 4 mm below its row, a rule 8 mm below every fifth.
        EXPECT_EQ(at(t, 1, 13, 56), QStringLiteral("  2"));
        EXPECT_EQ(at(t, 1, 40, 51), QStringLiteral("A級"));
        // The fifth row stands at 47 + 36 = 83 and its rule at 91. The sixth follows at 47 + 45 +
        // 1 = 93, again 1 mm lower for the rule.
        EXPECT_TRUE(lineAt(t, 1, 47 + 4 * 9 + 8));
        EXPECT_EQ(at(t, 1, 13, 47 + 5 * 9 + 1), QStringLiteral("  6"));
        EXPECT_EQ(at(t, 2, 13, 47), QStringLiteral(" 26"));
        EXPECT_EQ(at(t, 3, 13, 47), QStringLiteral(" 51"));
    }
    // Counting only: the same count, nothing drawn; a range draws its pages with the
    // same places.
    {
        RecordingTarget t(true);
        giCountOnly = -1;
        qint32 first = 1;
        qint32 last = 0;
        // Called directly because last comes back changed: given as 0, it returns as the number of
        // the last page, 3.
        EXPECT_EQ(funRpt030501(t, first, last, selection({1})), 3);
        EXPECT_EQ(last, 3);
        EXPECT_TRUE(t.texts().empty());
        // Has to go back to 0, or the next block would count and draw nothing.
        giCountOnly = 0;
    }
    {
        RecordingTarget t(false);
        // The result is still the full count of 3 although one page is drawn. The target numbers
        // what it receives, so the report's page 2 is its page 1. It starts with place 26, so the
        // rows of the undrawn page were counted. Nothing arrives as a second page.
        EXPECT_EQ(draw(t, {1}, 2, 2), 3);
        EXPECT_EQ(at(t, 1, 185, 5), QStringLiteral("Page    2"));
        EXPECT_EQ(at(t, 1, 13, 47), QStringLiteral(" 26"));
        EXPECT_TRUE(at(t, 2, 185, 5).isNull());
    }
}

TEST_F(Rpt030501Test, AnEventWithoutPrintedRowsStillTakesItsPage) {
    individualEvent(1);
    individualEvent(2);
    swimmer(101, QStringLiteral("選手1"));
    // The sole row of event 1 has no time and no reason and is left out, but the event keeps its
    // page, so event 2 starts on page 2.
    result(1, 1, 1, 101, QString());  // not swum yet
    result(2, 1, 1, 101, QStringLiteral(" 1:00.00"));
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1, 2}), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);
    EXPECT_TRUE(column(t, 1, 13).isEmpty());
    EXPECT_EQ(at(t, 2, 185, 5), QStringLiteral("Page    2"));
    EXPECT_EQ(at(t, 2, 24, 29), QStringLiteral("競技№：   2"));
}

TEST_F(Rpt030501Test, RelayRowsShowTheTeamAndItsFirstSwimmer) {
    relayEvent(3);
    swimmer(101, QStringLiteral("第一泳者"));
    // Team 501 swims twice, in lanes 4 and 6, and swimmer 101 fills all its legs; what a row
    // prints of the first swimmer then depends on the row itself. Team 502 has no swimmers.
    team(501, QStringLiteral("辰巳Ａ"), {101, 101, 101, 101});
    team(502, QStringLiteral("辰巳Ｂ"), {});
    result(3, 1, 4, 501, QStringLiteral(" 4:00.00"), 0, {{QStringLiteral("中間記録"), QStringLiteral(" 1:00.0#")}},
           {101, 101, 101, 101});
    // This row and the next have a lead-off time stored, so the empty column further down shows
    // that the report held it back and not that it was missing.
    result(3, 1, 5, 502, QStringLiteral(" 4:10.00"), 0, {{QStringLiteral("中間記録"), QStringLiteral(" 1:01.00")}});
    // Status 2 together with 失格泳者 1 means that the first leg was at fault, so its split does not
    // count.
    result(3, 1, 6, 501, QStringLiteral(" 4:20.00"), 2,
           {{QStringLiteral("中間記録"), QStringLiteral(" 1:02.00")}, {QStringLiteral("失格泳者"), 1}},
           {101, 101, 101, 101});
    RecordingTarget t(true);
    ASSERT_EQ(draw(t, {3}), 1);
    EXPECT_EQ(at(t, 1, 50, 47), QStringLiteral("辰巳Ａ"));
    // The bracket spans two texts: the padded name opens it at 80, and grade and year close it at
    // 109.
    EXPECT_EQ(at(t, 1, 80, 47), QStringLiteral("(第一泳者        "));
    EXPECT_EQ(at(t, 1, 109, 47), QStringLiteral("高2)"));
    EXPECT_EQ(at(t, 1, 120, 47), QStringLiteral("高校"));
    EXPECT_EQ(at(t, 1, 130, 47), QStringLiteral(" 1:00.00"));
    EXPECT_EQ(at(t, 1, 156, 47), QStringLiteral(" 4:00.00"));
    EXPECT_EQ(at(t, 1, 79, 41), QStringLiteral("(第１泳者        )"));
    // No first swimmer: team and time, nothing of the first swimmer nor a lead-off time.
    EXPECT_EQ(at(t, 1, 50, 51), QStringLiteral("辰巳Ｂ"));
    EXPECT_TRUE(at(t, 1, 80, 51).isNull());
    EXPECT_TRUE(at(t, 1, 130, 51).isNull());
    EXPECT_EQ(at(t, 1, 156, 51), QStringLiteral(" 4:10.00"));
    // Disqualified on the first leg: no lead-off time.
    EXPECT_EQ(at(t, 1, 172, 55), QStringLiteral("失格"));
    EXPECT_TRUE(at(t, 1, 130, 55).isNull());
}

TEST_F(Rpt030501Test, NothingChosenWarnsAndAMissingStrokeEndsTheJob) {
    // One target serves both calls. Neither may draw, so the single check for empty texts at the
    // end covers the two of them.
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {}), 0);
    // Stops the test here when there is no box, since the next line takes the first prompt of the
    // list.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.prompts().first(), QStringLiteral("funRpt030501該当ﾃﾞｰﾀがありません。 "));

    boxes.clear();
    // A stroke the database does not know is an error that ends the job with -1, while an empty
    // selection merely warns and gives 0.
    meet.addEvent({.uid = 9, .eventNumber = 9, .stroke = QStringLiteral("水中歩行")});
    EXPECT_EQ(draw(t, {9}), -1);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("[funRpt030501:存在しない種目が選択されています。このDBは使用できません。")});
    EXPECT_TRUE(t.texts().empty());
}

TEST_F(Rpt030501Test, AReadingThatFailsIsTriedOnceMoreThenTheReportEnds) {
    individualEvent(1);
    // Without the swimmer table each attempt fails in the same way, so two boxes with the same
    // text mean one try and one retry.
    gdbMain.Execute(QStringLiteral("DROP TABLE 選手マスター"));
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1}), -1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.prompts().first().startsWith(QStringLiteral("[funRpt030501:")));
    EXPECT_EQ(boxes.prompts()[0], boxes.prompts()[1]);
    EXPECT_TRUE(t.texts().empty());
}

TEST_F(Rpt030501Test, AnUnreadableMeetSettingEndsTheReportWithItsOneBox) {
    heatsOfEvent1();
    // The Null makes reading the meet settings fail before the results are read. That step reports
    // its own error, so the report must stop without adding a box or trying again, unlike with a
    // failed reading of results.
    gdbMain.Execute(QStringLiteral("UPDATE 大会設定 SET 選手使用所属 = NULL"));
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, {1}), -1);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[funRefTaikai:94]Null の使い方が不正です。")})
        << "told once, not retried";
    EXPECT_TRUE(t.texts().empty()) << "no results printed without their affiliations";
}

TEST_F(Rpt030501Test, TheReportEngineDispatchesItsId) {
    // The ids can be found once this registration has run. The checks ask whether an entry exists
    // and run neither report.
    registerResultReports();
    EXPECT_TRUE(findReport(QStringLiteral("Rpt030501")).has_value());
    EXPECT_TRUE(findReport(QStringLiteral("Rpt030504")).has_value());
}

TEST_F(Rpt030501Test, MarksGradesStandardsAndTheInformationLineFollowTheInformationOption) {
    individualEvent(1, 1, QStringLiteral("1500m"));
    relayEvent(3);
    swimmer(101, QStringLiteral("選手1"));
    swimmer(102, QStringLiteral("選手2"));
    team(501, QStringLiteral("辰巳Ａ"), {101, 102, 101, 102});
    // This row has every kind of mark at once, so each option shows what it picks. The stored
    // texts are longer than the printed ones: trailing blanks are cut, and of "県標準 15:59.00" the
    // name alone is printed.
    result(1, 1, 1, 101, QStringLiteral("16:00.00"), 0,
           {{QStringLiteral("資格級"), QStringLiteral("A級")},
            {QStringLiteral("新記録印刷マーク"), QStringLiteral("大会新    ")},
            {QStringLiteral("標準１"), QStringLiteral("県標準 15:59.00")},
            {QStringLiteral("中間記録"), QStringLiteral(" 8:30.00")},
            {QStringLiteral("中間新記録マーク"), QStringLiteral("中間新    ")},
            {QStringLiteral("中間標準２"), QStringLiteral("S標準 8:40.00")},
            {QStringLiteral("リアクション"), QStringLiteral("0.65")}});
    // Without a record mark the mark column falls back on the grade under option 1 and on the name
    // of the standard under option 2. Under 0 and 3 it stays empty.
    result(1, 1, 2, 102, QStringLiteral("16:10.00"), 0,
           {{QStringLiteral("資格級"), QStringLiteral("B級")}, {QStringLiteral("標準２"), QStringLiteral("市標準 16:20.00")}});
    result(3, 1, 1, 501, QStringLiteral(" 4:00.00"), 0,
           {{QStringLiteral("資格級"), QStringLiteral("A級")},
            {QStringLiteral("新記録印刷マーク"), QStringLiteral("大会新    ")},
            {QStringLiteral("中間新記録マーク"), QStringLiteral("中間新    ")}},
           {101, 102, 101, 102});
    giReactEvent = 1;
    struct Case {
        qint16 info;
        QString mark2;   // the mark column of the row without record marks
        QString line1;   // the information line of the first row
    };
    // Option 1 puts the grade on the information line, 2 the standards, and 3 both; the record
    // mark is there in all three. The part after ">" is about the split and follows the same
    // choice, so the split's standard is missing under 1.
    const Case cases[] = {
        {0, QString(), QString()},
        {1, QStringLiteral("B級"), QStringLiteral("A級,大会新 > 中間 ;中間新")},
        {2, QStringLiteral("市標準"), QStringLiteral("大会新,県標準 > 中間 ;中間新,S標準")},
        {3, QString(), QStringLiteral("A級,大会新,県標準 > 中間 ;中間新,S標準")},
    };
    for (const Case& c : cases) {
        giInfoEvent = c.info;
        RecordingTarget t(true);
        ASSERT_EQ(draw(t, {1, 3}), 2);
        // The second row stands 9 mm below the first when information lines are printed, at 56,
        // and 4 mm below otherwise, at 51.
        const double second = c.info > 0 ? 56 : 51;
        EXPECT_EQ(at(t, 1, 172, 47), QStringLiteral("大会新")) << c.info;
        EXPECT_EQ(at(t, 1, 172, second), c.mark2) << c.info;
        EXPECT_EQ(at(t, 1, 130, 47), QStringLiteral(" 8:30.00"));
        EXPECT_EQ(at(t, 1, 145, 47), QStringLiteral("中間新"));
        EXPECT_EQ(at(t, 1, 188, 47), QStringLiteral("( 0.65)"));
        // A row without a reaction time prints the brackets with blanks between them.
        EXPECT_EQ(at(t, 1, 188, second), QStringLiteral("(     )"));
        if (c.info > 0) {
            EXPECT_EQ(at(t, 1, 40, 51), c.line1) << c.info;
            // The relay's page. Here the first swimmer's name takes the place of the word 中間, and
            // the grade stands in the lead-off part after it, not in front as in an individual
            // event. Option 2 leaves the grade out.
            EXPECT_EQ(at(t, 2, 40, 51), c.info == 2 ? QStringLiteral("大会新 > 第一泳者 ;中間新")
                                                    : QStringLiteral("大会新 > 第一泳者 ;A級,中間新"))
                << c.info;
        } else {
            EXPECT_TRUE(at(t, 1, 40, 51).isNull());
        }
    }
}

TEST_F(Rpt030501Test, PrintingByEventUidsSendsEveryPageInOneJob) {
    individualEvent(1);
    individualEvent(2);
    // n % 60 turns the last time into 1:00.00, since 1:60.00 would be no valid time. All sixty
    // times differ. At 50 rows a page they take two pages, and event 2 adds the third.
    for (int n = 1; n <= 60; ++n) {
        swimmer(100 + n, QStringLiteral("選手%1").arg(n));
        result(1, (n - 1) / 8 + 1, (n - 1) % 8 + 1, 100 + n, QStringLiteral(" 1:%1.00").arg(n % 60, 2, 10, QLatin1Char('0')));
    }
    result(2, 1, 1, 101, QStringLiteral(" 1:00.00"));
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    // The UIDs are given as 2, 1, yet event 1 is printed first: the pages follow the programme and
    // not the list passed in.
    EXPECT_TRUE(printEventResults(nullptr, {2, 1}, false));
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].ended);
    EXPECT_EQ(printers.jobs()[0].pages, 3);  // event 1 on two pages, then event 2
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(3).contains(QStringLiteral("競技№：   2")));

    // The finals seeding prints the results of the round it seeded from, without laps.
    giLapPrint = 1;
    // The hooks are shared by the whole program. The former ones are kept and put back right after
    // the call, ahead of the assertions, so a failed ASSERT cannot leave the installed ones
    // behind.
    FinalsSeedPrints* before = finalsSeedPrints();
    installFinalsSeedStartLists();
    finalsSeedPrints()->printResults(2);
    setFinalsSeedPrints(before);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_EQ(printers.jobs()[1].pages, 1);
    // The lap option was 1 before the call; printing the seeded round sets it to 2 and leaves it
    // there.
    EXPECT_EQ(giLapPrint, 2);

    // Nothing to print: the warning, and the job is dropped.
    EXPECT_FALSE(printEventResults(nullptr, {99}, true));
    // With the last argument true the request goes to the report with laps, which is why the
    // warning names funRpt030504.
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("funRpt030504該当ﾃﾞｰﾀがありません。 "));
}

TEST_F(Rpt030501Test, ThePrintJobDrawsWhatItsCountingPassRead) {
    individualEvent(1);
    swimmer(101, QStringLiteral("選手1"));
    swimmer(102, QStringLiteral("選手2"));
    result(1, 1, 4, 101, QStringLiteral(" 1:00.00"));
    const QString id = QStringLiteral("Rpt030501-job");
    // A throwaway entry that ignores the screen's selection and always prints event 1. SubPrint
    // finds it through gsRptID.
    registerReport(id, ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                       return funRpt030501(t, first, last, std::vector<qint32>{1});
                                   },
                                   nullptr, true});
    gsRptID = id;
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    // Another terminal saves a faster result between the counting and the drawing pass.
    int saved = 0;
    // The callback saves a 59.00, which would take first place from 選手1. If the drawing pass read
    // the database again, 選手2 would be on the page.
    printers.recordJobs([&] {
        result(1, 2, 4, 102, QStringLiteral("   59.00"));
        ++saved;
    });
    const bool printed = SubPrint();
    // Removed before the first assertion that can end the test, so the entry never outlives it.
    unregisterReport(id);
    EXPECT_TRUE(printed);
    EXPECT_EQ(saved, 1);  // the other terminal's save came between the passes
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].pages, 1);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("選手1")));
    EXPECT_FALSE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("選手2")));
    EXPECT_FALSE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("   59.00")));
}

// All events are read in one text with only the columns the reports read: every row and
// every such column reads as the query's own text gives it, event by event, once each
// event's rows are put in the query's order.
TEST_F(Rpt030501Test, TheReadingOfAllEventsGivesTheQuerysRowsAndColumns) {
    // Two rows are added for the sort order: one with a Null 事由表示, which sorts before any number,
    // and a disqualified one with the leg given.
    heatsOfEvent1();
    swimmer(110, QStringLiteral("選手10"));
    swimmer(111, QStringLiteral("選手11"));
    result(1, 3, 5, 110, QStringLiteral(" 1:03.00"), 0, {{QStringLiteral("事由表示"), QVariant()}});
    result(1, 2, 5, 111, QStringLiteral(" 1:04.00"), 2, {{QStringLiteral("失格泳者"), 1}});
    relayEvent(3);
    team(501, QStringLiteral("辰巳Ａ"), {101, 102, 103, 104});
    result(3, 1, 4, 501, QStringLiteral(" 4:00.00"), 0,
           {{QStringLiteral("中間記録"), QStringLiteral(" 1:00.0#")}, {QStringLiteral("ラップ１"), QStringLiteral("   30.00 ")},
            {QStringLiteral("新記録印刷マーク"), QStringLiteral("大会新")}, {QStringLiteral("標準２"), QStringLiteral("A")}},
           {101, 102, 103, 104});
    result(3, 1, 5, 501, QStringLiteral(" 4:10.00"), 2, {{QStringLiteral("失格泳者"), 3}}, {101, 102, 103, 104});
    // What no results-by-event report reads is left out.
    QStringList names = ResultRowReader::columnNames() + QStringList{"UID", "性別1", "性別2"};
    for (const char* unread : {"クラス番号", "予備", "チーム番号", "カナ1", "所属名カナ1"})
        names.removeOne(QString::fromUtf8(unread));
    // Reads a recordset into plain rows with the columns in the order of names. A missing column
    // is reported and filled with a null value, so the rows keep their length and the positions
    // used for sorting stay right.
    const auto rowsOf = [&](Recordset rs) {
        QList<QVariantList> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList row;
            for (const QString& n : names) {
                EXPECT_TRUE(rs.hasField(n)) << n.toStdString();
                row << (rs.hasField(n) ? rs.value(n) : QVariant());
            }
            rows << row;
        }
        return rows;
    };
    QList<QVariantList> perEvent;
    // The reference: the query is run once per event, in the order of the UIDs. The lane limit of
    // 99 lets lane 9 through, which the printed report leaves out, so event 1 gives 9 + 2 rows and
    // event 3 two, 13 in all.
    for (int uid : {1, 3}) {
        QueryDef q = gdbMain.CreateQueryDef(QString(), funRptQuerySQL(QStringLiteral("RPT030501")));
        q.setParameter(QStringLiteral("wUID"), uid);
        q.setParameter(QStringLiteral("wSUIRO"), 99);
        perEvent += rowsOf(q.OpenRecordset(dbOpenSnapshot));
    }
    ASSERT_EQ(perEvent.size(), 13);
    // The key's order, then the result order within each event.
    QList<QVariantList> all = rowsOf(gdbMain.OpenRecordset(eventResultsOfUidsSQL({1, 3}), dbOpenSnapshot));
    const auto index = [&](const char* name) { return names.indexOf(QString::fromUtf8(name)); };
    const auto keyOf = [&](const QVariantList& row) {
        return ResultOrderKey(row[index("事由表示")], row[index("事由入力ステータス")], row[index("失格泳者")],
                              row[index("ゴール")]);
    };
    // Sorts by UID first and then by the four columns of the result order. The sort is stable, so
    // rows with equal keys stay as they were read.
    std::stable_sort(all.begin(), all.end(), [&](const QVariantList& a, const QVariantList& b) {
        if (a[index("UID")] != b[index("UID")]) return a[index("UID")].toInt() < b[index("UID")].toInt();
        return resultOrderBefore(keyOf(a), keyOf(b));
    });
    EXPECT_EQ(all, perEvent);

    // Without the information, the laps and the school kind the same rows come, those
    // columns left out.
    Recordset lean = gdbMain.OpenRecordset(
        eventResultsOfUidsSQL({1, 3}, {.information = false, .laps = false, .schoolKind = false}), dbOpenSnapshot);
    for (const char* left : {"資格級", "標準１", "標準５", "中間標準１", "中間標準５", "ラップ１", "ラップ２", "ラップ３",
                             "引継ぎ１", "引継ぎ２", "引継ぎ３", "カナ2", "sGakuR"})
        EXPECT_FALSE(lean.hasField(QString::fromUtf8(left))) << left;
    // Record marks and the school itself do not belong to the three options and must still be
    // there.
    EXPECT_TRUE(lean.hasField(QStringLiteral("新記録印刷マーク")));
    EXPECT_TRUE(lean.hasField(QStringLiteral("学校1")));
    // Dropping columns must not drop rows, so the count is compared with the full reading.
    int leanRows = 0;
    for (; !lean.Eof(); lean.MoveNext()) ++leanRows;
    EXPECT_EQ(leanRows, perEvent.size());
}

// The query's order of one event's rows, column by column as SQLite orders them.
TEST(ResultOrderTest, NullsFirstThenNumbersByValueThenTextsByCharacter) {
    // Each helper varies one column and holds the others fixed, so a pair differs in just the
    // column it is about.
    const auto goal = [](const QVariant& g) { return ResultOrderKey(0, 0, 0, g); };
    const auto display = [](const QVariant& d) { return ResultOrderKey(d, 0, 0, QStringLiteral(" 1:00.00")); };
    // In each pair the first key must sort before the second. A text that is the beginning of
    // another comes first, so " 1:00.0" precedes " 1:00.00". The last pair separates characters
    // from UTF-16 units: U+20B9F is greater than U+FF21, but its first unit, D842, is smaller than
    // FF21.
    const struct {
        ResultOrderKey before, after;
    } cases[] = {
        {display(QVariant()), display(0)},
        {display(-1), display(0)},
        {display(9), display(10)},
        {display(8), display(QStringLiteral("0"))},  // a number before any text
        {ResultOrderKey(0, QVariant(), 0, QString()), ResultOrderKey(0, -1, 0, QString())},
        {ResultOrderKey(0, 2, 1, QString()), ResultOrderKey(0, 2, 3, QString())},
        {ResultOrderKey(0, 0, 9, QString()), ResultOrderKey(0, 1, 0, QString())},  // the columns in turn
        {goal(QVariant()), goal(QString())},
        {goal(QString()), goal(QStringLiteral("   59.00"))},
        {goal(QStringLiteral("   59.00")), goal(QStringLiteral(" 1:00.00"))},
        {goal(QStringLiteral(" 1:00.00")), goal(QStringLiteral(" 1:00.01"))},
        {goal(QStringLiteral(" 1:00.0")), goal(QStringLiteral(" 1:00.00"))},
        {goal(QStringLiteral("99:99.99")), goal(QStringLiteral("ａ"))},
        {goal(QStringLiteral("\uFF21")), goal(QString::fromUcs4(U"\U00020B9F"))},  // by character, not by UTF-16 unit
    };
    // Both directions are checked, so a comparison that answers true for everything cannot pass.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(resultOrderBefore(cases[i].before, cases[i].after)) << "case " << i;
        EXPECT_FALSE(resultOrderBefore(cases[i].after, cases[i].before)) << "case " << i;
    }
    // Equal keys come neither before nor after each other, which std::stable_sort requires of its
    // comparison. The integer 3 and the floating 3.0 count as equal.
    EXPECT_FALSE(resultOrderBefore(goal(QStringLiteral(" 1:00.00")), goal(QStringLiteral(" 1:00.00"))));
    EXPECT_FALSE(resultOrderBefore(display(3), display(3.0)));
}

// The school kinds are looked up by name as the query's join finds them: trailing
// blanks cut, a kind without short form or an unknown school giving none; two kinds
// of one name give the swimmer's row once for each, as the join does.
TEST_F(Rpt030501Test, TheRowsSchoolKindsAreTheOnesTheJoinFinds) {
    individualEvent(1);
    // Trailing blanks still match, a leading blank does not. 一般 is a kind without a short form and
    // 不明 is no kind at all; both end as "-" below.
    const struct {
        int number;
        QString school;
    } swimmers[] = {{101, QStringLiteral("高校  ")}, {102, QStringLiteral("中学")}, {103, QStringLiteral("一般")},
                    {104, QStringLiteral("不明")}, {105, QStringLiteral(" 高校")}};
    for (const auto& sw : swimmers) {
        swimmer(sw.number, QStringLiteral("選手%1").arg(sw.number), 1, {{QStringLiteral("学校"), sw.school}});
        // The number less 100 serves as lane and as the seconds, so the rows come out in the order
        // of the swimmer numbers.
        result(1, 1, sw.number - 100, sw.number, QStringLiteral(" 1:0%1.00").arg(sw.number - 100));
    }
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    // Takes a new snapshot on each call, so the second call sees the kind inserted in between.
    // Information and laps are switched off, but the school kind keeps its default, since its
    // short form is what is read here.
    const auto kinds = [&] {
        QStringList out;
        const eventresult::Snapshot snap = eventresult::readSnapshot({1}, gs, {.information = false, .laps = false});
        for (const ResultRow& r : snap.events.at(0).results)
            out << r.name1.toString() + u'=' + (r.schoolShort.isNull() ? QStringLiteral("-") : r.schoolShort.toString());
        return out;
    };
    EXPECT_EQ(kinds(), (QStringList{"選手101=高", "選手102=中", "選手103=-", "選手104=-", "選手105=-"}));

    // "高校 " equals the existing 高校 once the trailing blank is cut, so this adds a second kind of
    // the same name with another short form.
    meet.insert(QStringLiteral("mt1300"), {{QStringLiteral("sGaku"), QStringLiteral("高校 ")},
                                           {QStringLiteral("sGakuR"), QStringLiteral("Ｈ")},
                                           {QStringLiteral("iSort"), 7}});
    QStringList twice = kinds();
    ASSERT_EQ(twice.size(), 6);
    // Five swimmers give six rows, as 選手101 comes once per kind. Sorting makes the comparison
    // independent of which kind is found first; 高 sorts before the full-width Ｈ.
    twice.sort();
    EXPECT_EQ(twice, (QStringList{"選手101=高", "選手101=Ｈ", "選手102=中", "選手103=-", "選手104=-", "選手105=-"}));
}
