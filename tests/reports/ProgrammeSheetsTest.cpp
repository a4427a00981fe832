// The programme-form sheets drawn on the recording target: the worked layouts of the
// continuous and by-event sheets, titles and frames, the lane rows of the start and the
// results sheets, places, page windows and the page contract, and that nothing is ever
// printed over anything else.
#include <gtest/gtest.h>

#include "PageInk.h"
#include "ProgrammeMeet.h"
#include "platform/print/CountingTarget.h"
#include "report/ReportRegistry.h"

namespace {

class ProgrammeSheetsTest : public ProgrammeMeetTest {
protected:
    enum Sheet { StartByEvent, StartContinuous, ResultsByEvent, ResultsContinuous };

    qint32 draw(Sheet sheet, RecordingTarget& t, qint32 first = 1, qint32 last = 0,
                std::vector<qint32> uids = allEvents(), qint16 records = 0) {
        switch (sheet) {
        case StartByEvent: return funRpt030101(t, first, last, &uids);
        case StartContinuous: return funRpt030102(t, first, last, records, &uids);
        case ResultsByEvent: return funRpt030601(t, first, last, &uids);
        case ResultsContinuous: return funRpt030602(t, first, last, records, &uids);
        }
        return 0;
    }
    // The sheet drawn whole on a printer target.
    qint32 drawAll(Sheet sheet, RecordingTarget& t, std::vector<qint32> uids = allEvents(), qint16 records = 0) {
        const qint32 pages = draw(sheet, t, 1, 0, std::move(uids), records);
        t.endDoc();
        return pages;
    }
    static const RecordingTarget::Line* lineFrom(const RecordingTarget& t, int page, double x, double y) {
        for (const auto& l : t.lines())
            if (l.page == page && qAbs(l.x1 - x) < 0.01 && qAbs(l.y1 - y) < 0.01) return &l;
        return nullptr;
    }
    static const RecordingTarget::Text* textItem(const RecordingTarget& t, int page, double x, double y) {
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return &text;
        return nullptr;
    }
};

}  // namespace

// ---------------------------------------------------------------- continuous start sheet

TEST_F(ProgrammeSheetsTest, TheWorkedLanePositionOfTheContinuousStartSheet) {
    // 8 heats a page, no new-record lines, 8 lanes: heat 7 of a 7-heat event stands in
    // column 1, row 2 (origin 107, 134); its lane 3 at y 158.5.
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 7);
    swimmer(101, QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"), QStringLiteral("辰巳ＳＣ"), QStringLiteral("中学"), 2,
            QStringLiteral("2012/05/01"));
    lane(1, 7, 3, 101);
    RecordingTarget t;
    EXPECT_EQ(drawAll(StartContinuous, t, {1}), 1);
    EXPECT_EQ(textAt(t, 1, 107, 158.5), QStringLiteral(" 3."));
    EXPECT_EQ(textAt(t, 1, 113, 158.5).trimmed(), QStringLiteral("山田太郎"));
    EXPECT_EQ(textAt(t, 1, 138, 158.5).trimmed(), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(textAt(t, 1, 165, 158.5), QStringLiteral("中2"));
    EXPECT_EQ(textAt(t, 1, 183, 158.5), QStringLiteral(":"));
    EXPECT_EQ(textAt(t, 1, 188, 158.5), QStringLiteral("."));
    EXPECT_TRUE(hline(t, 1, 172, 203, 162));
    EXPECT_EQ(textAt(t, 1, 136, 158.5), QStringLiteral("("));
    EXPECT_EQ(textAt(t, 1, 162, 158.5), QStringLiteral(")"));
    // The heat caption and the column captions of the block, on its caption line.
    EXPECT_EQ(textAt(t, 1, 107, 145), QStringLiteral("７組"));
    EXPECT_EQ(textAt(t, 1, 172, 145), QStringLiteral("着順"));
    EXPECT_EQ(textAt(t, 1, 187, 145), QStringLiteral("時間"));
    // A lane without a row: the empty-lane marks.
    EXPECT_EQ(textAt(t, 1, 183, 154), QStringLiteral(":"));
    EXPECT_TRUE(textAt(t, 1, 113, 154).isNull());
}

TEST_F(ProgrammeSheetsTest, ContinuousBlocksFollowTheWorkedCountingExample) {
    // 3 heats, a relay of 2 heats and 5 heats, 8 a page: page 1 holds heats 1 and 2 of the
    // first event in the left column, its heat 3 in the right column and the relay heats
    // across rows 2 and 3; page 2 the last event, 3 heats left and 2 right.
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 3);
    event(2, 2, QStringLiteral("リレー"), QStringLiteral(" 400m"), QStringLiteral("予選"), 2);
    event(3, 3, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("予選"), 5);
    RecordingTarget t;
    EXPECT_EQ(drawAll(StartContinuous, t, {3, 1, 2}), 2);
    EXPECT_EQ(t.pagesDrawn(), 2);
    // Block origins by their heat captions (caption line y0 + 11) and band lines (y0 + 1.5).
    EXPECT_EQ(textAt(t, 1, 5, 8 + 11), QStringLiteral("１組"));
    EXPECT_EQ(textAt(t, 1, 5, 8 + 63 + 11), QStringLiteral("２組"));
    EXPECT_EQ(textAt(t, 1, 107, 8 + 11), QStringLiteral("３組"));
    EXPECT_EQ(textAt(t, 1, 5, 8 + 126 + 11), QStringLiteral("１組"));
    EXPECT_EQ(textAt(t, 1, 5, 8 + 189 + 11), QStringLiteral("２組"));
    EXPECT_EQ(textAt(t, 1, 5 + 135, 8 + 126 + 11), QStringLiteral("第一泳者"));
    EXPECT_TRUE(hline(t, 1, 5, 102, 9.5));    // event 1's title band
    EXPECT_TRUE(hline(t, 1, 5, 204, 135.5));  // the relay's, across the page
    EXPECT_FALSE(lineFrom(t, 1, 107, 9.5));   // heat 3 carries no title
    for (int h = 1; h <= 3; ++h) EXPECT_EQ(textAt(t, 2, 5, 8 + (h - 1) * 63 + 11), QStringLiteral("%1組").arg(QChar(0xFF10 + h)));
    EXPECT_EQ(textAt(t, 2, 107, 19), QStringLiteral("４組"));
    EXPECT_EQ(textAt(t, 2, 107, 82), QStringLiteral("５組"));
    // Event 3's title at its first block on page 2, in event-number order.
    EXPECT_EQ(textAt(t, 2, 9, 10), QStringLiteral("№ 3"));
    EXPECT_EQ(textAt(t, 2, 34, 10), QStringLiteral("  50m"));
}

