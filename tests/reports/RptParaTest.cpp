// The para-swimming start list: a page per heat, lane blocks, class groups, and its
// place in the dispatch when the para-swimming layout is on. The para-swimming results
// by heat: entrants gathered and ranked by class, places, reasons and group labels.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "StartListMeet.h"
#include "platform/print/RecordingTarget.h"
#include "report/ReportDispatch.h"
#include "reports/RptPara.h"
#include "reports/StartListReports.h"

namespace {

// Fills the database of a small meet, runs a para-swimming report on a RecordingTarget and
// compares the recorded texts by page and position. The fixture holds one set of rows for the
// start list and one for the results, and a test calls the one it needs before the report. The
// start list takes its events from the global gsSeedUIDList, the results from a vector passed by
// address. The page range goes in by reference: a last page of 0 stands for the whole report and
// comes back as the page count, so a test sets it again before another call.
class RptParaTest : public StartListMeetTest {
protected:
    void classedHeats() {
        addEvent(1, 3, QStringLiteral("自由形"), QStringLiteral("予選"), 2);
        for (int n = 101; n <= 107; ++n) addSwimmer(n, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ"));
        // Adds one entrant to event 1. A status other than 0 also fills the mark column with 棄権;
        // with status 0 that column stays NULL.
        const auto row = [](qint32 heat, int lane, qint32 number, int classNo, int status = 0) {
            gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, クラス番号, 事由入力ステータス, "
                                           "棄権印刷マーク) VALUES (1, ?, ?, ?, ?, ?, ?)"),
                            {heat, lane, number, classNo, status, status ? QVariant(QStringLiteral("棄権")) : QVariant()});
        };
        // Classes run 5, 5, 6, 5 over lanes 2 to 5, so heat 1 has a class that carries on, a new
        // one and a return to the first.
        row(1, 2, 101, 5);
        row(1, 3, 102, 5);
        row(1, 4, 103, 6, 1);
        row(1, 5, 104, 5);
        // Heat 2 opens with the class that closed heat 1, which is what tests carrying a group
        // over a page break.
        row(2, 1, 105, 5);
        row(2, 5, 106, 6);
        row(1, 50, 107, 5);  // an alternate: never printed
        gsSeedUIDList = QStringLiteral("1");
    }

    // A result row of 記録マスター.
    void addResult(qint32 uid, int heat, int lane, qint32 number, int classNo, const QString& goal, int status = 0,
                   const QVariantMap& more = {}) {
        // The named arguments are inserted after the extra columns and replace equal keys, so the
        // extra columns cannot change the event, heat, lane or time.
        QVariantMap columns = more;
        columns.insert(QStringLiteral("UID"), uid);
        columns.insert(QStringLiteral("組"), heat);
        columns.insert(QStringLiteral("水路"), lane);
        columns.insert(QStringLiteral("選手番号"), number);
        columns.insert(QStringLiteral("クラス番号"), classNo);
        columns.insert(QStringLiteral("ゴール"), goal);
        columns.insert(QStringLiteral("事由入力ステータス"), status);
        insertRecordRow(columns);
    }
    // Two heats of an individual event with two classes.
    const std::vector<qint32> event1{1};
    // These are passed by address, so they are members, which live as long as the test.
    const std::vector<qint32> event2{2};
    const std::vector<qint32> events12{1, 2};

    void classedResults() {
        // Three heats are declared but rows go into 1 and 2 only, so the page count must follow
        // the event and not the rows.
        addEvent(1, 3, QStringLiteral("自由形"), QStringLiteral("予選"), 3);
        for (int n = 101; n <= 110; ++n) addSwimmer(n, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ"));
        addResult(1, 1, 1, 101, 5, QStringLiteral("   30.55"));
        addResult(1, 1, 3, 102, 5, QStringLiteral("   30.10"), 0, {{QStringLiteral("新記録印刷マーク"), QStringLiteral("大会新")}});
        addResult(1, 1, 4, 103, 6, QStringLiteral("   31.00"));
        addResult(1, 1, 5, 104, 5, QStringLiteral("   30.1#"));  // ties with lane 3 once the mark is folded
        // Faster than every placed entrant of class 5: a ranking that ignored the status would put
        // it first.
        addResult(1, 1, 6, 105, 5, QStringLiteral("   29.00"), 2, {{QStringLiteral("棄権印刷マーク"), QStringLiteral("失格")}});
        addResult(1, 1, 7, 106, 5, QString());                   // not swum yet: no place, after the placed ones
        // Status 4 with 事由表示 9 prints the reason instead of the time; swimmer 110 below has status
        // 4 without it and keeps the time.
        addResult(1, 1, 8, 107, 6, QStringLiteral("   28.00"), 4, {{QStringLiteral("事由表示"), 9}});
        // The fastest time of class 6 in this heat, so it would take first place from lane 4 if it
        // were not left out.
        addResult(1, 1, 9, 108, 6, QStringLiteral("   27.00"));  // above the 8 lanes of the heats
        // Class 6 comes first by lane here and also ends page 1, so page 2 starts without a new
        // label.
        addResult(1, 2, 1, 109, 6, QStringLiteral("   29.00"));
        addResult(1, 2, 2, 110, 5, QStringLiteral("   28.00"), 4);
    }
};

}  // namespace

