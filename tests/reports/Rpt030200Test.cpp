// The start list drawn on the recording target: page headers, lanes of individual
// and relay heats, relay legs, alternates, page ranges and the print road into a PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

#include "StartListMeet.h"
#include "platform/print/RecordingTarget.h"
#include "report/ReportDispatch.h"
#include "report/frmPreview.h"
#include "reports/EventResultPrinting.h"
#include "reports/ResultPrinting.h"
#include "reports/Rpt030200.h"
#include "reports/StartListPrinting.h"
#include "reports/StartListReports.h"
#include "support/FakePrinters.h"
#include "support/ScriptedFileDialogs.h"

namespace {

// Seeds a small meet in the database, draws its start lists through funRpt030200 and checks the
// recorded texts and rules, then moves on to the routines that print or preview them as jobs.
// Globals steer the drawing as much as arguments do: gsSeedUIDList picks the events by uid and not
// by event number, glPrtPara limits the heats, giCountOnly asks for a count without drawing, and
// giFinalSeedPrint changes the relay layout. They have to be set before the call. The result is
// the page count of the whole selection, 0 when nothing matches and negative on failure.
class Rpt030200Test : public StartListMeetTest {
protected:
    // The page range is taken by value, so whatever the report writes back into last is lost here;
    // a test that needs it calls funRpt030200 directly. In the Print view the range does not limit
    // the pages: 1 to 1 still draws them all.
    qint32 draw(RecordingTarget& t, qint32 first, qint32 last, DispatchView view = DispatchView::Print) {
        return funRpt030200(t, first, last, view);
    }
    // Finds a horizontal rule; the default ends are those of a rule across the whole page.
    // Coordinates are doubles and so compared within 0.01, and the ends must come in the order x1,
    // x2.
    static bool lineAt(const RecordingTarget& t, int page, double y, double x1 = 10, double x2 = 204) {
        for (const auto& l : t.lines())
            if (l.page == page && qAbs(l.y1 - y) < 0.01 && qAbs(l.y2 - y) < 0.01 && qAbs(l.x1 - x1) < 0.01 &&
                qAbs(l.x2 - x2) < 0.01)
                return true;
        return false;
    }
    // A relay event 2 with one heat: lane 1 a team of four (one swimmer on two legs),
    // alternates at lanes 50 (normal) and 51 (withdrawn).
    void relayMeet() {
        addEvent(2, 20, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
        for (int i = 1; i <= 3; ++i)
            addSwimmer(100 + i, QStringLiteral("泳者%1").arg(i), QStringLiteral("ｴｲｼｬ%1").arg(i));
        addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
        addTeam(502, QStringLiteral("補欠ＳＣ"), QStringLiteral("ﾎｹﾂ"));
        addTeam(503, QStringLiteral("棄権ＳＣ"), QStringLiteral("ｷｹﾝ"));
        // The first time is the entry time and the second the one carried into this round. A final
        // prints the second, under 進出ﾀｲﾑ. The last list holds the swimmers of the four legs, 101
        // swimming the first and the fourth.
        addRow(2, 1, 1, 501, " 4:10.00", " 4:01.00", 0, {}, {101, 102, 103, 101});
        addRow(2, 1, 50, 502, " 4:20.00", " 4:11.00", 0, {}, {101, 0, 0, 0});
        addRow(2, 1, 51, 503, " 4:30.00", " 4:12.00", 1, QStringLiteral("棄権"));
        // This replaces any selection made earlier, so a test that wants other events too assigns
        // gsSeedUIDList after calling relayMeet.
        gsSeedUIDList = QStringLiteral("2");
    }
};

}  // namespace

TEST_F(Rpt030200Test, IndividualHeatsFillTheirPagesLaneByLane) {
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 13);
    addSwimmer(101, QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    addSwimmer(102, QStringLiteral("佐藤次郎"), QStringLiteral("ｻﾄｳｼﾞﾛｳ"), QStringLiteral("一般"), 0);
    // The "#" stands for a missing last digit and prints as 0: " 1:01.2#" becomes " 1:01.20". The
    // time 99:99.99 further down means no time and prints nothing.
    addRow(1, 1, 1, 101, " 1:01.2#");
    addRow(1, 1, 4, 0);                       // swimmer number 0: an empty lane
    addRow(1, 1, 5, 102, "99:99.99");
    addRow(1, 4, 1, 101, "   58.10", {}, 2, QStringLiteral("失格"));
    gsSeedUIDList = QStringLiteral("1");

    RecordingTarget t(true);
    // Six heats fit on a page, so 13 heats take three pages, which begin with heats 1, 7 and 13.
    EXPECT_EQ(draw(t, 1, 1), 3);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 3);