TEST_F(ProgrammeSheetsTest, TheTitleComesBackAtTheFirstBlockOfEveryPage) {
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 11);
    RecordingTarget t;
    EXPECT_EQ(drawAll(StartContinuous, t, {1}), 2);
    EXPECT_EQ(textAt(t, 1, 9, 10), QStringLiteral("№ 1"));
    EXPECT_TRUE(textAt(t, 1, 111, 10).isNull());  // heat 5 at the top of the right column: no title
    EXPECT_EQ(textAt(t, 2, 9, 10), QStringLiteral("№ 1"));
    EXPECT_EQ(textAt(t, 2, 5, 19), QStringLiteral("９組"));
    EXPECT_EQ(textAt(t, 2, 107, 19), QStringLiteral("１１組"));
}

TEST_F(ProgrammeSheetsTest, TitleBlockWithNewRecordLinesAndClasses) {
    sampleMeet();
    set("クラス分け", true);
    gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (2, '中学生', 'ﾁｭｳ')"));
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET クラス番号 = 2, 印刷用番号 = 101 WHERE UID = 1"));
    set("新記録下段", 3);  // a class record: the class's record group 2, record 3
    gdbMain.Execute(QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称) VALUES (2, 3, '大会')"));
    record(2, 3, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   55.00"), QStringLiteral("佐藤"));

    RecordingTarget start;
    EXPECT_EQ(drawAll(StartContinuous, start, {1, 2}, -1), 1);
    // Title band of 13 mm: band lines at 1.5 and 13, records 9 below the origin.
    EXPECT_TRUE(hline(start, 1, 5, 102, 9.5));
    EXPECT_TRUE(hline(start, 1, 5, 102, 21));
    EXPECT_EQ(textAt(start, 1, 9, 10), QStringLiteral("№ 101"));
    EXPECT_EQ(textAt(start, 1, 23, 10), QStringLiteral("男子"));
    EXPECT_EQ(textAt(start, 1, 34, 10), QStringLiteral(" 100m"));
    EXPECT_EQ(textAt(start, 1, 47, 10), QStringLiteral("自由形"));
    EXPECT_EQ(textAt(start, 1, 76, 10), QStringLiteral("予選"));
    EXPECT_EQ(textAt(start, 1, 23, 13.5), QStringLiteral("中学生"));
    // The start sheet trims the record name: 世界 and two blanks, 記録, the time.
    EXPECT_EQ(textAt(start, 1, 30, 17), QStringLiteral("世界  記録   46.91"));
    EXPECT_EQ(textAt(start, 1, 65, 17), QStringLiteral("大会  記録   55.00"));
    // Block heights with new-record lines: 66 mm; the caption line 14 below the origin.
    EXPECT_EQ(textAt(start, 1, 5, 22), QStringLiteral("１組"));
    EXPECT_EQ(textAt(start, 1, 5, 8 + 66 + 14), QStringLiteral("２組"));

    // The results sheet keeps the record name's 10 bytes.
    RecordingTarget results;
    EXPECT_EQ(drawAll(ResultsContinuous, results, {1}, -1), 1);
    EXPECT_EQ(textAt(results, 1, 30, 17), QStringLiteral("世界  記録   46.91"));
    set("新記録上段", 300);  // standard record 3: no suffix
    gdbMain.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) "
                                   "VALUES (302, 3, 1, '自由形', ' 100m', '   59.00')"));
    RecordingTarget standard;
    drawAll(ResultsContinuous, standard, {1}, -1);
    EXPECT_EQ(textAt(standard, 1, 30, 17), QStringLiteral("標準３       59.00"));
    RecordingTarget trimmed;
    drawAll(StartContinuous, trimmed, {1}, -1);
    EXPECT_EQ(textAt(trimmed, 1, 30, 17), QStringLiteral("標準３   59.00"));

    // Without new-record lines: a band of 10 mm and no record texts.
    RecordingTarget plain;
    drawAll(StartContinuous, plain, {1}, 0);
    EXPECT_TRUE(hline(plain, 1, 5, 102, 18));
    EXPECT_TRUE(textAt(plain, 1, 30, 17).isNull());
    EXPECT_EQ(textAt(plain, 1, 5, 19), QStringLiteral("１組"));
}

TEST_F(ProgrammeSheetsTest, AnEventWithoutAClassShowsNoClassRecord) {
    sampleMeet();
    set("新記録上段", 1);  // class record 1
    set("新記録下段", -1);
    RecordingTarget t;
    drawAll(StartContinuous, t, {1}, -1);
    EXPECT_TRUE(textAt(t, 1, 30, 17).isNull());
    EXPECT_EQ(textAt(t, 1, 65, 17), QStringLiteral("世界  記録   46.91"));
}

