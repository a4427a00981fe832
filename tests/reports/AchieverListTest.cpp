// The standard-record achievers list on the recording target and its text file byte by
// byte, from rows staged in ＳＣＭＳＹＳ出 of the work database as the achievers screen
// stages them: groups with their standards (1 to 5, with and without classes), the best
// time of each swimmer or team, special-slot rows, separators, 45 units a page with the
// group header again on the next page, nothing below the footer, and the warnings.
#include <gtest/gtest.h>

#include "RecordListMeet.h"
#include "common/WorkDatabase.h"
#include "exchange/achievers/AchieverStaging.h"
#include "platform/db/MeetConnection.h"
#include "reports/AchieverListFile.h"
#include "reports/Rpt040100.h"

namespace {

const QDate kToday(2026, 12, 10);
const QString kFree = QStringLiteral("自由形");

class AchieverListTest : public RecordListTest {
protected:
    void SetUp() override {
        RecordListTest::SetUp();
        openWorkDatabase();
        recreateWorkTable(kStagingTable);
        giStdGroup = 100;
        giStdLimit = 0;
        gsStdName = QStringLiteral("県標準    ");
        gsStdPrecision = QStringLiteral("判定対象   1/100秒まで");
        giStdTop = 3;
    }
    void TearDown() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
        RecordListTest::TearDown();
    }
    qint32 draw(RecordingTarget& t, qint32 first = 1, qint32 last = 0) { return funRpt040100(t, first, last); }

    // A staged row: key, "sex distance stroke class" and the time.
    static StagedRow staged(const QString& key, const QString& kind, const QString& time, bool special = false) {
        return {key, {kind.mid(0, 1), kind.mid(1, 1), kind.mid(2, 1), kind.mid(3, 2)}, time, special};
    }
    // A standard row of standard n (with classes: of the class).
    void standard(int n, int sex, const QString& stroke, const QString& distance, const QVariant& time, int classNo = 0) {
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 100 * n + classNo},
                                               {"記録名称番号", n},
                                               {"性別", sex},
                                               {"種目", stroke},
                                               {"距離", distance},
                                               {"記録", time}});
    }
    // Men's 100 m freestyle (standard set) with two swimmers, one of them also a
    // special-slot row; a men's 400 m relay without standard; women's 50 m backstroke.
    void stagedRun() {
        swimmer(101, QStringLiteral("山田太郎"));
        swimmer(102, QStringLiteral("鈴木次郎"));
        swimmer(201, QStringLiteral("高橋花子"), 2);
        team(501, QStringLiteral("辰巳Ａ"), {101, 102, 101, 102});
        standard(1, 1, kFree, QStringLiteral(" 100m"), QStringLiteral(" 1:02.00"));
        standard(2, 1, kFree, QStringLiteral(" 100m"), QStringLiteral(" 1:05.00"));
        standard(1, 2, QStringLiteral("背泳ぎ"), QStringLiteral("  50m"), QStringLiteral("99:99.99"));  // not set
        writeStagedRows({staged(swimmerKey(101), "131 1", " 1:01.00"), staged(swimmerKey(102), "131 1", " 1:02.00"),
                         staged(swimmerKey(102), "131 1", " 1:00.50"), staged(swimmerKey(101), "131 1", " 1:05.00", true),
                         staged(teamKey(501), "156 1", " 3:50.00"), staged(swimmerKey(201), "222 1", "   33.0#")});
    }
};

}  // namespace