    // The header.
    EXPECT_EQ(at(t, 1, 16, 5).trimmed(), QStringLiteral("第１回春季水泳大会"));
    EXPECT_EQ(at(t, 1, 185, 5), QStringLiteral("Page    1"));
    EXPECT_EQ(at(t, 1, 85, 21), QStringLiteral("スタートリスト"));
    EXPECT_EQ(at(t, 1, 24, 29), QStringLiteral("競技№：   5"));
    EXPECT_EQ(at(t, 1, 54, 29), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 116, 29), QStringLiteral("予選"));
    EXPECT_EQ(at(t, 1, 160, 29), QStringLiteral("     "));
    EXPECT_EQ(at(t, 1, 37, 41), QStringLiteral("加盟"));
    EXPECT_EQ(at(t, 1, 170, 41), QStringLiteral("学年"));
    EXPECT_EQ(at(t, 1, 183, 41), QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ"));
    EXPECT_TRUE(lineAt(t, 1, 40));
    EXPECT_TRUE(lineAt(t, 1, 47));
    EXPECT_TRUE(lineAt(t, 1, 287));
    EXPECT_EQ(at(t, 3, 185, 5), QStringLiteral("Page    3"));

    // Heat 1: lanes every 4 mm from 55.
    EXPECT_EQ(at(t, 1, 17, 51), QStringLiteral(" 1組"));
    EXPECT_EQ(at(t, 1, 29, 55), QStringLiteral(" 1"));
    EXPECT_EQ(at(t, 1, 37, 55), QStringLiteral("東京"));
    EXPECT_EQ(at(t, 1, 57, 55), QStringLiteral("  101"));
    // Names are padded to 20 half-width columns, a kanji counting as two: 山田太郎 fills 8 and is
    // followed by 12 blanks.
    EXPECT_EQ(at(t, 1, 70, 55), QStringLiteral("山田太郎            "));
    EXPECT_EQ(at(t, 1, 131, 55), QStringLiteral("辰巳ＳＣ            "));
    EXPECT_EQ(at(t, 1, 172, 55), QStringLiteral("高2"));
    EXPECT_EQ(at(t, 1, 183, 55), QStringLiteral(" 1:01.20"));
    EXPECT_EQ(at(t, 1, 29, 59), QStringLiteral(" 2"));
    EXPECT_TRUE(at(t, 1, 57, 59).isNull());
    EXPECT_EQ(at(t, 1, 29, 67), QStringLiteral(" 4"));
    EXPECT_TRUE(at(t, 1, 57, 67).isNull());
    EXPECT_EQ(at(t, 1, 57, 71), QStringLiteral("  102"));
    EXPECT_TRUE(at(t, 1, 172, 71).isNull());  // 一般 has no short name
    EXPECT_TRUE(at(t, 1, 183, 71).isNull());  // no entry time
    // Lane 8 is at 55 + 7 * 4 = 83. The next line, 87, stays empty because a heat has eight lanes
    // here, printed whether or not they are filled.
    EXPECT_EQ(at(t, 1, 29, 83), QStringLiteral(" 8"));
    EXPECT_TRUE(at(t, 1, 29, 87).isNull());

    // Heat 4 is the fourth block: label at 171, lanes from 175; a disqualified entrant
    // shows its mark and no time.
    EXPECT_EQ(at(t, 1, 17, 171), QStringLiteral(" 4組"));
    EXPECT_EQ(at(t, 1, 57, 175), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 1, 188, 175), QStringLiteral("失格"));
    EXPECT_TRUE(at(t, 1, 183, 175).isNull());
    EXPECT_EQ(at(t, 2, 17, 51), QStringLiteral(" 7組"));
    EXPECT_EQ(at(t, 3, 17, 51), QStringLiteral("13組"));
}

