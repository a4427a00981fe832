// The results by heat drawn on the recording target: page header and lap captions,
// places with ties and statuses, laps at 25 m and 50 m, relays, options, pages laid
// out alike in every pass, the lane count of each event, the heat print of the
// intake, and the print road from the competition print dialog into a PDF file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "../competition/CompetitionMainWindow.h"
#include "StartListMeet.h"
#include "competition/CompetitionScreens.h"
#include "competition/frmKSetGame.h"
#include "platform/print/CountingTarget.h"
#include "platform/print/RecordingTarget.h"
#include "report/CompetitionPrintChoice.h"
#include "report/ReportDispatch.h"
#include "report/ReportRegistry.h"
#include "report/ReportScreens.h"
#include "report/frmPreview.h"
#include "report/frmPrintKyogi.h"
#include "reports/ResultPrinting.h"
#include "reports/ResultReports.h"
#include "support/PdfText.h"
#include "reports/Rpt030502.h"
#include "shell/frmMain.h"
#include "support/FakePrinters.h"
#include "support/ScriptedFileDialogs.h"

namespace {

// Fills a meet database with events, swimmers, teams and results, draws the results by heat, and
// checks which text and line lands at which page and millimetre. A test first changes settings and
// inserts rows, then calls draw or count, and reads the recording target by position. The report
// also depends on globals such as gsRptID, giLapPrint, giInfoKumi, giReactKumi and giCountOnly, so
// these must be set before the draw. A second fixture built on this one sends the same data
// through the main window, the print dialog and the preview, and checks recorded print jobs and
// PDF text instead.
class Rpt030502Test : public StartListMeetTest {
protected:
    // The base set-up runs first because the settings and the swimmers below go into the database
    // it prepares. Tests override single settings afterwards, and each draw picks up the values
    // that stand at that moment.
    void SetUp() override {
        StartListMeetTest::SetUp();
        gsRptID = kResultsByHeatId;
        set("タッチ板", 1);
        set("ラップ", 3);
        giLapPrint = 2;
        for (int n = 101; n <= 112; ++n)
            addSwimmer(n, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ%1").arg(n));
    }
    // The number goes into both 競技番号 and 印刷用番号, so sorting and the printed caption agree. Sex is
    // fixed at 1, which prints as 男子, and the class at 0; a test that needs a class updates the
    // row afterwards. heats is the number of heats the event has, not the index of one.
    void event(qint32 uid, qint32 number, const QString& stroke, const QString& distance, const QString& round,
               int heats) {
        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別, "
                                       "クラス番号, 予決) VALUES (?, ?, ?, ?, ?, ?, 1, 0, ?)"),
                        {uid, number, number, heats, stroke, distance, round});
    }
    // One result; extra sets further columns of 記録マスター.
    void result(qint32 uid, int heat, int lane, qint32 number, const QVariant& goal, int status = 0,
                const QVariantMap& extra = {}) {
        // Columns and values grow in step, and the placeholder list is built from the column
        // count, so the two must keep the same length and order. A key in extra must not repeat
        // one of these six, or the INSERT would name that column twice.
        QStringList columns{"UID", "組", "水路", "選手番号", "ゴール", "事由入力ステータス"};
        QVariantList values{uid, heat, lane, number, goal, status};
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            columns << it.key();
            values << it.value();
        }
        gdbMain.Execute(QStringLiteral("INSERT INTO 記録マスター (%1) VALUES (%2)")
                            .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                        values);
    }
    // Heat 0 stands for all heats, and the default range of 1 to 0 draws every page. The result is
    // the total page count, 0 when there is nothing to print and -1 when the report stops with an
    // error. uids is taken by value, so its address stays valid for the whole call.
    qint32 draw(RecordingTarget& t, qint32 heat, std::vector<qint32> uids, qint32 first = 1, qint32 last = 0) {
        return funRpt030502(t, first, last, heat, &uids);
    }
    // Runs the report as a counting pass, with giCountOnly at -1 for the length of the call. The
    // range names page 1 alone, yet the result is the page count of the whole report, which tests
    // compare with that of a real draw.
    qint32 count(qint32 heat, std::vector<qint32> uids) {
        CountingTarget c;
        giCountOnly = -1;
        qint32 first = 1, last = 1;
        const qint32 n = funRpt030502(c, first, last, heat, &uids);
        // The flag is global, so it has to go back to 0 before a later draw in the same test.
        giCountOnly = 0;
        return n;
    }
    // Looks for a full-width horizontal rule, from x 10 to x 204 at height y. Coordinates are
    // doubles, hence the tolerance of 0.01 instead of an exact comparison.
    static bool lineAt(const RecordingTarget& t, int page, double y) {
        for (const auto& l : t.lines())
            if (l.page == page && qAbs(l.y1 - y) < 0.01 && qAbs(l.y2 - y) < 0.01 && qAbs(l.x1 - 10) < 0.01 &&
                qAbs(l.x2 - 204) < 0.01)
                return true;
        return false;
    }
    // A lap text of slots (1-60) as the three lap columns.
    static QVariantMap laps(const std::map<int, QString>& lapSlots) {
        // 60 slots of 9 characters make 540, and each column takes 20 slots or 180 characters.
        // Slot 2 starts at offset 9 of ラップ１, while slot 21 starts at offset 180 and so opens ラップ２.
        // Unused slots stay blank.
        QString text(540, u' ');
        // A time may have at most 9 characters: leftJustified pads a short one but does not cut a
        // long one, which would push all later slots out of place.
        for (const auto& [slot, time] : lapSlots) text.replace((slot - 1) * 9, 9, time.leftJustified(9, u' '));
        return {{"ラップ１", text.mid(0, 180)}, {"ラップ２", text.mid(180, 180)}, {"ラップ３", text.mid(360, 180)}};
    }
};

}  // namespace