TEST_F(ProgrammeSheetsTest, ContinuousStartLaneRowsByNameOption) {
    sampleMeet();
    set("学校", 3);
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET クラス番号 = NULL WHERE UID = 1 AND 組 = 1 AND 水路 = 2"));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = 'いつか' WHERE 選手番号 = 103"));
    gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (0, '一般', 'ｲｯﾊﾟﾝ')"));
    const double lane = [](int n) { return 8 + 10 + 1 + 4.5 * n; }(0);
    const auto y = [&](int n) { return lane + 4.5 * n; };

    giNamePrint = 1;
    RecordingTarget status;
    drawAll(StartContinuous, status, {1, 2});
    EXPECT_EQ(textAt(status, 1, 5, y(1)), QStringLiteral(" 1."));
    EXPECT_EQ(textAt(status, 1, 63, y(1)), QStringLiteral(" 16"));  // age at the reference date
    EXPECT_EQ(lineTexts(status, 1, y(7), 70, 102), QStringList{QStringLiteral("棄権")});
    EXPECT_EQ(lineTexts(status, 1, y(8), 70, 102), (QStringList{QStringLiteral("OP"), QStringLiteral("失格")}));
    EXPECT_EQ(lineTexts(status, 1, y(1), 70, 102), (QStringList{QStringLiteral(":"), QStringLiteral(".")}));
    // The relay block: the first swimmer's marks and the time marks.
    const double relayLane = 8 + 126 + 11 + 4.5;
    EXPECT_EQ(lineTexts(status, 1, relayLane, 130, 204),
              (QStringList{QStringLiteral(":"), QStringLiteral("."), QStringLiteral(":"), QStringLiteral(".")}));
    EXPECT_EQ(textAt(status, 1, 12, relayLane).trimmed(), QStringLiteral("辰巳ＳＣ1"));

    giNamePrint = 2;
    RecordingTarget kana;
    drawAll(StartContinuous, kana, {1});
    EXPECT_EQ(textAt(kana, 1, 77, y(1)), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    EXPECT_EQ(textAt(kana, 1, 77, 19), QStringLiteral("ヨミガナ"));
    EXPECT_TRUE(textAt(kana, 1, 81, y(1)).isNull());  // no time marks on a lane with its row

    giNamePrint = 3;
    RecordingTarget numbers;
    drawAll(StartContinuous, numbers, {1});
    EXPECT_EQ(textAt(numbers, 1, 71, y(1)), QStringLiteral("  101"));
    EXPECT_EQ(textAt(numbers, 1, 85, y(1)), QStringLiteral("   57.70"));

    giNamePrint = 4;
    RecordingTarget classes;
    drawAll(StartContinuous, classes, {1});
    EXPECT_EQ(textAt(classes, 1, 71, 19), QStringLiteral("学年"));
    EXPECT_EQ(textAt(classes, 1, 83, 19), QStringLiteral("クラス名"));
    EXPECT_EQ(textAt(classes, 1, 71, y(1)), QStringLiteral("高2"));  // 学校 3: the grade, the age at 63
    EXPECT_EQ(textAt(classes, 1, 79, y(1)), QStringLiteral("一般"));
    // A Null class prints no class name; the sheet goes on.
    EXPECT_TRUE(textAt(classes, 1, 79, y(2)).isNull());
    EXPECT_EQ(textAt(classes, 1, 79, y(3)), QStringLiteral("一般"));
    EXPECT_TRUE(textAt(classes, 1, 63, y(3)).isNull());  // a birth date that is no date: no age

    set("学校", 1);
    RecordingTarget ages;
    drawAll(StartContinuous, ages, {1});
    EXPECT_EQ(textAt(ages, 1, 71, 19), QStringLiteral("年齢"));
    EXPECT_EQ(textAt(ages, 1, 71, y(1)), QStringLiteral(" 16"));
    EXPECT_TRUE(textAt(ages, 1, 71, y(3)).isNull());  // no date, no age, and the row goes on
    EXPECT_EQ(textAt(ages, 1, 79, y(3)), QStringLiteral("一般"));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'/').toStdString();
}

TEST_F(ProgrammeSheetsTest, EveryRowPrintsOnTheLineOfItsOwnLane) {
    // A row of lane 0 and an alternate at lane 50 are not shown; lanes 4 and 6 still
    // print their own rows.
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("決勝"), 1);
    for (int n = 1; n <= 4; ++n)
        swimmer(100 + n, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ"), QStringLiteral("辰巳"),
                QStringLiteral("高校"), 1, QStringLiteral("2009/05/01"));
    lane(1, 1, 0, 101);
    lane(1, 1, 4, 102);
    lane(1, 1, 6, 104);
    lane(1, 1, 50, 101);
    for (Sheet sheet : {StartContinuous, ResultsContinuous}) {
        RecordingTarget t;
        drawAll(sheet, t, {1});
        const auto y = [](int n) { return 8 + 11 + 4.5 * n; };
        EXPECT_EQ(textAt(t, 1, 11, y(4)).trimmed(), QStringLiteral("選手2"));
        EXPECT_EQ(textAt(t, 1, 11, y(6)).trimmed(), QStringLiteral("選手4"));
        for (int n : {1, 2, 3, 5, 7, 8}) EXPECT_TRUE(textAt(t, 1, 11, y(n)).isNull()) << n;
        int names = 0;
        for (const auto& text : t.texts()) names += text.text.startsWith(QStringLiteral("選手"));
        EXPECT_EQ(names, 2);
    }
}