TEST_F(Rpt030200Test, RelayLanesCarryTheirLegsAndTheAlternatesTakeAPage) {
    relayMeet();
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1, 1), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);

    EXPECT_EQ(at(t, 1, 28, 41), QStringLiteral("登録№"));
    EXPECT_EQ(at(t, 1, 42, 41), QStringLiteral("チーム名"));
    EXPECT_EQ(at(t, 1, 112, 41), QStringLiteral("泳者"));
    EXPECT_EQ(at(t, 1, 183, 41), QStringLiteral("進出ﾀｲﾑ"));
    EXPECT_EQ(at(t, 1, 74, 46), QStringLiteral("学種"));
    EXPECT_TRUE(lineAt(t, 1, 50));
    EXPECT_TRUE(lineAt(t, 1, 290));
    EXPECT_TRUE(at(t, 1, 17, 54).isNull());  // no heat label in a final

    EXPECT_EQ(at(t, 1, 22, 58), QStringLiteral(" 1"));
    EXPECT_EQ(at(t, 1, 30, 58), QStringLiteral("  501"));
    EXPECT_EQ(at(t, 1, 42, 58), QStringLiteral("辰巳ＳＣ            "));
    EXPECT_EQ(at(t, 1, 74, 58), QStringLiteral("東京"));
    EXPECT_EQ(at(t, 1, 183, 58), QStringLiteral(" 4:01.00"));
    EXPECT_EQ(at(t, 1, 42, 62), QStringLiteral("ﾀﾂﾐ").leftJustified(20));
    EXPECT_EQ(at(t, 1, 74, 62), QStringLiteral("高校"));
    // Each leg has its own line, 4 mm below the one before. leg counts from 0, so 3 is the fourth
    // leg, where swimmer 101 returns: the number is printed again though the name is not.
    for (int leg = 0; leg < 4; ++leg)
        EXPECT_EQ(at(t, 1, 100, 58 + 4 * leg), QString::number(leg == 3 ? 101 : 101 + leg).rightJustified(5));
    EXPECT_EQ(at(t, 1, 112, 58), QStringLiteral("泳者1           "));
    EXPECT_EQ(at(t, 1, 112, 66), QStringLiteral("泳者3           "));
    EXPECT_TRUE(at(t, 1, 112, 70).isNull());  // the swimmer of leg 1 again
    EXPECT_EQ(at(t, 1, 22, 80), QStringLiteral(" 2"));
    // A relay lane takes 22 mm to hold its four legs, which puts lane 8 at 58 + 7 * 22 = 212. That
    // leaves no room for the alternates below.
    EXPECT_EQ(at(t, 1, 22, 212), QStringLiteral(" 8"));

    // The alternates page.
    EXPECT_EQ(at(t, 2, 185, 5), QStringLiteral("Page    2"));
    EXPECT_EQ(at(t, 2, 17, 58), QStringLiteral("補欠"));
    EXPECT_EQ(at(t, 2, 30, 58), QStringLiteral("  502"));
    EXPECT_EQ(at(t, 2, 183, 58), QStringLiteral(" 4:11.00"));
    EXPECT_EQ(at(t, 2, 100, 58), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 2, 112, 58), QStringLiteral("泳者1           "));
    // Lane 51 is the second block, at 80. Its withdrawal mark takes the place of the time "
    // 4:12.00".
    EXPECT_EQ(at(t, 2, 17, 80), QStringLiteral("補欠"));
    EXPECT_EQ(at(t, 2, 183, 80), QStringLiteral("棄権"));
}

TEST_F(Rpt030200Test, FinalSeedingLayoutMovesTheTeamColumnsAndDropsTheLegNames) {
    relayMeet();
    // -1 is true in the Basic manner. The team name moves from 42 to 50, the member body from 74
    // to 85 and the leg numbers from 100 to 113, while the time shifts from 183 to 182.
    giFinalSeedPrint = -1;
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1, 1), 2);
    EXPECT_EQ(at(t, 1, 50, 41), QStringLiteral("チーム名"));
    EXPECT_TRUE(t.findText(QStringLiteral("泳者")) == nullptr);
    EXPECT_EQ(at(t, 1, 50, 58), QStringLiteral("辰巳ＳＣ            "));
    EXPECT_EQ(at(t, 1, 85, 58), QStringLiteral("東京"));
    EXPECT_EQ(at(t, 1, 182, 58), QStringLiteral(" 4:01.00"));
    EXPECT_EQ(at(t, 1, 113, 58), QStringLiteral("  101"));
    EXPECT_TRUE(at(t, 1, 112, 58).isNull());
    EXPECT_EQ(at(t, 2, 50, 58), QStringLiteral("補欠ＳＣ            "));
    EXPECT_EQ(at(t, 2, 113, 58), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 2, 182, 80), QStringLiteral("棄権"));
}