TEST_F(AchieverListTest, StagedRowsAreListedByGroupUnderTheirStandard) {
    stagedRun();
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 1);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 1);
    EXPECT_TRUE(boxes.shown().empty());

    // The first group: its header under the page header, bold, with the standard of standard 1.
    EXPECT_TRUE(lineAt(t, 1, 40));
    EXPECT_EQ(at(t, 1, 27, 41), QStringLiteral("男子"));
    EXPECT_TRUE(textItem(t, 1, 27, 41)->bold);
    EXPECT_EQ(at(t, 1, 45, 41), QStringLiteral("自由形　　　　"));
    EXPECT_EQ(at(t, 1, 85, 41), QStringLiteral(" 100m"));
    EXPECT_TRUE(at(t, 1, 132, 41).isNull());  // no classes
    EXPECT_EQ(at(t, 1, 167, 41), QStringLiteral(" 1:02.00"));
    EXPECT_TRUE(lineAt(t, 1, 45));
    // Its lines 5 mm apart, by best time: each swimmer's best, the special-slot row apart.
    EXPECT_EQ(columnFrom(t, 1, 15, 46).mid(0, 3), (QStringList{" 102", " 101", " 101"}));
    EXPECT_EQ(at(t, 1, 27, 46), QStringLiteral("鈴木次郎"));
    EXPECT_FALSE(textItem(t, 1, 27, 46)->bold);
    EXPECT_EQ(at(t, 1, 70, 46), QStringLiteral("辰巳ＳＣ"));
    EXPECT_EQ(at(t, 1, 125, 46), QStringLiteral("高2"));
    EXPECT_EQ(at(t, 1, 168, 46), QStringLiteral(" 1:00.50"));
    EXPECT_EQ(at(t, 1, 168, 51), QStringLiteral(" 1:01.00"));
    EXPECT_EQ(at(t, 1, 168, 56), QStringLiteral(" 1:05.00"));
    EXPECT_EQ(at(t, 1, 192, 56), QStringLiteral("特"));
    EXPECT_TRUE(at(t, 1, 192, 51).isNull());
    // The relay group, without a standard: the team with its school and time.
    EXPECT_EQ(at(t, 1, 45, 67), QStringLiteral("リレー　　　　"));
    EXPECT_EQ(at(t, 1, 85, 67), QStringLiteral(" 400m"));
    EXPECT_TRUE(at(t, 1, 167, 67).isNull());
    EXPECT_EQ(at(t, 1, 15, 72), QStringLiteral(" 501"));
    EXPECT_EQ(at(t, 1, 27, 72), QStringLiteral("辰巳Ａ"));
    EXPECT_EQ(at(t, 1, 125, 72), QStringLiteral("高校"));
    EXPECT_EQ(at(t, 1, 168, 72), QStringLiteral(" 3:50.00"));
    // The women's group: a standard that is not set shows no time; "#" shows as 0.
    EXPECT_EQ(at(t, 1, 27, 83), QStringLiteral("女子"));
    EXPECT_TRUE(at(t, 1, 167, 83).isNull());
    EXPECT_EQ(at(t, 1, 168, 88), QStringLiteral("   33.00"));
}

TEST_F(AchieverListTest, TheHeaderNamesTheRunAndTheFooterClosesThePage) {
    stagedRun();
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 1);
    EXPECT_EQ(at(t, 1, 11, 5).trimmed(), QStringLiteral("第１回春季水泳大会"));
    EXPECT_EQ(at(t, 1, 180, 5), QStringLiteral("Page    1"));
    EXPECT_EQ(at(t, 1, 65, 17), QStringLiteral("標準記録突破者一覧"));
    EXPECT_EQ(textItem(t, 1, 65, 17)->fontSize, 20);
    EXPECT_EQ(at(t, 1, 155, 21), QStringLiteral("県標準    "));
    EXPECT_EQ(at(t, 1, 155, 25), QStringLiteral("判定対象   1/100秒まで"));
    EXPECT_EQ(at(t, 1, 155, 29), QStringLiteral("上位3名"));
    const std::pair<double, QString> captions[] = {{10, "登録No"}, {28, "氏名（チーム名）"}, {70, "所属名"},
                                                   {125, "学校"},  {173, "記録"},             {190, "対象"}};
    for (const auto& [x, caption] : captions) {
        EXPECT_EQ(at(t, 1, x, 35), caption);
        EXPECT_EQ(textItem(t, 1, x, 35)->fontSize, 11);
    }
    EXPECT_TRUE(lineAt(t, 1, 39));
    EXPECT_TRUE(lineAt(t, 1, 282));

    giStdLimit = 1;
    giStdTop = 0;
    meet.setting(QStringLiteral("大会名印刷"), 2);
    RecordingTarget others(true);
    ASSERT_EQ(draw(others), 1);
    EXPECT_EQ(at(others, 1, 65, 17), QStringLiteral("標準記録未突破者一覧"));
    EXPECT_TRUE(at(others, 1, 155, 29).isNull());
    EXPECT_TRUE(at(others, 1, 11, 5).isNull());
    giStdLimit = 2;
    RecordingTarget neither(true);
    ASSERT_EQ(draw(neither), 1);
    EXPECT_TRUE(at(neither, 1, 65, 17).isNull());
}