// Pins the position and exact wording of each header part. Where the printed text is padded to a
// field width the check trims it; elsewhere the blanks are part of what is expected.
TEST_F(Rpt030502Test, HeaderNamesTheMeetTheEventAndTheHeat) {
    set("大会名2", QStringLiteral("東京都"));
    set("開催地", QStringLiteral("  辰巳  "));
    set("sKaijo", QStringLiteral("国際水泳場 "));
    set("クラス分け", 1);
    addClasses(1);
    event(1, 12, QStringLiteral("自由形"), QStringLiteral("1500m"), QStringLiteral("決勝"), 1);
    // event() stores class 0, so the class has to be set here for the header to show クラス1 at (66,
    // 30).
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET クラス番号 = 1"));
    result(1, 1, 4, 101, QStringLiteral("15:59.00"));
    RecordingTarget t;
    EXPECT_EQ(draw(t, 0, {1}), 1);
    EXPECT_EQ(at(t, 1, 16, 5).trimmed(), QStringLiteral("第１回春季水泳大会"));
    EXPECT_EQ(at(t, 1, 16, 9).trimmed(), QStringLiteral("東京都"));
    // The place and the pool are trimmed one by one and then joined with two blanks: "  辰巳  " and
    // "国際水泳場 " become "辰巳  国際水泳場".
    EXPECT_EQ(at(t, 1, 16, 13), QStringLiteral("辰巳  国際水泳場"));
    EXPECT_EQ(at(t, 1, 185, 5), QStringLiteral("Page    1"));
    EXPECT_EQ(at(t, 1, 85, 17), QStringLiteral("組別競技結果"));
    EXPECT_EQ(at(t, 1, 24, 25), QStringLiteral("競技№：  12"));
    EXPECT_EQ(at(t, 1, 54, 25), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 1, 66, 25), QStringLiteral("1500m"));
    EXPECT_EQ(at(t, 1, 81, 25).trimmed(), QStringLiteral("自由形"));
    EXPECT_EQ(at(t, 1, 116, 25).trimmed(), QStringLiteral("決勝"));
    EXPECT_EQ(at(t, 1, 31, 30), QStringLiteral("組 :    1"));
    EXPECT_EQ(at(t, 1, 66, 30).trimmed(), QStringLiteral("クラス1"));
    EXPECT_EQ(at(t, 1, 160, 25), QStringLiteral("     "));
    EXPECT_EQ(at(t, 1, 160, 30), QStringLiteral("     "));
    EXPECT_TRUE(lineAt(t, 1, 36));
    EXPECT_TRUE(lineAt(t, 1, 48));
    EXPECT_TRUE(lineAt(t, 1, 289));  // the footer
    EXPECT_EQ(at(t, 1, 11, 37), QStringLiteral("コース"));
    EXPECT_EQ(at(t, 1, 23, 37), QStringLiteral("順位"));
    EXPECT_EQ(at(t, 1, 34, 37), QStringLiteral("加盟"));
    EXPECT_EQ(at(t, 1, 48, 37), QStringLiteral("氏名"));
    EXPECT_EQ(at(t, 1, 76, 37), QStringLiteral("所属名"));
    EXPECT_EQ(at(t, 1, 105, 37), QStringLiteral("学年"));
    // With ラップ at 3, a 1500m event has a caption for its 800 m split between the school year and
    // the final time.
    EXPECT_EQ(at(t, 1, 128, 37), QStringLiteral("   800m  "));
    EXPECT_EQ(at(t, 1, 174, 37), QStringLiteral("記録"));
    EXPECT_EQ(t.findText(QStringLiteral("組別競技結果"))->fontSize, 20);
}

// Each lane shows one way a result can be ranked or left unranked. The two equal times share place
// 1, and the next swimmer gets 3, not 2.
TEST_F(Rpt030502Test, PlacesGoToTimedFinishersOnlyWithMarksFoldedIntoTies) {
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1);
    result(1, 1, 1, 101, QStringLiteral(" 1:00.00"));
    result(1, 1, 2, 102, QStringLiteral(" 1:00.0#"));  // ties 1:00.00
    result(1, 1, 3, 103, QStringLiteral(" 1:01.00"));
    result(1, 1, 4, 104, QStringLiteral("99:99.99"));  // no time: no place
    result(1, 1, 5, 105, QVariant(), 1);
    // A disqualified swimmer may still have a time on record. 0:59.00 would beat lane 1, but it
    // takes no place and is not printed; 失格 stands in its row instead.
    result(1, 1, 6, 106, QStringLiteral(" 0:59.00"), 2);
    result(1, 1, 7, 107, QVariant(), 3);
    // Status 4 prints its time with "Open" in the place column. At 59.00 it is faster than the
    // winner, yet it leaves the places of the others as they are.
    result(1, 1, 8, 108, QStringLiteral("   59.00"), 4);
    // This is the fastest time of all, so if lanes beyond the round's count were dropped only
    // after ranking, lane 1 would no longer be first.
    result(1, 1, 9, 109, QStringLiteral("   50.00"));  // beyond the 8 lanes of the round
    RecordingTarget t;
    EXPECT_EQ(draw(t, 0, {1}), 1);
    struct Row {
        double y;
        const char* lane;
        const char* place;
        const char* name;
        double wordX;
        const char* word;
    };
    // Rows are 11 mm apart, from 50 for lane 1 to 50 + 7 x 11 = 127 for lane 8. An empty place
    // means that the column must be blank, and an empty word skips the check of the last column.
    const Row rows[] = {
        {50, " 1", " 1", "選手101", 170, " 1:00.00"}, {61, " 2", " 1", "選手102", 170, " 1:00.00"},
        {72, " 3", " 3", "選手103", 170, " 1:01.00"}, {83, " 4", "", "選手104", 0, ""},
        {94, " 5", "", "選手105", 191, "棄権"},        {105, " 6", "", "選手106", 191, "失格"},
        {116, " 7", "", "選手107", 191, "途中棄権"},   {127, " 8", "Open", "選手108", 170, "   59.00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(at(t, 1, 13, r.y), QString::fromUtf8(r.lane));
        // A null and an empty QString compare equal, so a row passes whether the place is left
        // undrawn or drawn as an empty text.
        EXPECT_EQ(at(t, 1, 23, r.y), r.place[0] ? QString::fromUtf8(r.place) : QString());
        EXPECT_EQ(at(t, 1, 48, r.y), QString::fromUtf8(r.name));
        if (r.word[0]) EXPECT_EQ(at(t, 1, r.wordX, r.y), QString::fromUtf8(r.word));
    }
    EXPECT_TRUE(at(t, 1, 170, 83).isNull());  // "99:99.99" prints nothing
    EXPECT_TRUE(at(t, 1, 170, 105).isNull());
    EXPECT_EQ(at(t, 1, 33, 50), QStringLiteral("東京"));
    EXPECT_EQ(at(t, 1, 75, 50), QStringLiteral("辰巳ＳＣ"));
    EXPECT_TRUE(t.findText(QStringLiteral("選手109")) == nullptr);
    for (const auto& x : t.texts()) EXPECT_NE(x.y, 43) << "no lap captions with finish times only";
    EXPECT_TRUE(t.findText(QStringLiteral(" 1"))->bold);
}