TEST_F(ProgrammeSheetsTest, TwelveHeatsAPageNeedEightLanesOrFewer) {
    sampleMeet();
    glPrtPara[0] = 12;
    set("使用水路決勝", 9);
    RecordingTarget t;
    EXPECT_EQ(drawAll(StartContinuous, t, {1}), 0);  // event 1 is of the heats: the meet's lanes count
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("９コース以上では１２組版は出力できません。確認してください。")});
    EXPECT_TRUE(t.texts().empty());
    boxes.clear();
    set("使用水路決勝", 8);
    RecordingTarget twelve;
    EXPECT_EQ(drawAll(StartContinuous, twelve, {1}), 1);
    EXPECT_EQ(textAt(twelve, 1, 5, 3 + 48 + 11), QStringLiteral("２組"));
    EXPECT_EQ(textAt(twelve, 1, 107, 3 + 11), QStringLiteral("３組"));
    // The by-event sheets refuse no layout.
    set("使用水路予選", 10);
    RecordingTarget byEvent;
    EXPECT_EQ(drawAll(StartByEvent, byEvent, {1}), 1);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(ProgrammeSheetsTest, ALaneCountBeyondTheMeetsLargestIsCut) {
    // A round outside the table takes 10 lanes; the blocks are as high as 8 lanes need,
    // so the continuous sheets draw 8.
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選決勝"), 1);
    RecordingTarget t;
    drawAll(StartContinuous, t, {1});
    EXPECT_EQ(textAt(t, 1, 5, 19 + 4.5 * 8), QStringLiteral(" 8."));
    EXPECT_TRUE(textAt(t, 1, 5, 19 + 4.5 * 9).isNull());
    // The by-event sheet draws all 10: its blocks grow with their lanes.
    RecordingTarget byEvent;
    drawAll(StartByEvent, byEvent, {1});
    EXPECT_EQ(textAt(byEvent, 1, 5, 27 + 5 + 9 * 5.0), QStringLiteral("10."));
}

// ---------------------------------------------------------------- results sheets: places

TEST_F(ProgrammeSheetsTest, PlacesFollowTheOnePlaceRuleOfTheResults) {
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1);
    for (int n = 1; n <= 8; ++n)
        swimmer(100 + n, QStringLiteral("選手%1").arg(n), QStringLiteral("ｾﾝｼｭ"), QStringLiteral("辰巳"),
                QStringLiteral("高校"), 1, QStringLiteral("2009/05/01"));
    const auto result = [&](int l, const QVariant& goal, int status = 0, const QVariant& display = 0) {
        lane(1, 1, l, 100 + l,
             {{QStringLiteral("ゴール"), goal}, {QStringLiteral("事由入力ステータス"), status}, {QStringLiteral("事由表示"), display}});
    };
    result(1, QStringLiteral("   59.10"));
    result(2, QStringLiteral("   58.20"));
    result(3, QStringLiteral("   58.2#"));  // a mark in the last place ties 58.20
    result(4, QStringLiteral(" 1:00.00"));
    result(5, QStringLiteral("   57.00"), 2);            // disqualified: no place, none taken
    result(6, QStringLiteral("   56.00"), 4, QVariant());  // open: "OP" and no place taken; Null 事由表示
    result(7, QStringLiteral("99:99.99"));               // no time
    lane(1, 1, 8, 0, {{QStringLiteral("ゴール"), QStringLiteral("   50.00")}});  // an empty lane
    RecordingTarget t;
    drawAll(ResultsContinuous, t, {1});
    const auto y = [](int n) { return 8 + 11 + 4.5 * n; };
    const QString expected[] = {" 3", " 1", " 1", " 4", "", "OP", "", ""};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(textAt(t, 1, 70, y(n)), expected[n - 1].isEmpty() ? QString() : expected[n - 1]) << n;
    EXPECT_EQ(textAt(t, 1, 76, y(3)), QStringLiteral("   58.20"));  // the mark shown as 0
    EXPECT_EQ(textAt(t, 1, 76, y(6)), QStringLiteral("   56.00"));
    EXPECT_TRUE(textAt(t, 1, 76, y(7)).isNull());                   // no time: nothing

    // The by-event sheet: the same places.
    RecordingTarget byEvent;
    drawAll(ResultsByEvent, byEvent, {1});
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(textAt(byEvent, 1, 72, 27 + 5 + (n - 1) * 5.0), expected[n - 1].isEmpty() ? QString() : expected[n - 1])
            << n;
}

TEST_F(ProgrammeSheetsTest, ContinuousResultRowsShowTimesMarksAndStatus) {
    sampleMeet();
    RecordingTarget t;
    EXPECT_EQ(drawAll(ResultsContinuous, t, allEvents()), 2);
    const auto y = [](int n) { return 8 + 11 + 4.5 * n; };
    // Heat 1 of event 1: lane 1 with its record mark, lane 7 withdrawn, lane 8 open and
    // disqualified.
    EXPECT_EQ(textAt(t, 1, 70, y(1)), QStringLiteral(" 1"));
    EXPECT_EQ(textAt(t, 1, 76, y(1)), QStringLiteral("   58.30大会新"));
    EXPECT_EQ(lineTexts(t, 1, y(7), 68, 102), QStringList{QStringLiteral("棄権")});
    EXPECT_EQ(lineTexts(t, 1, y(8), 68, 102), (QStringList{QStringLiteral("OP"), QStringLiteral("失格")}));
    EXPECT_EQ(textAt(t, 1, 5 + 64, 19), QStringLiteral("着順"));
    EXPECT_EQ(textAt(t, 1, 5 + 78, 19), QStringLiteral("時間"));
    // Heat 2: the disqualified lane 6 shows its print mark only.
    const double heat2 = 8 + 63 + 11;
    EXPECT_EQ(lineTexts(t, 1, heat2 + 4.5 * 6, 68, 102), QStringList{QStringLiteral("失格")});
}