TEST_F(RptParaTest, ClassGroupsAreNumberedOverTheHeatsOfAnEvent) {
    classedHeats();
    RecordingTarget t(true);
    qint32 first = 1;
    qint32 last = 0;
    EXPECT_EQ(funRptParaStart(t, first, last, DispatchView::Print), 2);
    EXPECT_EQ(last, 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);

    // The rule stands 7 above a block whose class differs from the one before: 111 for lane 4 at
    // 118, 131 for lane 5 at 138.
    const QString rule(88, QLatin1Char('-'));
    EXPECT_EQ(at(t, 1, 170, 41), QStringLiteral(" 　　記　録"));
    // Lane blocks are 20 apart from 58. Lane 1 has no entrant, yet its number is printed.
    EXPECT_EQ(at(t, 1, 28, 58), QStringLiteral(" 1"));
    EXPECT_TRUE(at(t, 1, 55, 58).isNull());
    EXPECT_EQ(at(t, 1, 14, 78), QStringLiteral(" 1組"));
    EXPECT_EQ(at(t, 1, 55, 78), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 1, 150, 78), QStringLiteral("（    ）"));
    EXPECT_EQ(at(t, 1, 170, 78), QStringLiteral("　　：　　．　　"));
    // Lane 3 has the class of lane 2, so it gets no label of its own.
    EXPECT_TRUE(at(t, 1, 14, 98).isNull());
    EXPECT_EQ(at(t, 1, 14, 118), QStringLiteral(" 2組"));
    EXPECT_EQ(at(t, 1, 13, 111), rule);
    EXPECT_EQ(at(t, 1, 170, 118), QStringLiteral("　　　棄権"));
    // Class 5 returns after class 6 and gets its old number back, as groups are remembered within
    // a heat.
    EXPECT_EQ(at(t, 1, 14, 138), QStringLiteral(" 1組"));
    EXPECT_EQ(at(t, 1, 13, 131), rule);
    EXPECT_TRUE(t.findText(QStringLiteral("  107")) == nullptr);

    // Heat 2: lane 1 goes on with class 5, no label; lane 5's class 6 opens group 3, as
    // the class-6 entrant of heat 1 stood in another heat.
    EXPECT_EQ(at(t, 2, 185, 5), QStringLiteral("Page    2"));
    EXPECT_TRUE(at(t, 2, 14, 58).isNull());
    EXPECT_EQ(at(t, 2, 14, 138), QStringLiteral(" 3組"));

    // The preview of heat 2 alone numbers its groups from 1.
    RecordingTarget page(false);
    // Only page 2 is drawn, and the target records it as its page 1; the return value is still the
    // count of the whole report.
    first = 2;
    last = 2;
    EXPECT_EQ(funRptParaStart(page, first, last, DispatchView::Preview), 2);
    EXPECT_EQ(at(page, 1, 14, 58), QStringLiteral(" 1組"));
    EXPECT_EQ(at(page, 1, 14, 138), QStringLiteral(" 2組"));
}

TEST_F(RptParaTest, RelayBlocksAndTheDispatch) {
    addEvent(2, 8, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("泳者一"), QStringLiteral("ｲﾁ"));
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    // The four legs cover a known swimmer, an empty leg, a number without a swimmer record and
    // another empty leg.
    addRow(2, 1, 2, 501, " 4:00.00", {}, 0, {}, {101, 0, 999, 0});
    gsSeedUIDList = QStringLiteral("2");

    // With [Paralympics] Mode and Use on, the dispatch gives the start list's ID to it.
    registerStartListReports();
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("ReviVor5.ini")));
    // Append keeps the settings already in the file; the line break written first keeps the
    // section header on a line of its own.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\r\n[Paralympics]\r\nMode=YES\r\nUse=YES\r\n");
    // Closing flushes the text to disk before the dispatch runs.
    ini.close();
    RecordingTarget t(true);
    qint32 pages = 0;
    qint32 first = 1;
    qint32 last = 1;
    pages = funPrintControl(t, first, last);
    EXPECT_EQ(pages, 1);
    // Relay blocks are 22 high, so lane 2 stands at 58 + 22 = 80.
    EXPECT_EQ(at(t, 1, 26, 80), QStringLiteral(" 2"));
    EXPECT_EQ(at(t, 1, 52, 80), QStringLiteral("辰巳ＳＣ        "));
    EXPECT_EQ(at(t, 1, 55, 90), QStringLiteral("(No.  501)"));
    EXPECT_EQ(at(t, 1, 88, 80), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 1, 99, 80), QStringLiteral("泳者一          "));
    // An empty leg keeps its line: the legs are 5 apart, and the third stays at 90 instead of
    // moving up to 85.
    EXPECT_TRUE(at(t, 1, 88, 85).isNull());
    EXPECT_EQ(at(t, 1, 88, 90), QStringLiteral("  999"));  // no such swimmer: the number alone
    EXPECT_TRUE(at(t, 1, 99, 90).isNull());
    EXPECT_EQ(at(t, 1, 172, 80), QStringLiteral(" 　：   ． "));
}