// The same stored laps are drawn twice, with only the touch pad setting changed between the draws.
// Slots stand for 25 m each, so a 50 m lap length uses every second one.
TEST_F(Rpt030502Test, LapsAt25mAnd50mFollowTheHeaderCaptions) {
    set("ラップ", 2);
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 200m"), QStringLiteral("決勝"), 1);
    std::map<int, QString> at25;
    // Slot m holds 14 x m seconds, so a printed time tells which slot it came from: 14.00 is slot
    // 1 (25 m) and 98.00 is slot 7 (175 m).
    for (int m = 1; m <= 7; ++m) at25[m] = QStringLiteral("   %1.00").arg(14 * m, 2);
    result(1, 1, 4, 101, QStringLiteral(" 1:52.00"), 0, laps(at25));
    // Lane 5 has blank laps, but its row must still come out, below the lap lines of lane 4.
    result(1, 1, 5, 102, QStringLiteral(" 1:53.00"), 0, laps({}));

    // 25 m lap length (touch pads 3): seven splits, every 25 m.
    set("タッチ板", 3);
    RecordingTarget t25;
    EXPECT_EQ(draw(t25, 0, {1}), 1);
    EXPECT_EQ(at(t25, 1, 10 + 59, 43), QStringLiteral(" 25"));
    // Captions stand 16 mm apart and end at the same x whatever their number, so seven of them run
    // from 69 to 69 + 6 x 16 = 165.
    EXPECT_EQ(at(t25, 1, 10 + 59 + 96, 43), QStringLiteral(" 175"));
    EXPECT_EQ(t25.findText(QStringLiteral(" 175"))->fontSize, 9);
    int boxSides = 0;
    // Each matching line adds 1. A box has four sides, so seven captions give 28 lines in this
    // colour within the caption band from 43 to 46.
    for (const auto& l : t25.lines()) boxSides += l.color == qRgb(0, 235, 255) && l.y1 >= 43 && l.y2 <= 46;
    EXPECT_EQ(boxSides, 4 * 7);  // a box in the caption colour under each caption
    // Row at 50: time, then the laps from y + 10 under the captions (2 mm to their left).
    EXPECT_EQ(at(t25, 1, 170, 50), QStringLiteral(" 1:52.00"));
    EXPECT_EQ(at(t25, 1, 10 + 57 - 5, 60), QStringLiteral("      14.00"));
    EXPECT_EQ(at(t25, 1, 10 + 153 - 5, 60), QStringLiteral("      98.00"));
    // One lap line and one extra line: 11 + 4 + 5 mm to the next row.
    EXPECT_EQ(at(t25, 1, 13, 70), QStringLiteral(" 5"));

    // 50 m lap length (touch pads 1): three splits at 50, 100, 150.
    set("タッチ板", 1);
    RecordingTarget t50;
    EXPECT_EQ(draw(t50, 0, {1}), 1);
    EXPECT_EQ(at(t50, 1, 10 + 123, 43), QStringLiteral(" 50"));
    EXPECT_EQ(at(t50, 1, 10 + 155, 43), QStringLiteral(" 150"));
    // One step of 16 mm to the left of the 50 m caption there must be nothing, which proves that
    // the 25 m columns are gone and not merely blank.
    EXPECT_TRUE(at(t50, 1, 10 + 107, 43).isNull());
    // Slot 2 holds 2 x 14 = 28.00 and is the 50 m split; slot 6 holds 84.00 and is the one at 150
    // m.
    EXPECT_EQ(at(t50, 1, 10 + 121 - 5, 60), QStringLiteral("      28.00"));
    EXPECT_EQ(at(t50, 1, 10 + 153 - 5, 60), QStringLiteral("      84.00"));
    EXPECT_EQ(at(t50, 1, 13, 70), QStringLiteral(" 5"));
}