TEST_F(ProgrammeSheetsTest, RelayLegsKeepTheirSlots) {
    sampleMeet();
    // Team 501 of relay heat 1: a disqualification of the third leg keeps the split.
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 2, 失格泳者 = 3, 棄権印刷マーク = '失格' "
                                   "WHERE UID = 2 AND 組 = 1 AND 水路 = 1"));
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET 事由入力ステータス = 2, 失格泳者 = 1, 棄権印刷マーク = '失格' "
                                   "WHERE UID = 2 AND 組 = 1 AND 水路 = 2"));
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET 第４泳者 = 9999 WHERE UID = 2 AND 組 = 1 AND 水路 = 4"));
    RecordingTarget t;
    drawAll(ResultsContinuous, t, {2});
    const auto y = [](int n) { return 8 + 11 + 4.5 * n; };
    // Lane 3: leg 2 is missing; legs 1, 3 and 4 keep their slots.
    EXPECT_EQ(textAt(t, 1, 5 + 36, y(3)).trimmed(), QStringLiteral("田中翔"));
    EXPECT_TRUE(textAt(t, 1, 5 + 56, y(3)).isNull());
    EXPECT_EQ(textAt(t, 1, 5 + 77, y(3)).trimmed(), QStringLiteral("渡辺悠真"));
    EXPECT_EQ(textAt(t, 1, 5 + 97, y(3)).trimmed(), QStringLiteral("中村蓮"));
    // Lane 4: a leg number without a swimmer leaves its slot empty.
    EXPECT_TRUE(textAt(t, 1, 5 + 97, y(4)).isNull());
    EXPECT_FALSE(textAt(t, 1, 5 + 77, y(4)).isNull());
    // Lane 1: split and split mark stay, the final time does not; lane 2 only the mark.
    EXPECT_EQ(textAt(t, 1, 5 + 132, y(1)), QStringLiteral("   59.11"));
    EXPECT_TRUE(textAt(t, 1, 5 + 169, y(1)).isNull());
    EXPECT_EQ(textAt(t, 1, 5 + 173, y(1)), QStringLiteral("失格"));
    EXPECT_TRUE(textAt(t, 1, 5 + 132, y(2)).isNull());
    EXPECT_EQ(textAt(t, 1, 5 + 173, y(2)), QStringLiteral("失格"));
    // Lane 5: place, split and final time; the team's school type.
    EXPECT_EQ(textAt(t, 1, 5 + 162, y(5)), QStringLiteral(" 3"));  // after lanes 3 and 4
    EXPECT_EQ(textAt(t, 1, 5 + 169, y(5)), QStringLiteral(" 3:52.85"));
    EXPECT_EQ(textAt(t, 1, 5 + 120, y(5)), QStringLiteral("高校"));
    // With 学校 3 the sum of the legs' ages, only when all four legs are there.
    set("学校", 3);
    RecordingTarget ages;
    drawAll(ResultsContinuous, ages, {2});
    EXPECT_EQ(textAt(ages, 1, 5 + 120, y(5)), QStringLiteral(" 64"));
    EXPECT_TRUE(textAt(ages, 1, 5 + 120, y(3)).isNull());
}

// ---------------------------------------------------------------- by-event sheets

TEST_F(ProgrammeSheetsTest, ByEventPagesAndTheirTitleBands) {
    sampleMeet();
    RecordingTarget t;
    EXPECT_EQ(drawAll(StartByEvent, t), 5);
    EXPECT_EQ(t.pagesDrawn(), 5);
    // Page 1: the title band with its rules, the records with their details.
    EXPECT_TRUE(hline(t, 1, 10, 204, 3));
    EXPECT_TRUE(hline(t, 1, 10, 204, 14));
    EXPECT_EQ(textAt(t, 1, 12, 5), QStringLiteral("№ 1"));
    EXPECT_EQ(textAt(t, 1, 32, 5), QStringLiteral("男子"));
    EXPECT_EQ(textAt(t, 1, 92, 5), QStringLiteral("予選"));
    EXPECT_EQ(textAt(t, 1, 15, 17), QStringLiteral("世界  記録   46.91"));
    EXPECT_EQ(textAt(t, 1, 50, 17), QStringLiteral("シエロ"));
    EXPECT_EQ(textAt(t, 1, 97, 17), QStringLiteral("日本"));
    EXPECT_EQ(textAt(t, 1, 125, 17), QStringLiteral("東京辰巳"));
    EXPECT_EQ(textAt(t, 1, 185, 17), QStringLiteral("2009/07/30"));
    EXPECT_EQ(textAt(t, 1, 15, 21), QStringLiteral("日本  記録   47.50"));
    EXPECT_EQ(textItem(t, 1, 12, 5)->fontSize, 9);
    // Three heats of the heats: 1 and 2 left, 3 right, both from the column top.
    EXPECT_EQ(textAt(t, 1, 5, 27), QStringLiteral("１組"));
    EXPECT_EQ(textAt(t, 1, 5, 27 + 53), QStringLiteral("２組"));  // a block of 8 + 5 + 8 x 5 mm lower
    EXPECT_EQ(textAt(t, 1, 107, 27), QStringLiteral("３組"));
    EXPECT_EQ(textAt(t, 1, 5 + 67, 27), QStringLiteral("着順"));
    EXPECT_EQ(textItem(t, 1, 5, 27)->fontSize, 10);
    // Page 2: the relay's two heats stacked at x 5, its captions across the page.
    EXPECT_EQ(textAt(t, 2, 12, 5), QStringLiteral("№ 2"));
    EXPECT_EQ(textAt(t, 2, 5, 27), QStringLiteral("１組"));
    EXPECT_EQ(textAt(t, 2, 5, 27 + 53), QStringLiteral("２組"));
    EXPECT_EQ(textAt(t, 2, 5 + 135, 27), QStringLiteral("第一泳者"));
    // Page 3: the final, full width with the wide captions and no heat caption.
    EXPECT_EQ(textAt(t, 3, 5 + 128, 27), QStringLiteral("着　順"));
    EXPECT_EQ(textAt(t, 3, 5 + 150, 27), QStringLiteral("時　間"));
    EXPECT_TRUE(textAt(t, 3, 5, 27).isNull());
    EXPECT_EQ(textAt(t, 3, 5 + 8, 32).trimmed(), QStringLiteral("佐藤次郎"));
}