TEST_F(Rpt030200Test, FinalAlternatesStandUnderTheLanes) {
    addEvent(3, 7, QStringLiteral("平泳ぎ"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    addSwimmer(102, QStringLiteral("佐藤次郎"), QStringLiteral("ｻﾄｳｼﾞﾛｳ"));
    addRow(3, 1, 4, 101, " 1:10.00", " 1:05.00");
    addRow(3, 1, 50, 102, " 1:11.00", " 1:06.00");
    // The update reaches only rows that already exist, so it has to follow the addRow of lane 50.
    // The value prints to the right of that alternate's time.
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET 引継タイム１ = '*a' WHERE 水路 = 50"));
    addRow(3, 1, 51, 101, " 1:12.00", " 1:07.00", 1, QStringLiteral("棄権"));
    gsSeedUIDList = QStringLiteral("3");

    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1, 1), 1);
    // An individual final has one heat to a page, its lanes 8 mm apart: lane 1 at 55, lane 8 at
    // 111. The rule at 119 and the alternates from 127 still fit below, so no second page is
    // needed.
    EXPECT_EQ(at(t, 1, 29, 55), QStringLiteral(" 1"));
    EXPECT_EQ(at(t, 1, 57, 79), QStringLiteral("  101"));  // lane 4 at 8 mm pitch
    EXPECT_EQ(at(t, 1, 183, 79), QStringLiteral(" 1:05.00"));
    EXPECT_EQ(at(t, 1, 29, 111), QStringLiteral(" 8"));
    EXPECT_TRUE(lineAt(t, 1, 119));
    EXPECT_EQ(at(t, 1, 10, 127), QStringLiteral("補欠"));
    EXPECT_EQ(at(t, 1, 57, 127), QStringLiteral("  102"));
    EXPECT_EQ(at(t, 1, 183, 127), QStringLiteral(" 1:06.00"));
    EXPECT_EQ(at(t, 1, 198, 127), QStringLiteral("*a"));
    // A withdrawn alternate shows its mark instead of its time.
    EXPECT_EQ(at(t, 1, 10, 135), QStringLiteral("補欠"));
    EXPECT_EQ(at(t, 1, 188, 135), QStringLiteral("棄権"));
    EXPECT_TRUE(at(t, 1, 183, 135).isNull());
}

TEST_F(Rpt030200Test, SemiFinalOfThreeHeatsCountsEveryPageItDraws) {
    addEvent(4, 9, QStringLiteral("背泳ぎ"), QStringLiteral("準決勝"), 3);
    addEvent(5, 10, QStringLiteral("背泳ぎ"), QStringLiteral("決勝"), 2);
    addSwimmer(101, QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    for (int heat = 1; heat <= 3; ++heat) addRow(4, heat, 4, 101, {}, " 1:00.00");
    gsSeedUIDList = QStringLiteral("5,4");  // printed in event-number order

    qint32 last = 0;
    // With giCountOnly set, the report goes through the selection without drawing and hands the
    // number of the last page back through last.
    giCountOnly = -1;
    RecordingTarget counting(true);
    qint32 first = 1;
    // The semi-final puts heats 1 and 2 on one page and heat 3 on another with room for
    // alternates; the final takes a page for each of its two heats. That makes 2 + 2 = 4.
    EXPECT_EQ(funRpt030200(counting, first, last, DispatchView::Print), 4);
    EXPECT_EQ(last, 4);
    EXPECT_TRUE(counting.texts().empty());

    // The flag has to be cleared again, or the next call would only count and leave the target
    // blank.
    giCountOnly = 0;
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1, 4), 4);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 4);
    EXPECT_EQ(at(t, 1, 24, 29), QStringLiteral("競技№：   9"));
    EXPECT_EQ(at(t, 1, 17, 51), QStringLiteral(" 1組"));
    EXPECT_EQ(at(t, 1, 17, 91), QStringLiteral(" 2組"));
    EXPECT_EQ(at(t, 2, 17, 51), QStringLiteral(" 3組"));
    EXPECT_TRUE(lineAt(t, 2, 119));  // alternates rule below heat 3
    EXPECT_EQ(at(t, 3, 24, 29), QStringLiteral("競技№：  10"));
    EXPECT_EQ(at(t, 4, 185, 5), QStringLiteral("Page    4"));
}