// A relay row is a team line followed by one line for each of the four legs, at 55, 59, 63 and 67
// for the first team. The two teams share their swimmers and reaction values, and differ in laps,
// time and status.
TEST_F(Rpt030502Test, RelayRowsCarryTeamLegsLapsAndTakeOvers) {
    set("ラップ", 2);
    giReactKumi = 1;
    event(2, 5, QStringLiteral("リレー"), QStringLiteral(" 400m"), QStringLiteral("決勝"), 1);
    addTeam(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("ﾀﾂﾐ"));
    addTeam(502, QStringLiteral("失格ＳＣ"), QStringLiteral("ｼｯｶｸ"));
    const QVariantMap legs{{"第１泳者", 101}, {"第２泳者", 102}, {"第３泳者", 103}, {"第４泳者", 104},
                           {"中間記録", "   59.00"}, {"リアクション", "0.62"}, {"引継ぎ１", "0.21"}};
    QVariantMap first = legs;
    // The times run on through the whole race. For 400 m with legs of 100 m, slots 2 and 4 belong
    // to the first leg, 6 and 8 to the second, and so on up to slot 16 at the finish.
    first.insert(laps({{2, "   28.00"}, {4, "   59.00"}, {6, " 1:29.00"}, {8, " 2:00.00"},
                       {10, " 2:30.00"}, {12, " 3:01.00"}, {14, " 3:30.00"}, {16, " 4:00.00"}}));
    result(2, 1, 3, 501, QStringLiteral(" 4:00.00"), 0, first);
    QVariantMap dq = legs;
    // The number of the swimmer at fault is stored apart from status 2, which marks the whole team
    // as disqualified.
    dq.insert(QStringLiteral("失格泳者"), 2);
    result(2, 1, 4, 502, QVariant(), 2, dq);
    result(2, 1, 5, 599, QStringLiteral(" 4:10.00"));  // no such team: left out
    RecordingTarget t;
    EXPECT_EQ(draw(t, 0, {2}), 1);
    EXPECT_EQ(at(t, 1, 48, 37), QStringLiteral("チーム名"));
    EXPECT_EQ(at(t, 1, 122, 37), QStringLiteral("学種"));
    EXPECT_EQ(at(t, 1, 140, 37), QStringLiteral("第１泳者"));
    EXPECT_EQ(at(t, 1, 178, 37), QStringLiteral("記録"));
    // Two splits a leg: captions 50 and 100 over the team columns.
    EXPECT_EQ(at(t, 1, 10 + 128, 43), QStringLiteral(" 50"));
    EXPECT_EQ(at(t, 1, 10 + 144, 43), QStringLiteral(" 100"));
    EXPECT_TRUE(lineAt(t, 1, 290));  // a relay first: the footer 1 mm lower

    EXPECT_EQ(at(t, 1, 23, 50), QStringLiteral(" 1"));
    EXPECT_EQ(at(t, 1, 48, 50), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(at(t, 1, 122, 50), QStringLiteral("高校"));
    EXPECT_EQ(at(t, 1, 135, 50), QStringLiteral("   59.00"));
    EXPECT_EQ(at(t, 1, 168, 50), QStringLiteral(" 4:00.00"));
    // Legs' laps from y + 5, one line each; swimmers on the same lines.
    EXPECT_EQ(at(t, 1, 10 + 123 - 5, 55), QStringLiteral("      28.00"));
    // The first split of a leg counts from the take-over: 1:29.00 at 150 m less 59.00 at 100 m
    // gives 30.00.
    EXPECT_EQ(at(t, 1, 10 + 123 - 5, 59), QStringLiteral("      30.00"));
    // At the right of the leg's line stands the running time at its end, here slot 8 at 200 m, not
    // the time of the leg itself.
    EXPECT_EQ(at(t, 1, 166, 59), QStringLiteral("    2:00.00"));
    EXPECT_EQ(at(t, 1, 40, 55), QStringLiteral("選手101"));
    // The first leg shows the start reaction, and the second the take-over from swimmer 1 to
    // swimmer 2, in the same column and the same brackets.
    EXPECT_EQ(at(t, 1, 192, 55), QStringLiteral("( 0.62)"));
    EXPECT_EQ(at(t, 1, 192, 59), QStringLiteral("( 0.21)"));
    EXPECT_EQ(at(t, 1, 40, 67), QStringLiteral("選手104"));

    // Next team 9 + 4 x 4 mm lower; disqualified at the second swimmer.
    EXPECT_EQ(at(t, 1, 13, 75), QStringLiteral(" 4"));
    EXPECT_TRUE(at(t, 1, 23, 75).isNull());
    EXPECT_EQ(at(t, 1, 192, 75), QStringLiteral("失格"));
    // The first swimmer's 59.00 is still printed, although the team has neither a place nor a
    // final time.
    EXPECT_EQ(at(t, 1, 135, 75), QStringLiteral("   59.00"));
    EXPECT_TRUE(at(t, 1, 168, 75).isNull());
    EXPECT_TRUE(at(t, 1, 13, 100).isNull());  // the unknown team takes no row
}

// The row holds a grade, a record mark, a standard and a reaction time from the start, so what
// appears in each of the three draws depends on the two globals alone.
TEST_F(Rpt030502Test, InformationAndReactionFollowTheOptions) {
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("決勝"), 1);
    result(1, 1, 4, 101, QStringLiteral(" 1:00.00"), 0,
           {{"資格級", " 3級"}, {"新記録印刷マーク", "大会新    "}, {"標準１", "全国 25"}, {"リアクション", "0.65"}});
    RecordingTarget plain;
    draw(plain, 0, {1});
    EXPECT_TRUE(plain.findText(QStringLiteral("( 0.65)")) == nullptr);
    EXPECT_TRUE(plain.findText(QStringLiteral(" 3級")) == nullptr);
    giInfoKumi = 3;
    giReactKumi = 1;
    RecordingTarget both;
    draw(both, 0, {1});
    EXPECT_EQ(at(both, 1, 176, 55), QStringLiteral("( 0.65)"));
    // With giInfoKumi at 3 the texts are joined by commas, each without its padding: " 3級" loses
    // its blank, "大会新    " its tail, and "全国 25" keeps just the part before the blank.
    EXPECT_EQ(at(both, 1, 38, 54), QStringLiteral("3級,大会新,全国"));
    giInfoKumi = 1;
    RecordingTarget grade;
    draw(grade, 0, {1});
    // With giInfoKumi at 1 the grade stands alone, in a column of its own and with its leading
    // blank as stored.
    EXPECT_EQ(at(grade, 1, 192, 55), QStringLiteral(" 3級"));
}