TEST_F(ProgrammeSheetsTest, ASwimOffWithoutAPrintNumberIsTitledWithoutANumber) {
    // As the finals seeding makes it: print number 0, one heat. The meet prints its
    // print numbers; the start lists show no number for it, and neither do the sheets.
    sampleMeet();
    event(6, 6, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("スイムオフ"), 1);
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 印刷用番号 = 0 WHERE UID = 6"));
    lane(6, 1, 4, 101, {{QStringLiteral("ゴール"), timeOf(5801)}});
    lane(6, 1, 5, 102, {{QStringLiteral("ゴール"), timeOf(5802)}});
    struct Case {
        Sheet sheet;
        double x, y;  // where the title's number stands
        double sexX, roundX;
    };
    for (const Case& c : {Case{StartByEvent, 12, 5, 32, 92}, Case{ResultsByEvent, 12, 5, 32, 92},
                          Case{StartContinuous, 9, 10, 23, 76}, Case{ResultsContinuous, 9, 10, 23, 76}}) {
        SCOPED_TRACE(int(c.sheet));
        RecordingTarget t;
        EXPECT_EQ(drawAll(c.sheet, t, {6}), 1);
        EXPECT_EQ(textAt(t, 1, c.sexX, c.y), QStringLiteral("男子"));
        EXPECT_EQ(textAt(t, 1, c.roundX, c.y), QStringLiteral("スイムオフ"));
        EXPECT_TRUE(textAt(t, 1, c.x, c.y).isNull()) << textAt(t, 1, c.x, c.y).toStdString();
        for (const auto& text : t.texts()) EXPECT_FALSE(text.text.contains(u'№')) << text.text.toStdString();
    }
    // An event with its print number keeps it; without printed numbers the swim-off
    // shows its event number.
    RecordingTarget numbered;
    drawAll(StartByEvent, numbered, {1});
    EXPECT_EQ(textAt(numbered, 1, 12, 5), QStringLiteral("№ 1"));
    set("印刷用競技番号", 2);
    RecordingTarget byEventNumber;
    drawAll(StartByEvent, byEventNumber, {6});
    EXPECT_EQ(textAt(byEventNumber, 1, 12, 5), QStringLiteral("№ 6"));
}

TEST_F(ProgrammeSheetsTest, ByEventStartRowsOfEveryKind) {
    sampleMeet();
    giTeamPrint = 1;  // with bodies
    RecordingTarget t;
    drawAll(StartByEvent, t);
    const auto y = [](int n) { return 27 + 5 + (n - 1) * 5.0; };
    // A narrow row with bodies, 9 points.
    EXPECT_EQ(textItem(t, 1, 5, y(1))->fontSize, 9);
    EXPECT_EQ(textAt(t, 1, 5 + 25.5, y(1)), QStringLiteral("("));
    EXPECT_EQ(textAt(t, 1, 5 + 27, y(1)), QStringLiteral("東京"));
    EXPECT_EQ(textAt(t, 1, 5 + 37, y(1)), QStringLiteral("･"));
    EXPECT_EQ(textAt(t, 1, 5 + 38.6, y(1)).trimmed(), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(textAt(t, 1, 5 + 58.5, y(1)), QStringLiteral(")"));
    EXPECT_EQ(textAt(t, 1, 5 + 60, y(1)), QStringLiteral("高2"));
    // "高専3" is printed smaller to fit before the option fields; the reason stands without a point.
    EXPECT_EQ(lineTexts(t, 1, y(8), 64, 102), (QStringList{QStringLiteral("高専3"), QStringLiteral("OP"), QStringLiteral("失格")}));
    EXPECT_LT(textItem(t, 1, 5 + 60, y(8))->fontSize, 9);
    // The relay rows with the team's body, looked up through its number by the meet's body setting.
    EXPECT_EQ(textAt(t, 2, 5 + 28, y(1)), QStringLiteral("･"));
    EXPECT_EQ(textAt(t, 2, 5 + 30, y(1)), QStringLiteral("東京"));
    EXPECT_EQ(lineTexts(t, 2, y(1), 130, 204),
              (QStringList{QStringLiteral(":"), QStringLiteral("."), QStringLiteral(":"), QStringLiteral(".")}));
    // The empty lanes 7 and 8 of relay heat 2 (status 0): the marks, no name.
    const double heat2 = 27 + 53;
    EXPECT_EQ(lineTexts(t, 2, heat2 + 5 + 6 * 5.0, 0, 204).size(), 10);  // lane, frame, four marks
    set("団体名", 2);
    RecordingTarget regions;
    drawAll(StartByEvent, regions);
    EXPECT_EQ(textAt(regions, 1, 5 + 27, y(1)), QStringLiteral("関東"));
    EXPECT_EQ(textAt(regions, 2, 5 + 30, y(1)), QStringLiteral("関東"));  // the team's 加盟団体番号 as a region
}

TEST_F(ProgrammeSheetsTest, LanesWithoutARowShowTheMarksOfTheirRowKind) {
    // Rows of lanes 2 to 7 only, with 8 lanes: a narrow row shows the marks after the
    // last row, a wide row before the first, a relay row on both.
    event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 1);
    event(2, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("決勝"), 1);
    event(3, 3, QStringLiteral("リレー"), QStringLiteral(" 400m"), QStringLiteral("決勝"), 1);
    for (int uid = 1; uid <= 3; ++uid)
        for (int l = 2; l <= 7; ++l) lane(uid, 1, l, 0);
    RecordingTarget t;
    EXPECT_EQ(drawAll(StartByEvent, t, {1, 2, 3}), 3);
    const auto y = [](int n) { return 27 + 5 + (n - 1) * 5.0; };
    EXPECT_TRUE(textAt(t, 1, 5 + 76, y(1)).isNull());
    EXPECT_EQ(textAt(t, 1, 5 + 76, y(8)), QStringLiteral(":"));
    EXPECT_EQ(textAt(t, 2, 5 + 145, y(1)), QStringLiteral(":"));
    EXPECT_TRUE(textAt(t, 2, 5 + 145, y(8)).isNull());
    EXPECT_EQ(textAt(t, 3, 5 + 141, y(1)), QStringLiteral(":"));
    EXPECT_EQ(textAt(t, 3, 5 + 141, y(8)), QStringLiteral(":"));
    // Lanes with an empty row (swimmer 0): narrow rows show the marks, wide rows the blank name.
    EXPECT_EQ(textAt(t, 1, 5 + 76, y(3)), QStringLiteral(":"));
    EXPECT_EQ(textAt(t, 2, 5 + 145, y(3)), QStringLiteral(":"));
}

