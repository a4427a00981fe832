// The relay-team list printed from the relay-team screen's grid: its columns by the
// meet's settings, the marks, 50 teams a page, and a meet without its settings row.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "reports/Rpt020800.h"

namespace {

// Prints teams from a grid in memory through funRpt020800 and checks what lands at each position
// of the recorded pages. The report draws on two sources: the rows that team() adds to the grid,
// and the meet's settings, which decide at each printout whether the body and class columns
// appear. SetUp turns both columns on, so a test that wants them off changes the settings before
// it prints. boxes collects the messages shown on the way.
class Rpt020800Test : public ListMeetTest {
protected:
    void SetUp() override {
        ListMeetTest::SetUp();
        meet.setting(QStringLiteral("クラス分け"), true).setting(QStringLiteral("団体名"), 1);
    }
    // A team as the relay-team screen shows it.
    void team(int number, const QString& school = QStringLiteral("3:高校"), const QString& absent = QStringLiteral("0"),
              const QString& open = QStringLiteral("0"), const QString& noPoints = QStringLiteral("0")) {
        // Columns 5 to 10 print only what follows the colon, so "3: 400m" gives " 400m" with its
        // leading blank. Columns 14 to 16 are tick boxes held as "0" or "1".
        grid.add({{1, QString::number(number)}, {2, QStringLiteral("7")}, {3, QStringLiteral("チーム%1").arg(number)},
                  {4, QStringLiteral("ﾁｰﾑ%1").arg(number)}, {5, QStringLiteral("13:東京")}, {6, school},
                  {7, QStringLiteral("2:女子")}, {8, QStringLiteral("2:メドレーリレー")}, {9, QStringLiteral("3: 400m")},
                  {10, QStringLiteral("2:中学生")}, {11, QStringLiteral(" 4:12.34")}, {12, QString()}, {13, QString()},
                  {14, absent}, {15, open}, {16, noPoints}});
    }
};

}  // namespace

TEST_F(Rpt020800Test, ATeamLineCarriesItsCellsAndMarks) {
    // A team with all three boxes ticked is set against one with none. Lines are 4 mm apart, so
    // team 5 prints at 61 and team 6 at 65.
    team(5, QStringLiteral("3:高校"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    team(6, QStringLiteral("5:一般"));
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020800, t), 1);
    EXPECT_EQ(at(t, 1, 11, 61), QStringLiteral("    5"));
    EXPECT_EQ(at(t, 1, 22, 61), QStringLiteral("チーム5"));
    EXPECT_EQ(at(t, 1, 48, 61), QStringLiteral("ﾁｰﾑ5"));
    EXPECT_EQ(at(t, 1, 73, 61), QStringLiteral("東京"));
    EXPECT_EQ(at(t, 1, 86, 61), QStringLiteral("高校"));
    EXPECT_EQ(at(t, 1, 95, 61), QStringLiteral("中学生"));
    EXPECT_EQ(at(t, 1, 118, 61), QStringLiteral("メドレーリレー"));
    EXPECT_EQ(at(t, 1, 142, 61), QStringLiteral(" 400m"));
    EXPECT_EQ(at(t, 1, 154, 61), QStringLiteral("女子"));
    EXPECT_EQ(at(t, 1, 163, 61), QStringLiteral(" 4:12.34"));
    EXPECT_EQ(at(t, 1, 182, 61), QStringLiteral("OP"));
    EXPECT_EQ(at(t, 1, 190, 61), QStringLiteral("不"));
    EXPECT_EQ(at(t, 1, 198, 61), QStringLiteral("外"));
    // 一般 prints no school; unticked boxes print no mark.
    EXPECT_TRUE(at(t, 1, 86, 65).isNull());
    EXPECT_TRUE(at(t, 1, 182, 65).isNull());
    EXPECT_TRUE(at(t, 1, 190, 65).isNull());
    // Header and footer.
    EXPECT_EQ(at(t, 1, 80, 30), QStringLiteral("チーム一覧"));
    EXPECT_EQ(at(t, 1, 73, 53), QStringLiteral("加盟"));
    EXPECT_EQ(at(t, 1, 96, 53), QStringLiteral("クラス"));
    EXPECT_EQ(at(t, 1, 160, 266), QStringLiteral("KAVRO Miora"));
    EXPECT_TRUE(boxes.shown().empty());
    expectClean(t, 264);
}

TEST_F(Rpt020800Test, TheBodyAndClassColumnsFollowTheMeetSettings) {
    team(5);
    struct Case {
        QVariant classes, body;
        QString caption;
        bool bodyShown, classShown;
    };
    // Setting 1, used by the test above, heads the body column 加盟; 2 heads it 団体, and 3 or Null
    // leaves out both heading and cells.
    for (const Case& c : {Case{true, 2, QStringLiteral("団体"), true, true}, Case{false, 3, QString(), false, false},
                          Case{QVariant(), QVariant(), QString(), false, false}}) {
        // Both settings are overwritten for each case, so nothing carries over from the case
        // before, and the same team is printed each time.
        meet.setting(QStringLiteral("クラス分け"), c.classes).setting(QStringLiteral("団体名"), c.body);
        RecordingTarget t(true);
        EXPECT_EQ(printAll(funRpt020800, t), 1);
        EXPECT_EQ(at(t, 1, 73, 53), c.caption.isEmpty() ? QString() : c.caption);
        EXPECT_EQ(!at(t, 1, 73, 61).isNull(), c.bodyShown);
        // The class heading stands at 96 and its cells at 95; the two have to appear or vanish
        // together.
        EXPECT_EQ(!at(t, 1, 96, 53).isNull(), c.classShown);
        EXPECT_EQ(!at(t, 1, 95, 61).isNull(), c.classShown);
    }
    EXPECT_TRUE(boxes.shown().empty()) << "a Null setting prints the column blank";
}

TEST_F(Rpt020800Test, FiftyTeamsAPageTheSelectedOnesOnly) {
    for (int n = 1; n <= 51; ++n) team(n);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020800, t), 2);
    EXPECT_EQ(column(t, 1, 11, 61).size(), 50);
    // The 50th line is at 61 + 49 * 4 = 257; team 51 starts again at 61 on the next page.
    EXPECT_EQ(at(t, 1, 22, 257), QStringLiteral("チーム50"));
    EXPECT_EQ(at(t, 2, 22, 61), QStringLiteral("チーム51"));
    EXPECT_EQ(at(t, 2, 195, 20), QStringLiteral("   2"));
    EXPECT_EQ(at(t, 2, 160, 266), QStringLiteral("KAVRO Miora"));

    grid.selected = {3, 40};
    RecordingTarget selected(true);
    EXPECT_EQ(printAll(funRpt020800, selected), 1);
    EXPECT_EQ(column(selected, 1, 22, 61), (QStringList{"チーム3", "チーム40"}));
}

TEST_F(Rpt020800Test, AMeetWithoutItsSettingsRowSaysSoAndPrintsNothing) {
    team(1);
    // Only the row goes and the table stays, so the report meets an empty table and not an SQL
    // error. It answers with a message and 0 pages.
    gdbMain.Execute(QStringLiteral("DELETE FROM 大会設定"));
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020800, t), 0);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("[funRpt020800:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。")});
    // The style can carry other flags beside the icon, so only the vbCritical bits are compared.
    EXPECT_EQ(boxes.last().style & vbCritical, vbCritical);
    EXPECT_EQ(t.pagesDrawn(), 0);
}