TEST_F(Rpt030200Test, PreviewDrawsOnlyThePageAsked) {
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 13);
    relayMeet();
    // Event 1 takes three pages for its 13 heats and the relay two, so page 5 is the relay's
    // alternates page.
    gsSeedUIDList = QStringLiteral("1,2");

    RecordingTarget page(false);
    // The result is still the total of 5, although one page was drawn. The target records that
    // page as its page 1, while the header keeps the list's own number.
    EXPECT_EQ(draw(page, 5, 5, DispatchView::Preview), 5);
    EXPECT_EQ(at(page, 1, 185, 5), QStringLiteral("Page    5"));
    EXPECT_EQ(at(page, 1, 17, 58), QStringLiteral("補欠"));
    EXPECT_TRUE(page.findText(QStringLiteral(" 1組")) == nullptr);

    // Printing pages 2-3 from the preview: no page before the first one drawn.
    RecordingTarget printer(true);
    // The view decides whether the range counts, not the kind of target: with Preview, a printer
    // target receives pages 2 and 3 alone.
    EXPECT_EQ(draw(printer, 2, 3, DispatchView::Preview), 5);
    printer.endDoc();
    EXPECT_EQ(printer.pagesDrawn(), 2);
    EXPECT_EQ(at(printer, 1, 185, 5), QStringLiteral("Page    2"));
    EXPECT_EQ(at(printer, 2, 185, 5), QStringLiteral("Page    3"));

    // The print road draws every page, the alternates page included.
    RecordingTarget all(true);
    EXPECT_EQ(draw(all, 1, 1), 5);
    all.endDoc();
    EXPECT_EQ(all.pagesDrawn(), 5);
}

TEST_F(Rpt030200Test, NothingToPrintWarnsAndAFailureAbortsTheJob) {
    RecordingTarget t(true);
    EXPECT_EQ(draw(t, 1, 1), 0);  // nothing chosen
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 2);
    gsSeedUIDList = QStringLiteral("1");
    glPrtPara[1] = 3;  // heats 3-999 of an event of two heats
    EXPECT_EQ(draw(t, 1, 1), 0);
    // Both empty runs have warned, one with no event chosen and one with no heat left in the
    // range.
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("funRpt030200該当ﾃﾞｰﾀがありません。 "));
    EXPECT_TRUE(t.texts().empty());

    // The range is opened again so that the report gets as far as the missing table and does not
    // stop at "nothing to print".
    glPrtPara[1] = 1;
    gdbMain.Execute(QStringLiteral("DROP TABLE 記録マスター"));
    EXPECT_LT(draw(t, 1, 1), 0);
    ASSERT_EQ(boxes.prompts().size(), 3);
    EXPECT_TRUE(boxes.prompts()[2].startsWith(QStringLiteral("[funRpt030200:"))) << boxes.prompts()[2].toStdString();
}

TEST_F(Rpt030200Test, PrintsIntoAPdfFileThroughTheEngine) {
    registerStartListReports();
    for (int ev = 1; ev <= 20; ++ev) {
        // Every fifth event is a relay and the odd ones are heats, so 5 and 15 are relay heats and
        // 10 and 20 relay finals. One job thus passes through individual and relay layouts of both
        // rounds.
        addEvent(ev, ev, ev % 5 == 0 ? QStringLiteral("リレー") : QStringLiteral("自由形"),
                 ev % 2 ? QStringLiteral("予選") : QStringLiteral("決勝"), 2);
    }
    addSwimmer(101, QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
    addRow(1, 1, 4, 101);
    gsSeedUIDList = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20");
    FakePrinters printers;
    ScriptedFileDialogs dialogs;
    const QString pdf = dir.filePath(QStringLiteral("start.pdf"));
    // The answer is queued before SubPrint, which asks for a file name because no printer is
    // installed.
    dialogs.answer(pdf);
    EXPECT_TRUE(SubPrint());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // The variable names the path for a copy to look at. QFile::copy does not overwrite, so a file
    // already there stays as it is.
    if (qEnvironmentVariableIsSet("MIORA_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("MIORA_KEEP_PDF"));
}

TEST_F(Rpt030200Test, SeedingPrintsEveryPageInOneJob) {
    relayMeet();
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 7);
    gsSeedUIDList = QStringLiteral("1,2");
    // Had this start been kept, heats 1 and 2 and the whole one-heat relay would be missing from
    // the job.
    glPrtPara[1] = 3;  // the seeding prints every heat, whatever was chosen before
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    EXPECT_TRUE(printSeededStartLists(nullptr));
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].ended);
    EXPECT_EQ(printers.jobs()[0].pages, 4);  // 2 pages of heats, the relay heat, its alternates
    EXPECT_EQ(glPrtPara[2], 999);

    // A failing report fails as its pages are counted: no job is started.
    gdbMain.Execute(QStringLiteral("DROP TABLE 記録マスター"));
    // The job count below stays at 1, the job of the first printing.
    EXPECT_FALSE(printSeededStartLists(nullptr));
    EXPECT_EQ(printers.jobs().size(), 1u);
}