// Pages follow the event number and then the heat, whatever the order of the given UIDs. A heat
// without a printable row gets no page, so page numbers and heat numbers can drift apart.
TEST_F(Rpt030502Test, EveryHeatStartsAPageAndTheHeatArgumentPicksOne) {
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 3);
    event(2, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1);
    result(1, 1, 4, 101, QStringLiteral(" 1:00.00"));
    result(1, 1, 5, 0, QVariant());                    // an empty lane: no row
    result(1, 3, 4, 102, QStringLiteral(" 1:01.00"));  // heat 2 is empty: no page
    result(2, 1, 4, 103, QStringLiteral(" 1:02.00"));
    RecordingTarget all;
    EXPECT_EQ(draw(all, 0, {2, 1}), 3);
    all.endDoc();
    EXPECT_EQ(all.pagesDrawn(), 3);
    EXPECT_EQ(at(all, 1, 31, 30), QStringLiteral("組 :    1"));
    // Swimmer number 0 marks a lane nobody swims in, so the second row position at 61 stays blank.
    EXPECT_TRUE(at(all, 1, 13, 61).isNull());
    // Heat 3 lands on page 2 because the empty heat 2 takes up no page number.
    EXPECT_EQ(at(all, 2, 31, 30), QStringLiteral("組 :    3"));
    EXPECT_EQ(at(all, 2, 185, 5), QStringLiteral("Page    2"));
    EXPECT_EQ(at(all, 3, 24, 25), QStringLiteral("競技№：   2"));  // in event-number order
    EXPECT_EQ(count(0, {2, 1}), 3);

    // Heat 3: only the event that has three heats.
    RecordingTarget third;
    EXPECT_EQ(draw(third, 3, {1, 2}), 1);
    EXPECT_EQ(at(third, 1, 48, 50), QStringLiteral("選手102"));
    // Heat 2 of event 1 has no row: nothing to print.
    RecordingTarget empty;
    EXPECT_EQ(draw(empty, 2, {1}), 0);
    // Finding nothing is reported by a message as well as by the result 0; it is not the error
    // result -1.
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("funRpt030502該当ﾃﾞｰﾀがありません。 "));
}

// The lane limit is looked up for each event by its round. One limit for the whole report would
// either let lane 9 into the final or cut lane 10 from the heats.
TEST_F(Rpt030502Test, EachEventPrintsTheLanesOfItsOwnRound) {
    set("使用水路予選", 10);
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("決勝"), 1);
    event(2, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1);
    result(1, 1, 9, 101, QStringLiteral(" 1:00.00"));  // beyond the final's 8 lanes
    // This row keeps a page for the final, so that the check for the missing 選手101 is made on a
    // page that was drawn.
    result(1, 1, 1, 102, QStringLiteral(" 1:00.00"));
    result(2, 1, 10, 103, QStringLiteral(" 1:00.00"));
    RecordingTarget t;
    EXPECT_EQ(draw(t, 0, {1, 2}), 2);
    EXPECT_TRUE(t.findText(QStringLiteral("選手101")) == nullptr);
    EXPECT_EQ(at(t, 2, 48, 50), QStringLiteral("選手103"));
    // Lane 10 stands at y 50, the first row position: rows are packed from the top, with no gaps
    // for lanes without a result.
    EXPECT_EQ(at(t, 2, 13, 50), QStringLiteral("10"));
}

// The swim-off must take the 10 lanes of the preliminary round. With the 8 of a final its one
// result in lane 10 would drop out, and the report would have no page at all.
TEST_F(Rpt030502Test, ASwimOffPrintsTheLanesOfTheRoundItWasSeededFor) {
    set("使用水路予選", 10);  // the finals keep their 8 lanes
    event(2, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1);
    event(3, 3, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("スイムオフ"), 1);
    // A common lYosenUID ties the swim-off to event 2, which has no results here and serves just
    // to supply the round.
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET lYosenUID = 7 WHERE UID IN (2, 3)"));
    result(3, 1, 10, 103, QStringLiteral(" 1:00.00"));
    RecordingTarget t;
    EXPECT_EQ(draw(t, 0, {3}), 1);
    EXPECT_EQ(at(t, 1, 48, 50), QStringLiteral("選手103"));
}

// Nine teams of 25 mm end at 50 + 225 = 275; a tenth would end at 300, past the limit of 291. So
// heat 1 takes two pages and heat 2 starts on the third.
TEST_F(Rpt030502Test, LongHeatsContinueOnPagesLaidOutAlikeInEveryPass) {
    set("ラップ", 2);
    set("使用水路決勝", 10);
    event(1, 1, QStringLiteral("リレー"), QStringLiteral(" 800m"), QStringLiteral("決勝"), 2);
    for (int lane = 1; lane <= 10; ++lane) {
        addTeam(500 + lane, QStringLiteral("チーム%1").arg(lane), QStringLiteral("ﾁｰﾑ"));
        result(1, 1, lane, 500 + lane, QStringLiteral(" 8:00.00"), 0,
               {{"第１泳者", 101}, {"第２泳者", 102}, {"第３泳者", 103}, {"第４泳者", 104}});
    }
    addTeam(600, QStringLiteral("次の組"), QStringLiteral("ﾂｷﾞ"));
    result(1, 2, 1, 600, QStringLiteral(" 8:10.00"));
    // Four splits a leg: 9 + 4 x 4 mm a team, nine teams to a page.
    RecordingTarget t;
    EXPECT_EQ(draw(t, 0, {1}), 3);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 3);
    EXPECT_EQ(count(0, {1}), 3);
    // The ninth team starts at 50 + 8 x 25 = 250 and is the last one on page 1.
    EXPECT_EQ(at(t, 1, 48, 50 + 8 * 25), QStringLiteral("チーム9"));
    EXPECT_EQ(at(t, 2, 48, 50), QStringLiteral("チーム10"));
    EXPECT_EQ(at(t, 2, 31, 30), QStringLiteral("組 :    1"));  // the continued heat's header
    EXPECT_TRUE(lineAt(t, 2, 48));
    EXPECT_EQ(at(t, 3, 48, 50), QStringLiteral("次の組"));

    // The preview of page 2 draws that page alone, exactly as printed.
    RecordingTarget preview(false);
    qint32 first = 2, last = 2;
    std::vector<qint32> uids{1};
    // A range of one page limits what is drawn, not what is returned: the result is still the
    // total of 3, which a preview needs for its page count.
    EXPECT_EQ(funRpt030502(preview, first, last, 0, &uids), 3);
    QStringList printed;
    for (const auto& x : t.texts())
        if (x.page == 2) printed << QStringLiteral("%1,%2,%3").arg(x.x).arg(x.y).arg(x.text);
    QStringList shown;
    // The preview's texts are taken without a page filter, so anything drawn from page 1 or 3
    // would make the two lists differ.
    for (const auto& x : preview.texts()) shown << QStringLiteral("%1,%2,%3").arg(x.x).arg(x.y).arg(x.text);
    EXPECT_EQ(shown, printed);
}