TEST_F(ProgrammeSheetsTest, ByEventResultRowsOfEveryKind) {
    sampleMeet();
    RecordingTarget t;
    EXPECT_EQ(drawAll(ResultsByEvent, t), 5);
    const auto y = [](int n) { return 27 + 5 + (n - 1) * 5.0; };
    // Narrow rows: place, time with its mark.
    EXPECT_EQ(textAt(t, 1, 5 + 67, y(1)), QStringLiteral(" 1"));
    EXPECT_EQ(textAt(t, 1, 5 + 72, y(1)), QStringLiteral("   58.30大会新"));
    EXPECT_EQ(lineTexts(t, 1, y(8), 62, 102), (QStringList{QStringLiteral("高専3"), QStringLiteral("OP"), QStringLiteral("失格")}));
    // Relay rows: legs at 42 + 20 (k - 1), a missing leg 2 leaves 62 empty.
    EXPECT_EQ(textAt(t, 2, 5 + 42, y(3)), QStringLiteral("田中翔"));
    EXPECT_TRUE(textAt(t, 2, 5 + 62, y(3)).isNull());
    EXPECT_EQ(textAt(t, 2, 5 + 82, y(3)), QStringLiteral("渡辺悠真"));
    EXPECT_EQ(textAt(t, 2, 5 + 161, y(1)), QStringLiteral(" 1"));
    EXPECT_EQ(textAt(t, 2, 5 + 132, y(1)), QStringLiteral("   59.11"));
    EXPECT_EQ(textAt(t, 2, 5 + 169, y(1)), QStringLiteral(" 3:50.57"));
    EXPECT_EQ(textAt(t, 2, 5 + 124, y(1)), QStringLiteral("高校"));
    // Wide rows: place 131, time 147.
    EXPECT_EQ(textAt(t, 3, 5 + 131, y(1)), QStringLiteral(" 1"));
    EXPECT_EQ(textAt(t, 3, 5 + 147, y(1)), QStringLiteral("   57.19"));
    EXPECT_EQ(textAt(t, 3, 5 + 8, y(1)), QStringLiteral("佐藤次郎      "));
}

TEST_F(ProgrammeSheetsTest, ThePreviewShowsThePageTheWholeSheetHasThere) {
    sampleMeet();
    for (Sheet sheet : {StartByEvent, StartContinuous, ResultsByEvent, ResultsContinuous}) {
        RecordingTarget whole;
        const qint32 pages = drawAll(sheet, whole);
        ASSERT_GE(pages, 2);
        for (int p = 1; p <= pages; ++p) {
            RecordingTarget preview(false);
            EXPECT_EQ(draw(sheet, preview, p, p), pages);
            QStringList shown;
            for (const auto& text : preview.texts()) shown << QStringLiteral("%1,%2:%3").arg(text.x).arg(text.y).arg(text.text);
            QStringList printed;
            for (const auto& text : whole.texts())
                if (text.page == p) printed << QStringLiteral("%1,%2:%3").arg(text.x).arg(text.y).arg(text.text);
            EXPECT_EQ(shown, printed) << sheet << " page " << p;
        }
    }
}

TEST_F(ProgrammeSheetsTest, ThePageContract) {
    sampleMeet();
    for (Sheet sheet : {StartByEvent, StartContinuous, ResultsByEvent, ResultsContinuous}) {
        // Counting draws nothing; the printer's last page 0 becomes the page count.
        CountingTarget counter;
        giCountOnly = -1;
        qint32 first = 1;
        qint32 last = 0;
        qint32 pages = 0;
        std::vector<qint32> uids = allEvents();
        switch (sheet) {
        case StartByEvent: pages = funRpt030101(counter, first, last, &uids); break;
        case StartContinuous: pages = funRpt030102(counter, first, last, 0, &uids); break;
        case ResultsByEvent: pages = funRpt030601(counter, first, last, &uids); break;
        case ResultsContinuous: pages = funRpt030602(counter, first, last, 0, &uids); break;
        }
        giCountOnly = 0;
        EXPECT_GT(pages, 0);
        EXPECT_EQ(last, pages);
        EXPECT_EQ(counter.pagesDrawn(), 0);
        // Printed: exactly that many pages, no blank page at the end; a window of pages.
        RecordingTarget t;
        EXPECT_EQ(drawAll(sheet, t), pages);
        EXPECT_EQ(t.pagesDrawn(), pages) << sheet;
        RecordingTarget window;
        EXPECT_EQ(draw(sheet, window, 2, 3), pages);
        window.endDoc();
        EXPECT_EQ(window.pagesDrawn(), std::min(pages, 3) - 1);
    }
}

TEST_F(ProgrammeSheetsTest, NothingToPrintGivesTheNoDataWarning) {
    sampleMeet();
    const QString names[] = {"funRpt030101", "funRpt030102", "funRpt030601", "funRpt030602"};
    for (Sheet sheet : {StartByEvent, StartContinuous, ResultsByEvent, ResultsContinuous}) {
        boxes.clear();
        RecordingTarget none;
        EXPECT_EQ(drawAll(sheet, none, {}), 0);
        EXPECT_EQ(boxes.prompts(), QStringList{names[sheet] + QStringLiteral("該当ﾃﾞｰﾀがありません。 ")});
        boxes.clear();
        gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 組 = 0 WHERE UID = 5"));
        RecordingTarget noHeats;
        EXPECT_EQ(drawAll(sheet, noHeats, {5}), 0);
        EXPECT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(noHeats.texts().empty());
    }
}