TEST_F(RptParaTest, ResultsAreGatheredAndRankedByClass) {
    classedResults();
    RecordingTarget t(true);
    qint32 first = 1;
    qint32 last = 0;
    EXPECT_EQ(funRptParaResult(t, first, last, 0, &event1), 3);
    EXPECT_EQ(last, 3);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 3);
    EXPECT_EQ(at(t, 1, 85, 21), QStringLiteral("競技結果"));
    EXPECT_EQ(at(t, 1, 150, 41), QStringLiteral("　順位"));

    // Class 5 (lowest lane 1) first: the times, equal ones sharing a place; the heat not
    // swum yet without a place; the disqualified entrant last. Then class 6.
    const QString rule(88, QLatin1Char('-'));
    // Rows in printed order, 20 apart. Times stand at x 176 and reasons at 170; a missing time is
    // recorded as eight blanks, not as an absent text. The two times of 30.10 share place 1, so
    // 30.55 gets place 3.
    const struct {
        double y;
        const char* lane;
        const char* place;
        double timeX;
        const char* time;
    } rows[] = {
        {58, " 3", "（  1 ）", 176, "   30.10"},  {78, " 5", "（  1 ）", 176, "   30.10"},
        {98, " 1", "（  3 ）", 176, "   30.55"},  {118, " 7", "（    ）", 176, "        "},
        {138, " 6", "（    ）", 170, "　　　失格"}, {158, " 4", "（  1 ）", 176, "   31.00"},
        {178, " 8", "（ OP ）", 170, "　　　棄権"},
    };
    for (const auto& r : rows) {
        // Adds the row's y to a failure message, as all rows share the same expectations.
        SCOPED_TRACE(r.y);
        EXPECT_EQ(at(t, 1, 28, r.y), QString::fromUtf8(r.lane));
        EXPECT_EQ(at(t, 1, 150, r.y), QString::fromUtf8(r.place));
        EXPECT_EQ(at(t, 1, r.timeX, r.y), QString::fromUtf8(r.time));
    }
    // The record mark belongs to lane 3 and stands 5 below its row at 58.
    EXPECT_EQ(at(t, 1, 186, 63), QStringLiteral("大会新"));
    EXPECT_TRUE(t.findText(QStringLiteral("選手108")) == nullptr);
    const RecordingTarget::Text* place = t.findText(QStringLiteral("（  3 ）"));
    // Stops the test here if the text is absent, before the pointer is used.
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->bold);
    EXPECT_EQ(at(t, 1, 14, 58), QStringLiteral(" 1組"));
    EXPECT_TRUE(at(t, 1, 14, 78).isNull());
    EXPECT_EQ(at(t, 1, 14, 158), QStringLiteral(" 2組"));
    EXPECT_EQ(at(t, 1, 13, 151), rule);

    // Heat 2 goes on with class 6 (no label), then class 5 as group 3; each ranked by
    // itself. Heat 3 has no rows: header and footer only.
    EXPECT_TRUE(at(t, 2, 14, 58).isNull());
    // 29.00 is first although it is the only placed time of its class here; the 31.00 of heat 1
    // does not count with it.
    EXPECT_EQ(at(t, 2, 150, 58), QStringLiteral("（  1 ）"));
    EXPECT_EQ(at(t, 2, 14, 78), QStringLiteral(" 3組"));
    EXPECT_EQ(at(t, 2, 150, 78), QStringLiteral("（ OP ）"));
    EXPECT_EQ(at(t, 2, 176, 78), QStringLiteral("   28.00"));
    EXPECT_EQ(at(t, 3, 185, 5), QStringLiteral("Page    3"));
    EXPECT_TRUE(at(t, 3, 28, 58).isNull());

    // The preview of page 2 alone numbers its groups from 1.
    RecordingTarget page(false);
    first = 2;
    last = 2;
    EXPECT_EQ(funRptParaResult(page, first, last, 0, &event1), 3);
    EXPECT_EQ(at(page, 1, 185, 5), QStringLiteral("Page    2"));
    EXPECT_EQ(at(page, 1, 14, 58), QStringLiteral(" 1組"));
    EXPECT_EQ(at(page, 1, 14, 78), QStringLiteral(" 2組"));
    EXPECT_TRUE(at(page, 2, 14, 58).isNull());
}