TEST_F(AchieverListTest, TheStandardOfAGroupIsTheChosenOnesAndWithClassesItsClasss) {
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 12, .name = QStringLiteral("マスターズ")});
    swimmer(101, QStringLiteral("山田太郎"));
    for (int n = 1; n <= 5; ++n) standard(n, 1, kFree, QStringLiteral(" 100m"), QStringLiteral(" 1:0%1.00").arg(n), 12);
    standard(3, 1, kFree, QStringLiteral(" 100m"), QStringLiteral(" 0:59.00"));  // of the meet without classes
    writeStagedRows({staged(swimmerKey(101), "13112", " 1:01.00")});
    for (int n = 1; n <= 5; ++n) {
        giStdGroup = qint16(100 * n);
        RecordingTarget t(true);
        ASSERT_EQ(draw(t), 1);
        EXPECT_EQ(at(t, 1, 167, 41), QStringLiteral(" 1:0%1.00").arg(n)) << n;
        EXPECT_EQ(at(t, 1, 132, 41), QStringLiteral("マスターズ"));
    }
}

TEST_F(AchieverListTest, EmptyBestTimesAreSeparatedAndTimesOfTheOtherKindAreNotShown) {
    swimmer(101, QStringLiteral("山田太郎"));
    swimmer(102, QStringLiteral("鈴木次郎"));
    swimmer(103, QStringLiteral("佐藤三郎"));
    team(501, QStringLiteral("辰巳Ａ"), {101, 102, 103, 101});
    writeStagedRows({staged(swimmerKey(101), "131 1", QString()), staged(swimmerKey(102), "131 1", QString()),
                     staged(teamKey(501), "131 1", " 3:50.00"), staged(swimmerKey(103), "156 1", " 1:00.00"),
                     staged(swimmerKey(104), "156 1", " 1:01.00")});
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 1);
    // The first empty line opens the group; the second has a separator rule and 11 mm.
    EXPECT_EQ(at(t, 1, 15, 46), QStringLiteral(" 102"));
    EXPECT_TRUE(lineAt(t, 1, 56));
    EXPECT_EQ(at(t, 1, 15, 62), QStringLiteral(" 101"));
    EXPECT_TRUE(at(t, 1, 168, 62).isNull());
    // A team in an individual group, a swimmer in a relay group: no time.
    EXPECT_EQ(at(t, 1, 15, 67), QStringLiteral(" 501"));
    EXPECT_TRUE(at(t, 1, 168, 67).isNull());
    EXPECT_EQ(at(t, 1, 15, 83), QStringLiteral(" 103"));
    EXPECT_TRUE(at(t, 1, 168, 83).isNull());
    // A swimmer not in the meet: an empty line that takes its 5 mm.
    EXPECT_EQ(ysFrom(t, 1, 15, 46), (std::vector<double>{46, 62, 67, 83}));
}

TEST_F(AchieverListTest, AGroupGoesOnUnderItsHeaderOnTheNextPage) {
    std::vector<StagedRow> rows;
    for (int n = 1; n <= 50; ++n) {
        swimmer(1000 + n, QStringLiteral("選手%1").arg(n));
        rows.push_back(staged(swimmerKey(1000 + n), "131 1", QStringLiteral(" 1:00.%1").arg(n, 2, 10, QLatin1Char('0'))));
    }
    standard(1, 1, kFree, QStringLiteral(" 100m"), QStringLiteral(" 1:02.00"));
    writeStagedRows(rows);
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 2);
    t.endDoc();
    EXPECT_EQ(t.pagesDrawn(), 2);
    EXPECT_EQ(columnFrom(t, 1, 27, 46).size(), 43);
    EXPECT_EQ(at(t, 2, 27, 41), QStringLiteral("男子"));
    EXPECT_EQ(at(t, 2, 167, 41), QStringLiteral(" 1:02.00"));
    EXPECT_EQ(columnFrom(t, 2, 27, 46).size(), 7);
    EXPECT_EQ(at(t, 2, 27, 46), QStringLiteral("選手44"));
    EXPECT_EQ(at(t, 2, 180, 5), QStringLiteral("Page    2"));

    // Page 2 alone; counting only.
    RecordingTarget preview(false);
    ASSERT_EQ(draw(preview, 2, 2), 2);
    EXPECT_EQ(preview.textsOfPage(1), t.textsOfPage(2));
    giCountOnly = -1;
    RecordingTarget counter(true);
    EXPECT_EQ(draw(counter), 2);
    giCountOnly = 0;
    EXPECT_TRUE(counter.texts().empty());
}