TEST_F(ProgrammeSheetsTest, ADatabaseErrorEndsTheSheetWithItsErrorBox) {
    sampleMeet();
    gdbMain.Execute(QStringLiteral("DROP TABLE 記録マスター"));
    const QString names[] = {"funRpt030101", "funRpt030102", "funRpt030601", "funRpt030602"};
    for (Sheet sheet : {StartByEvent, StartContinuous, ResultsByEvent, ResultsContinuous}) {
        boxes.clear();
        RecordingTarget t;
        EXPECT_LT(drawAll(sheet, t), 0);
        ASSERT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[") + names[sheet] + QStringLiteral(":")))
            << boxes.prompts()[0].toStdString();
    }
}

TEST_F(ProgrammeSheetsTest, TheOuterFrame) {
    sampleMeet();
    glPrtPara[3] = 1;
    for (Sheet sheet : {StartByEvent, StartContinuous}) {
        RecordingTarget t;
        const qint32 pages = drawAll(sheet, t);
        for (int p = 1; p <= pages; ++p) {
            EXPECT_TRUE(hline(t, p, 4, 208, 2)) << p;
            EXPECT_TRUE(hline(t, p, 4, 208, 294)) << p;
            const auto* left = lineFrom(t, p, 4, 2);
            EXPECT_TRUE(left);
        }
    }
    glPrtPara[3] = 2;
    RecordingTarget none;
    drawAll(StartContinuous, none);
    EXPECT_FALSE(hline(none, 1, 4, 208, 2));
}

TEST_F(ProgrammeSheetsTest, TheSheetsAreRegisteredWithTheirTitles) {
    registerProgrammeSheets();
    EXPECT_EQ(reportTitle(kProgrammeStartByEventId), QStringLiteral("プログラム形式スタートリスト（1競技毎）"));
    EXPECT_EQ(reportTitle(kProgrammeStartContinuousId), QStringLiteral("プログラム形式スタートリスト（連続）"));
    EXPECT_EQ(reportTitle(kProgrammeResultsByEventId), QStringLiteral("プログラム形式競技結果（1競技毎）"));
    EXPECT_EQ(reportTitle(kProgrammeResultsContinuousId), QStringLiteral("プログラム形式競技結果（連続）"));
    for (const QString& id : {kProgrammeStartByEventId, kProgrammeStartContinuousId, kProgrammeResultsByEventId,
                              kProgrammeResultsContinuousId})
        unregisterReport(id);
}

// ---------------------------------------------------------------- nothing overprinted

TEST_F(ProgrammeSheetsTest, NothingIsPrintedOverAnythingElseWithTextsOfFullWidth) {
    sampleMeet(true);
    set("クラス分け", true);
    gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (0, '小学生以下の選手全員対象', 'ｸﾗｽ')"));
    gdbMain.Execute(QStringLiteral("UPDATE 記録マスター SET 選手番号 = 99999 WHERE UID = 1 AND 組 = 3 AND 水路 = 5"));
    gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, カナ, 主所属, 所属名称１, 学校, 学年) "
                                   "VALUES (99999, '寿限無寿限無五劫の擦', 'ｼﾞｭｹﾞﾑ', 1, '東京', '高専', 5)"));
    for (int school : {1, 2, 3})
        for (int k : {8, 10, 12})
            for (qint16 records : {qint16(0), qint16(-1)})
                for (int names = 1; names <= 4; ++names)
                    for (int bodies : {1, 2}) {
                        set("学校", school);
                        glPrtPara = {k, 1, 2, 1, 0};
                        giNamePrint = static_cast<qint16>(names);
                        giTeamPrint = static_cast<qint16>(bodies);
                        for (Sheet sheet : {StartByEvent, StartContinuous, ResultsByEvent, ResultsContinuous}) {
                            if ((sheet == StartContinuous || sheet == ResultsContinuous) && bodies == 2) continue;
                            if ((sheet == StartByEvent || sheet == ResultsByEvent) && records == -1) continue;
                            if ((sheet == ResultsByEvent || sheet == ResultsContinuous) && names > 2) continue;
                            RecordingTarget t;
                            const qint32 pages = drawAll(sheet, t, allEvents(), records);
                            ASSERT_GT(pages, 0);
                            for (int p = 1; p <= pages; ++p) {
                                const QStringList faults = pageink::overprints(t, p);
                                EXPECT_TRUE(faults.isEmpty())
                                    << "sheet " << sheet << " school " << school << " heats " << k << " records "
                                    << records << " names " << names << " bodies " << bodies << " page " << p << ": "
                                    << faults.mid(0, 3).join(u'\n').toStdString();
                            }
                        }
                    }
}

TEST(PageInkTest, FindsTextOverTextAndOverLinesAndOffThePage) {
    RecordingTarget t;
    t.setFontName(QStringLiteral("ＭＳ 明朝"));
    t.setFontSize(10);
    t.textAt(10, 10, QStringLiteral("山田太郎"));
    t.textAt(25, 10, QStringLiteral("辰巳"));             // clear of the name
    t.textAt(40, 10, QStringLiteral("山田太郎"));
    t.textAt(45, 10, QStringLiteral("辰巳"));             // over the second name
    t.line(60, 11.5, 20, 0);                              // through the middle of a text
    t.textAt(62, 10, QStringLiteral("時間"));
    t.line(90, 13.5, 20, 0);                              // an underline 3.5 mm below
    t.textAt(92, 10, QStringLiteral("時間"));
    t.textAt(203, 50, QStringLiteral("記録"));            // past the frame
    t.endDoc();
    const QStringList faults = pageink::overprints(t, 1);
    EXPECT_EQ(faults.size(), 3) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults.filter(QStringLiteral("(40.")).size() == 1);
    EXPECT_TRUE(faults.filter(QStringLiteral("over the line at (60")).size() == 1);
    EXPECT_TRUE(faults.filter(QStringLiteral("off the page")).size() == 1);
}