// A job that prints straight from a screen, with nothing to print, says so once and
// asks for no printer or PDF file first: the finals seeding's start lists (決勝班組), and
// the intake's results of a heat and of an event.
TEST_F(Rpt030200Test, AStraightPrintWithNothingToPrintSaysSoBeforeAskingForAFile) {
    relayMeet();
    FakePrinters printers;      // none installed: a job would offer a PDF file
    ScriptedFileDialogs files;  // nothing queued: a dialog fails the test
    struct Case {
        const char* what;
        std::function<bool()> print;
        QString message;
    };
    // Each case asks for something the meet does not hold: event 99, or heat 3 of an event with
    // one heat. The first also asks for two copies, which must not double the message.
    const Case cases[] = {
        {"決勝班組's start lists", [] { return printFinalSeedStartLists(nullptr, {99}, 2); },
         QStringLiteral("funRpt030200該当ﾃﾞｰﾀがありません。 ")},
        {"the intake's heat results", [] { return printHeatResults(nullptr, 2, 3); },
         QStringLiteral("funRpt030502該当ﾃﾞｰﾀがありません。 ")},
        {"the intake's event results", [] { return printEventResults(nullptr, {99}, false); },
         QStringLiteral("funRpt030501該当ﾃﾞｰﾀがありません。 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        EXPECT_FALSE(c.print());
        EXPECT_EQ(boxes.prompts(), QStringList{c.message});
        EXPECT_TRUE(files.requests().empty());
    }
    // The start list case worked with {99}, so this shows that the earlier selection was put back
    // even though nothing was printed.
    EXPECT_EQ(gsSeedUIDList, QStringLiteral("2"));
}

// The start lists just seeded, previewed: printed from the preview, they are offered a
// PDF named after the events the preview shows, though the seeding has put its
// selection back since.
TEST_F(Rpt030200Test, APreviewOfSeededStartListsOffersAPdfNamedAfterItsEvents) {
    registerStartListReports();
    relayMeet();
    gsSeedUIDList.clear();
    ASSERT_TRUE(previewSeededStartLists({2}));
    EXPECT_TRUE(gsSeedUIDList.isEmpty());
    frmPreview* preview = nullptr;
    // The preview is not returned by the call that opens it, so it is looked up among the
    // application's top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<frmPreview*>(w)) preview = p;
    ASSERT_NE(preview, nullptr);
    FakePrinters printers;  // none installed: printing offers a PDF file
    ScriptedFileDialogs files;
    files.answer(QString());  // cancelled
    QTest::keyClick(preview, Qt::Key_F4);
    ASSERT_EQ(files.requests().size(), 1u);
    // The request carries the whole proposed path, of which only the file name matters. It is
    // built from event number 20, not from uid 2.
    const QString offered = QFileInfo(files.requests()[0].directory).fileName();
    EXPECT_TRUE(offered.startsWith(QStringLiteral("スタートリスト_競技№20_決勝"))) << offered.toStdString();
    // The cancelled print leaves the form alive; undeleted, it would still be among the top-level
    // widgets when another test runs.
    delete preview;
}

TEST_F(Rpt030200Test, FinalsSeedingPrintsItsEventsOnceACopyAndPutsTheSelectionBack) {
    relayMeet();
    addEvent(1, 5, QStringLiteral("自由形"), QStringLiteral("予選"), 7);
    gsSeedUIDList = QStringLiteral("1,2");
    giFinalSeedPrint = 0;
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    // The arguments are the events by uid and the number of copies; each copy is a job of its own.
    EXPECT_TRUE(printFinalSeedStartLists(nullptr, {2}, 2));
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_TRUE(printers.jobs()[0].ended);
    EXPECT_EQ(printers.jobs()[0].pages, printers.jobs()[1].pages);
    // The selection "1,2" would fill four pages: two for seven heats, one for the relay and one
    // for its alternates.
    EXPECT_LT(printers.jobs()[0].pages, 4);  // the one event given, not the selection before
    EXPECT_EQ(gsSeedUIDList, QStringLiteral("1,2"));
    EXPECT_EQ(giFinalSeedPrint, 0);
}