TEST_F(RptParaTest, ResultsOfOneHeatCountingAndNothingToPrint) {
    classedResults();
    addEvent(2, 4, QStringLiteral("背泳ぎ"), QStringLiteral("予選"), 1);
    qint32 first = 1;
    qint32 last = 0;
    RecordingTarget t(true);
    // Counting returns the pages without drawing: three heats of event 1 and one of event 2 make
    // 4. The flag is global, so it goes back to 0 before the next call.
    giCountOnly = -1;
    EXPECT_EQ(funRptParaResult(t, first, last, 0, &events12), 4);
    EXPECT_TRUE(t.texts().empty());
    giCountOnly = 0;

    // Heat 2: only the event that has two heats.
    last = 0;
    // The fourth argument picks one heat, where 0 takes them all.
    EXPECT_EQ(funRptParaResult(t, first, last, 2, &events12), 1);
    EXPECT_EQ(at(t, 1, 150, 58), QStringLiteral("（  1 ）"));

    RecordingTarget none(true);
    last = 0;
    // Neither event has a fourth heat, so nothing is drawn and the user is told. The list must
    // match exactly, so the earlier calls may not have prompted.
    EXPECT_EQ(funRptParaResult(none, first, last, 4, &events12), 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("funRpt030502該当ﾃﾞｰﾀがありません。 ")});
    EXPECT_TRUE(none.texts().empty());
}

TEST_F(RptParaTest, RelayResultRows) {
    addEvent(2, 8, QStringLiteral("リレー"), QStringLiteral("決勝"), 1);
    addSwimmer(101, QStringLiteral("泳者一"), QStringLiteral("ｲﾁ"));
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    addTeam(502, QStringLiteral("東京ＳＣ"), QStringLiteral("ﾄｳｷｮｳ"));
    // The withdrawn team has the lower lane and a time, so the order below shows that placed teams
    // come first.
    addResult(2, 1, 2, 502, 0, QStringLiteral(" 4:05.00"), 1, {{QStringLiteral("棄権印刷マーク"), QStringLiteral("棄権")}});
    addResult(2, 1, 3, 501, 0, QStringLiteral(" 4:00.00"), 0,
              {{QStringLiteral("第１泳者"), 101}, {QStringLiteral("第３泳者"), 999}});

    RecordingTarget t(true);
    qint32 first = 1;
    qint32 last = 1;
    EXPECT_EQ(funRptParaResult(t, first, last, 1, &event2), 1);
    EXPECT_EQ(at(t, 1, 172, 41), QStringLiteral("    記 録"));
    // Lane 3 leads with the only place; lane 2 follows one block of 22 lower, at 80.
    EXPECT_EQ(at(t, 1, 26, 58), QStringLiteral(" 3"));
    EXPECT_EQ(at(t, 1, 13, 58), QStringLiteral(" 1組"));
    EXPECT_EQ(at(t, 1, 52, 58), QStringLiteral("辰巳ＳＣ        "));
    EXPECT_EQ(at(t, 1, 55, 68), QStringLiteral("(No.  501)"));
    EXPECT_EQ(at(t, 1, 88, 58), QStringLiteral("  101"));
    EXPECT_EQ(at(t, 1, 99, 58), QStringLiteral("泳者一          "));
    EXPECT_EQ(at(t, 1, 88, 68), QStringLiteral("  999"));  // no such swimmer: the number alone
    EXPECT_TRUE(at(t, 1, 99, 68).isNull());
    EXPECT_EQ(at(t, 1, 155, 58), QStringLiteral("（  1 ）"));
    EXPECT_EQ(at(t, 1, 176, 58), QStringLiteral(" 4:00.00"));
    EXPECT_EQ(at(t, 1, 26, 80), QStringLiteral(" 2"));
    EXPECT_EQ(at(t, 1, 155, 80), QStringLiteral("（    ）"));
    // The reason replaces the stored 4:05.00.
    EXPECT_EQ(at(t, 1, 170, 80), QStringLiteral("　　　棄権"));
}