// Tests the page breaking by itself, on bare row heights grouped by heat. Heat and row in the
// result are indexes from 0, and an empty heat gives no page.
TEST(ResultPageLayout, RowsFillFrom50To291AndEveryHeatStartsAPage) {
    const std::vector<std::vector<double>> heights{{100, 100, 41}, {}, {200, 50}, {300}};
    const std::vector<ResultPage> pages = layoutResultPages(heights);
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].heat, 0);
    ASSERT_EQ(pages[0].rows.size(), 3u);  // 50 + 241 = 291 still fits
    // The rows start at 50, 50 + 100 = 150 and 150 + 100 = 250.
    EXPECT_EQ(pages[0].rows[2].y, 250);
    EXPECT_EQ(pages[1].heat, 2);
    EXPECT_EQ(pages[1].rows.size(), 1u);
    EXPECT_EQ(pages[2].rows[0].y, 50);
    // In heat 2 the first row ends at 50 + 200 = 250, and the next 50 would reach 300, so row 1
    // moves to the top of a new page of the same heat.
    EXPECT_EQ(pages[2].rows[0].row, 1);
    EXPECT_EQ(pages[3].heat, 3);  // a row taller than a page still gets one
    EXPECT_EQ(pages[3].rows.size(), 1u);
}

// A print job runs the report twice, once to count pages and once to draw them. Both passes must
// use the same data, or the drawn pages would no longer match the count made before.
TEST_F(Rpt030502Test, ThePrintJobDrawsWhatItsCountingPassRead) {
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 2);
    result(1, 1, 4, 101, QStringLiteral(" 1:00.00"));
    const QString id = QStringLiteral("Rpt030502-job");
    std::vector<qint32> uids{1};
    // The report is registered under an id of its own, with a function that passes the UIDs
    // directly, so SubPrint can run it without any list or dialog to select events in.
    registerReport(id, ReportEntry{[&uids](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                       return funRpt030502(t, first, last, 0, &uids);
                                   },
                                   nullptr, true});
    gsRptID = id;
    FakePrinters printers;
    // Another terminal saves a lane and a heat between the counting and the drawing pass.
    int saved = 0;
    printers.recordJobs([&] {
        // Lane 3 would add a row above 選手101, and heat 2 in the next line would add a page. If the
        // drawing pass read the database again, both the texts and the page count would change.
        result(1, 1, 3, 102, QStringLiteral(" 1:01.00"));
        result(1, 2, 4, 103, QStringLiteral(" 1:02.00"));
        ++saved;
    });
    const bool printed = SubPrint();
    // The registered function holds a reference to the local uids, so it is removed before the
    // first ASSERT, which could leave the test early.
    unregisterReport(id);
    EXPECT_TRUE(printed);
    EXPECT_EQ(saved, 1);  // the other terminal's save came between the passes
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].pages, 1);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("選手101")));
    EXPECT_FALSE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("選手102")));
    EXPECT_FALSE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("1:01.00")));
}

// The stroke 背泳 is not one the program knows, so the report gives up with -1 before it draws any
// text. An empty list of events is a different case: it gives 0 and the message for no data.
TEST_F(Rpt030502Test, MissingStrokeStopsTheReportWithItsMessage) {
    event(1, 1, QStringLiteral("背泳"), QStringLiteral(" 100m"), QStringLiteral("決勝"), 1);
    result(1, 1, 4, 101, QStringLiteral(" 1:00.00"));
    RecordingTarget t;
    EXPECT_EQ(draw(t, 0, {1}), -1);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("[funRpt030502:存在しない種目が選択されています。このDBは使用できません。")});
    EXPECT_TRUE(t.texts().empty());
    RecordingTarget none;
    EXPECT_EQ(draw(none, 0, {}), 0);
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("funRpt030502該当ﾃﾞｰﾀがありません。 "));
}

// With a lane limit of 8 the heat would fit on one page, so ten lanes are set to force a second
// one. Heat 1 has a result too, which shows that the print keeps to the heat asked for.
TEST_F(Rpt030502Test, HeatPrintOfTheIntakePrintsEveryPageOfTheHeat) {
    set("使用水路決勝", 10);
    set("ラップ", 2);
    event(1, 1, QStringLiteral("リレー"), QStringLiteral(" 800m"), QStringLiteral("決勝"), 2);
    for (int lane = 1; lane <= 10; ++lane) {
        addTeam(500 + lane, QStringLiteral("チーム%1").arg(lane), QStringLiteral("ﾁｰﾑ"));
        result(1, 2, lane, 500 + lane, QStringLiteral(" 8:00.00"));
    }
    result(1, 1, 1, 501, QStringLiteral(" 8:00.00"));
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    EXPECT_TRUE(printHeatResults(nullptr, 1, 2));
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].pages, 2);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(2).contains(QStringLiteral("チーム10")));
    // The heat caption on page 1 proves that the job begins with heat 2 and not with the first
    // heat of the event.
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("組 :    2")));
    // A heat with nothing in it starts no job worth keeping.
    EXPECT_FALSE(printHeatResults(nullptr, 1, 3));
}

// ---------------------------------------------------------------- from the print dialog