TEST_F(AchieverListTest, NothingRunsBelowTheFooter) {
    // Thirteen groups of one line, one of them with two lines more (41 units, y 253), then
    // a group of two empty lines: the second one's separator and line would end at 285.
    std::vector<StagedRow> rows;
    for (int g = 1; g <= 13; ++g) {
        swimmer(100 + g, QStringLiteral("選手%1").arg(g));
        rows.push_back(staged(swimmerKey(100 + g), QStringLiteral("131") + classText(g), " 1:00.00"));
    }
    rows.push_back(staged(swimmerKey(201), "131 1", " 1:01.00"));
    rows.push_back(staged(swimmerKey(202), "131 1", " 1:02.00"));
    swimmer(301, QStringLiteral("記録なし一"));
    swimmer(302, QStringLiteral("記録なし二"));
    rows.push_back(staged(swimmerKey(301), "13114", QString()));
    rows.push_back(staged(swimmerKey(302), "13114", QString()));
    writeStagedRows(rows);
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 2);
    EXPECT_EQ(at(t, 1, 27, 264), QStringLiteral("記録なし二"));
    EXPECT_EQ(columnFrom(t, 2, 27, 46), QStringList{QStringLiteral("記録なし一")});
    EXPECT_TRUE(lineAt(t, 2, 40));  // the group's header again
    for (const auto& text : t.texts())
        if (text.y < kFooterTop) EXPECT_LE(text.y + 4, 282) << text.text.toStdString();
}

TEST_F(AchieverListTest, AnEmptyStagingWarns) {
    RecordingTarget t(true);
    EXPECT_EQ(draw(t), 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("funRpt040100該当ﾃﾞｰﾀがありません。 ")});
}

// ---------------------------------------------------------------- the text file

namespace {

class AchieverFileTest : public AchieverListTest {
protected:
    QString file() const { return out.filePath(QStringLiteral("SRB261210.txt")); }
    QString meetLine() const { return padded(QStringLiteral("第１回春季水泳大会")) + u',' + padded({}) + u',' + padded({}) + u','; }
    static inline const QString kCaptions = QStringLiteral("登録No,氏名(チーム名),所属名,学校,記録,対象");
};

}  // namespace

TEST_F(AchieverFileTest, TheFileHoldsTheGroupsAndLinesOfTheList) {
    stagedRun();
    ASSERT_TRUE(RptCsvStdRecord(out.path(), kToday));
    EXPECT_TRUE(boxes.shown().empty());
    const QString noClass(20, u' ');
    EXPECT_EQ(readAll(file()),
              fileBytes({meetLine(), QStringLiteral("標準記録突破者"), QStringLiteral("県標準    "), QString(),
                         QStringLiteral("男子,自由形　　　　, 100m,") + noClass + QStringLiteral(", 1:02.00"), kCaptions,
                         QStringLiteral(" 102,鈴木次郎,辰巳ＳＣ,高2, 1:00.50 ,"), QStringLiteral(" 101,山田太郎,辰巳ＳＣ,高2, 1:01.00 ,"),
                         QStringLiteral(" 101,山田太郎,辰巳ＳＣ,高2, 1:05.00 ,特"), QString(),
                         QStringLiteral("男子,リレー　　　　, 400m,") + noClass, kCaptions,
                         QStringLiteral(" 501,辰巳Ａ,高校, 3:50.00 ,"), QString(),
                         QStringLiteral("女子,背泳ぎ　　　　,  50m,") + noClass, kCaptions,
                         QStringLiteral(" 201,高橋花子,辰巳ＳＣ,高2,   33.00 ,")}));
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("SRB261210.txt")});
}

TEST_F(AchieverFileTest, FieldsASwimmerHasNoneOfAreLeftOutWithTheirCommas) {
    meet.setting(QStringLiteral("学校"), 2);
    swimmer(101, QStringLiteral("所属なし"), 1, {{"主所属", 0}, {"学年", 0}});
    swimmer(40001, QStringLiteral("五桁の番号"));
    team(501, QStringLiteral("辰巳Ａ"), {101, 101, 101, 101});
    writeStagedRows({staged(swimmerKey(101), "131 1", " 1:01.00"), staged(swimmerKey(40001), "131 1", " 1:02.00"),
                     staged(swimmerKey(777), "131 1", " 1:03.00"), staged(teamKey(501), "156 1", QString()),
                     staged(teamKey(502), "156 1", QString())});
    ASSERT_TRUE(RptCsvStdRecord(out.path(), kToday));
    const QStringList lines = cp932::decode(readAll(file())).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines[6], QStringLiteral(" 101,所属なし, 1:01.00 ,"));
    EXPECT_EQ(lines[7], QStringLiteral("40001,五桁の番号,辰巳ＳＣ,2年, 1:02.00 ,"));
    EXPECT_EQ(lines[8], QString());  // not in the meet
    // The relay group of two teams without a time, the higher number first: team 502, not
    // in the meet, opens it with an empty line; team 501 follows after an empty line.
    EXPECT_EQ(lines[10], QStringLiteral("男子,リレー　　　　, 400m,") + QString(20, u' '));
    EXPECT_EQ(lines[12], QString());
    EXPECT_EQ(lines[13], QString());
    EXPECT_EQ(lines[14], QStringLiteral(" 501,辰巳Ａ,高校,         ,"));
}