namespace {

// Runs the report inside the whole program, with the main window open and the report screens and
// result reports registered. The tests act by keys, clicks and menu items, so they also cover the
// way from the selected events to the printed pages.
class Rpt030502InProgram : public CompetitionMainWindow<Rpt030502Test> {
protected:
    // The order matters: the meet data comes first, then the reports are registered, and the main
    // window is set up last, when both are in place.
    void SetUp() override {
        Rpt030502Test::SetUp();
        registerReportScreens();
        registerResultReports();
        CompetitionMainWindow::SetUp();
    }
    // Event 1 with a result and a disqualification, printed by heat through the
    // competition print dialog into a PDF file; the PDF's text (empty without pdftotext).
    QString printHeatResultsToPdf() {
        set("ラップ", 2);
        event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 200m"), QStringLiteral("決勝"), 1);
        // Slots 2, 4 and 6 are the splits at 50, 100 and 150 m, the ones a 50 m lap length prints.
        result(1, 1, 4, 101, QStringLiteral(" 1:52.00"), 0, laps({{2, "   27.00"}, {4, "   56.00"}, {6, " 1:24.00"}}));
        result(1, 1, 5, 102, QVariant(), 2);
        main->runMenuItem(QStringLiteral("mnuKSetGame"));
        auto* hub = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // QString, so each missing form is reported by ADD_FAILURE and followed by a return of its
        // own.
        if (!hub) ADD_FAILURE() << "no hub";
        if (!hub) return {};
        QTreeWidgetItem* item = hub->lstView->topLevelItem(0);
        if (!item) ADD_FAILURE() << "no event in the list";
        if (!item) return {};
        // An item view receives mouse events in its viewport, and visualItemRect gives coordinates
        // of that viewport, so the click goes there and not to the list itself.
        QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, {}, hub->lstView->visualItemRect(item).center());
        // F5 opens the print dialog for the events selected in the list, so the click has to come
        // before it.
        QTest::keyClick(hub->lstView, Qt::Key_F5);
        auto* dialog = qobject_cast<frmPrintKyogi*>(main->findForm(QStringLiteral("frmPrintKyogi")));
        if (!dialog) ADD_FAILURE() << "no print dialog";
        if (!dialog) return {};
        dialog->TabPrint->setCurrentIndex(kTabHeatResults);
        dialog->ChkKumi->setChecked(true);

        FakePrinters printers;  // none installed: the job goes into a PDF file
        ScriptedFileDialogs files;
        const QString pdf = dir.filePath(QStringLiteral("results.pdf"));
        // The answer must be ready before F4 is pressed, because the file dialog is asked for
        // while that key press is being handled.
        files.answer(pdf);
        QTest::keyClick(dialog->CmdPrint, Qt::Key_F4);
        // The file is offered under the report's title; its writing is told with the folder.
        EXPECT_EQ(files.requests().size(), 1u);
        if (!files.requests().empty())
            EXPECT_TRUE(QFileInfo(files.requests()[0].directory).fileName().startsWith(QStringLiteral("組別競技結果")))
                << files.requests()[0].directory.toStdString();
        EXPECT_EQ(boxes.prompts(),
                  QStringList{QStringLiteral("PDFファイル「results.pdf」を作成しました。\r\n出力先：") + dir.path()});
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5).startsWith("%PDF"));
        file.close();
        // Setting this variable to a path keeps a copy of the PDF for inspection. QFile::copy does
        // not overwrite, so a file already at that path stays as it was.
        if (qEnvironmentVariableIsSet("MIORA_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("MIORA_KEEP_PDF"));

        return pdfText(pdf);
    }
    // Takes things down in the reverse order of the set-up: the window, then the report's
    // registration, then the meet data.
    void TearDown() override {
        CompetitionMainWindow::TearDown();
        unregisterReport(kResultsByHeatId);
        Rpt030502Test::TearDown();
    }
};

}  // namespace

// The texts looked for cover the title, a name, a finish time, a status and the 50 m split. The
// PDF's text is one long string, so these are substring checks and leading blanks do not matter.
TEST_F(Rpt030502InProgram, PrintsThroughTheCompetitionPrintDialogIntoAPdfWithItsJapaneseText) {
    const QString text = printHeatResultsToPdf();
    for (const QString& expected : {QStringLiteral("組別競技結果"), QStringLiteral("選手101"),
                                    QStringLiteral("1:52.00"), QStringLiteral("失格"), QStringLiteral("27.00")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The same steps in the dialog lead to another report once the ini file turns this mode on. The
// folder check in the helper still holds, so the file is offered under the title 組別競技結果 even here.
TEST_F(Rpt030502InProgram, ParaSwimmingModePrintsTheResultsByClassInstead) {
    QFile ini(QDir(folder.path()).filePath(QStringLiteral("ReviVor5.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    // The main window is already set up, so the entries take effect without a restart. The leading
    // line break keeps the section header on a line of its own even if the file did not end with
    // one.
    ini.write("\r\n[Paralympics]\r\nMode=YES\r\nUse=YES\r\n");
    ini.close();
    const QString text = printHeatResultsToPdf();
    // This check is needed beside the next one: 競技結果 is also the tail of 組別競技結果, so finding it
    // would not by itself tell the two titles apart.
    EXPECT_FALSE(text.contains(QStringLiteral("組別競技結果"))) << text.toStdString();
    for (const QString& expected : {QStringLiteral("競技結果"), QStringLiteral("順位"), QStringLiteral("選手101")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// ---------------------------------------------------------------- the preview's print

namespace {

// The strokes of the events a page or a job shows, in the order they come.
QStringList strokesIn(const QStringList& texts) {
    // Repeats are kept, so comparing a page with a list of one stroke also proves that the page
    // carries a single event header.
    QStringList strokes;
    for (const QString& text : texts)
        for (const QString& stroke : {QStringLiteral("自由形"), QStringLiteral("背泳ぎ"), QStringLiteral("平泳ぎ")})
            if (text.trimmed() == stroke) strokes << stroke;
    return strokes;
}

}  // namespace

// 組別競技結果 of events 1 and 3 previewed, then event 2 alone selected in the programme
// list: the preview's print prints events 1 and 3, on the printer and into a PDF named after
// them, and a return to the preview shows them, never event 2.
TEST_F(Rpt030502InProgram, ThePreviewPrintsTheEventsItShowsWhateverTheProgrammeListSelectsSince) {
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("決勝"), 1);
    event(2, 2, QStringLiteral("背泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1);
    event(3, 3, QStringLiteral("平泳ぎ"), QStringLiteral(" 100m"), QStringLiteral("決勝"), 1);
    // Each event gets a swimmer and a time of its own, such as 選手103 with 1:03.00 for event 3.
    for (qint32 uid = 1; uid <= 3; ++uid) result(uid, 1, 4, 100 + uid, QStringLiteral(" 1:0%1.00").arg(uid));
    main->runMenuItem(QStringLiteral("mnuKSetGame"));
    auto* hub = qobject_cast<frmKSetGame*>(main->findForm(QStringLiteral("frmKSetGame")));
    ASSERT_NE(hub, nullptr);
    // Clicks the list row whose first column equals uid. With ControlModifier the row is added to
    // the selection; without a modifier it replaces it.
    const auto clickEvent = [&](qint32 uid, Qt::KeyboardModifiers modifiers) {
        for (int i = 0; i < hub->lstView->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = hub->lstView->topLevelItem(i);
            if (item->text(0).toInt() == uid)
                QTest::mouseClick(hub->lstView->viewport(), Qt::LeftButton, modifiers,
                                  hub->lstView->visualItemRect(item).center());
        }
    };
    const auto selectedUids = [&] {
        QList<qint32> uids;
        for (const ProgrammeListEvent& e : hub->selectedEvents()) uids << e.uid();
        return uids;
    };
    clickEvent(1, {});
    clickEvent(3, Qt::ControlModifier);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    ASSERT_EQ(selectedUids(), (QList<qint32>{1, 3}));
    QTest::keyClick(hub->lstView, Qt::Key_F5);
    auto* dialog = qobject_cast<frmPrintKyogi*>(main->findForm(QStringLiteral("frmPrintKyogi")));
    ASSERT_NE(dialog, nullptr);
    dialog->TabPrint->setCurrentIndex(kTabHeatResults);
    dialog->ChkKumi->setChecked(true);
    QTest::keyClick(dialog->CmdPrint, Qt::Key_F3);
    // A QPointer turns null when the form is destroyed, so the later checks can tell whether the
    // preview outlived the window changes and the print without touching a dead object.
    QPointer<frmPreview> preview = qobject_cast<frmPreview*>(main->findForm(QStringLiteral("frmPreview")));
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->mlMaxPage(), 2);
    // Reads the recorded items of the page now shown and keeps the texts among them, so the check
    // follows the preview's current page.
    const auto shownStrokes = [&] {
        QStringList texts;
        for (const auto& item : preview->session().recordedPages().page(preview->mlCurPage()))
            if (const auto* t = std::get_if<ReportTarget::TextItem>(&item)) texts << t->text;
        return strokesIn(texts);
    };
    EXPECT_EQ(shownStrokes(), QStringList{QStringLiteral("自由形")});

    // Event 2 alone selected in the programme list, then the preview again.
    auto* hubWindow = qobject_cast<QMdiSubWindow*>(hub->parentWidget());
    ASSERT_NE(hubWindow, nullptr);
    // Activating the list's window and later the preview's again is what a user does when
    // switching windows; the selection changes in between, while the preview is still open.
    main->mdiArea()->setActiveSubWindow(hubWindow);
    clickEvent(2, {});
    ASSERT_EQ(selectedUids(), QList<qint32>{2});
    auto* previewWindow = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_NE(previewWindow, nullptr);
    main->mdiArea()->setActiveSubWindow(previewWindow);
    ASSERT_TRUE(preview) << "the preview stays";
    // Had the preview taken over the new selection, it would now have one page, for event 2.
    EXPECT_EQ(preview->mlMaxPage(), 2);
    EXPECT_EQ(preview->findChild<QLabel*>(QStringLiteral("lblMaxPage"))->text(), QStringLiteral("/2"));
    EXPECT_EQ(shownStrokes(), QStringList{QStringLiteral("自由形")});
    // CmdUp moves on to page 2, so the second page is checked after the return as well.
    QTest::mouseClick(preview->findChild<QAbstractButton*>(QStringLiteral("CmdUp")), Qt::LeftButton);
    EXPECT_EQ(shownStrokes(), QStringList{QStringLiteral("平泳ぎ")});

    // With this box checked the job covers both pages and not just the one shown.
    preview->findChild<QCheckBox*>(QStringLiteral("chkAllPrnt"))->setChecked(true);
    {
        // The block ends the life of this printer before the next block sets up a FakePrinters
        // with none installed.
        FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
        printers.recordJobs();
        QTest::mouseClick(preview->findChild<QAbstractButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
        ASSERT_TRUE(preview) << "the preview stays";
        ASSERT_EQ(printers.jobs().size(), 1u);
        EXPECT_TRUE(printers.jobs()[0].ended);
        // ASSERT is used here because the lines below read the texts of page 2.
        ASSERT_EQ(printers.jobs()[0].pages, 2);
        EXPECT_EQ(strokesIn(printers.jobs()[0].textsOfPage(1)), QStringList{QStringLiteral("自由形")});
        EXPECT_EQ(strokesIn(printers.jobs()[0].textsOfPage(2)), QStringList{QStringLiteral("平泳ぎ")});
        EXPECT_TRUE(printers.jobs()[0].textsOfPage(2).contains(QStringLiteral("選手103")));
        // No message has come up so far, so the list compared after the PDF print can hold just
        // that one message.
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    }
    {
        FakePrinters printers;  // none installed: the job goes into a PDF file
        ScriptedFileDialogs files;
        const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
        files.answer(pdf);
        QTest::keyClick(preview, Qt::Key_F4);
        ASSERT_EQ(files.requests().size(), 1u);
        // Events 1 and 3 are finals and event 2 is a preliminary round, so the suffix 決勝 shows
        // which events the name was made from.
        EXPECT_TRUE(QFileInfo(files.requests()[0].directory).fileName().startsWith(QStringLiteral("組別競技結果_決勝")))
            << "named after events 1 and 3, finals both: " << files.requests()[0].directory.toStdString();
        EXPECT_EQ(boxes.prompts(),
                  QStringList{QStringLiteral("PDFファイル「preview.pdf」を作成しました。\r\n出力先：") + dir.path()});
        const QString text = pdfText(pdf);
        // The text is empty where pdftotext is not available; the content checks are then skipped,
        // while the name and the message have already been checked.
        if (!text.isEmpty()) {
            EXPECT_TRUE(text.contains(QStringLiteral("自由形"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("平泳ぎ"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("背泳ぎ"))) << text.toStdString();
        }
    }
}