// Values are made safe before they are cut or padded: a comma in a class name (stored
// padded to 20 bytes) or in a name cut to 30 bytes never takes its field past its width.
TEST_F(AchieverFileTest, ACommaInAClassOrANameNeverTakesItsFieldPastItsWidth) {
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 12, .name = QStringLiteral("11,12歳")});
    swimmer(101, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ12,3"));  // 30 bytes, 31 with "，"
    standard(1, 1, kFree, QStringLiteral(" 100m"), QStringLiteral(" 1:02.00"), 12);
    writeStagedRows({staged(swimmerKey(101), "13112", " 1:01.00")});
    ASSERT_TRUE(RptCsvStdRecord(out.path(), kToday));
    const QStringList lines = cp932::decode(readAll(file())).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[4],
              QStringLiteral("男子,自由形　　　　, 100m,11，12歳") + QString(12, u' ') + QStringLiteral(", 1:02.00"));
    EXPECT_EQ(lines[6], QStringLiteral(" 101,ABCDEFGHIJKLMNOPQRSTUVWXYZ12，,辰巳ＳＣ,高2, 1:01.00 ,"));
}

TEST_F(AchieverFileTest, AgesOfSwimmersAndTeams) {
    meet.setting(QStringLiteral("学校"), 3);
    swimmer(101, QStringLiteral("山田太郎"));
    swimmer(102, QStringLiteral("生年なし"), 1, {{"生年月日", QVariant()}});
    team(501, QStringLiteral("辰巳Ａ"), {101, 101, 101, 101});
    meet.addTeam({.number = 502, .name = QStringLiteral("三人"), .legs = {101, 101, 101}});
    meet.exec(QStringLiteral("UPDATE チームマスター SET 第４泳者 = NULL WHERE チーム番号 = 502"));
    writeStagedRows({staged(swimmerKey(101), "131 1", " 1:01.00"), staged(swimmerKey(102), "131 1", " 1:02.00"),
                     staged(teamKey(501), "156 1", " 3:50.00"), staged(teamKey(502), "156 1", " 3:51.00")});
    ASSERT_TRUE(RptCsvStdRecord(out.path(), kToday));
    const QStringList lines = cp932::decode(readAll(file())).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[6], QStringLiteral(" 101,山田太郎,辰巳ＳＣ, 16, 1:01.00 ,"));
    EXPECT_EQ(lines[7], QStringLiteral(" 102,生年なし,辰巳ＳＣ, 1:02.00 ,"));
    EXPECT_EQ(lines[11], QStringLiteral(" 501,辰巳Ａ,64, 3:50.00 ,"));
    EXPECT_EQ(lines[12], QStringLiteral(" 502,三人, 3:51.00 ,"));
    RecordingTarget t(true);
    ASSERT_EQ(draw(t), 1);
    EXPECT_EQ(at(t, 1, 125, 46), QStringLiteral(" 16"));
    EXPECT_EQ(at(t, 1, 125, 67), QStringLiteral(" 64"));
    EXPECT_EQ(at(t, 1, 27, 72), QStringLiteral("三人"));
    EXPECT_TRUE(at(t, 1, 125, 72).isNull());
}

TEST_F(AchieverFileTest, NothingStagedSaysSoAndAFolderThatCannotBeWrittenIsNamed) {
    EXPECT_FALSE(RptCsvStdRecord(out.path(), kToday));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("該当ﾃﾞｰﾀがありません。")});
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    boxes.clear();
    stagedRun();
    const QString missing = out.filePath(QStringLiteral("gone"));
    EXPECT_FALSE(RptCsvStdRecord(missing, kToday));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[RptCsvStdRecord:0]ファイル「") +
                                               QDir::toNativeSeparators(missing + QStringLiteral("/SRB261210.txt"))));
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
}
