// The entry list per affiliation: the swimmer pages of every ticked affiliation, then
// the relay-team pages from a new page (from page 1 when no swimmer is printed), the
// body of a team by the meet's 団体名 through its 加盟団体番号, ages that never stop
// the list, and the affiliations shown on the screen while it reads.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "report/AffiliationEntrySource.h"
#include "reports/Rpt030500.h"

namespace {

// The per-affiliation screen as the list reads it.
class FakeAffiliations : public QObject, public AffiliationEntrySource {
public:
    // The row number in each entry ties it to showAffiliation; the affiliation number in the same
    // entry is the key into the two maps below.
    std::vector<Affiliation> ticked;
    std::map<qint32, std::vector<qint32>> swimmers, teams;  // by affiliation number
    std::vector<int> shown;                                   // rows shown, in turn
    // No test ticks row -1, so by default each showAffiliation call succeeds.
    int failingRow = -1;                                      // a row the screen cannot show

    std::vector<Affiliation> tickedAffiliations() const override { return ticked; }
    // The row is recorded before the result is decided, so a refused row also ends up in shown and
    // counts as the current one.
    bool showAffiliation(int row) override {
        shown.push_back(row);
        return row != failingRow;
    }
    std::vector<qint32> includedSwimmers() const override { return of(swimmers); }
    std::vector<qint32> includedTeams() const override { return of(teams); }

private:
    // Answers for the affiliation shown last: shown.back() is matched to a ticked row, and that
    // row's affiliation number picks the list. The result is empty before the first
    // showAffiliation, for a row that is not ticked, and for a number without a list. A report
    // that reads without showing the affiliation first therefore gets nothing.
    std::vector<qint32> of(const std::map<qint32, std::vector<qint32>>& lists) const {
        for (const Affiliation& a : ticked)
            if (!shown.empty() && a.row == shown.back()) {
                const auto it = lists.find(a.number);
                return it == lists.end() ? std::vector<qint32>{} : it->second;
            }
        return {};
    }
};

class Rpt030500Test : public ListMeetTest {
protected:
    // The base SetUp runs first, because the settings and rows below go into the meet it prepares.
    // The list reaches the fake screen through reportSource, so tests may go on filling screen
    // after this point.
    void SetUp() override {
        ListMeetTest::SetUp();
        gPrintParameters.reportSource = &screen;
        meet.setting(QStringLiteral("クラス分け"), true)
            .setting(QStringLiteral("選手使用所属"), 1)
            .setting(QStringLiteral("団体名"), 1)
            .setting(QStringLiteral("基準日"), QStringLiteral("2026/04/01"));
        // Number 13 exists in both tables under different names, so the printed name tells which
        // table was read. 団体 5 is a decoy: team() stores 5 as the team's 団体番号, and its name would
        // appear if the list looked the body up by that column.
        meet.insert(QStringLiteral("加盟団体"), {{QStringLiteral("加盟団体番号"), 13}, {QStringLiteral("加盟団体名称"), QStringLiteral("東京")}});
        meet.insert(QStringLiteral("団体"), {{QStringLiteral("団体番号"), 13}, {QStringLiteral("団体名"), QStringLiteral("中央地区")}});
        meet.insert(QStringLiteral("団体"), {{QStringLiteral("団体番号"), 5}, {QStringLiteral("団体名"), QStringLiteral("誤った団体")}});
    }
    // Swimmers numbered from `first` in affiliation `affiliation`, two entries each.
    void swimmers(qint32 affiliation, int first, int count) {
        // Each swimmer goes into the meet and into the screen's list. The birthday 2012/04/02
        // falls one day after the reference date 2026/04/01, so the expected age is 2026 - 2012 -
        // 1 = 13. The name carries trailing blanks that must not reach the page.
        for (int n = first; n < first + count; ++n) {
            meet.insert(QStringLiteral("選手マスター"),
                        {{QStringLiteral("選手番号"), n}, {QStringLiteral("氏名"), QStringLiteral("選手%1  ").arg(n)},
                         {QStringLiteral("カナ"), QStringLiteral("ｾﾝｼｭ")}, {QStringLiteral("所属１"), affiliation},
                         {QStringLiteral("所属名称１"), QStringLiteral("所属%1").arg(affiliation)},
                         {QStringLiteral("学校"), QStringLiteral("中学")}, {QStringLiteral("学年"), 2},
                         {QStringLiteral("生年月日"), QStringLiteral("2012/04/02")}, {QStringLiteral("性別"), 1}});
            meet.addEntry({.swimmer = n, .stroke = QStringLiteral("自由形"), .entryTime = QStringLiteral(" 1:01.00")});
            meet.addEntry({.swimmer = n, .stroke = QStringLiteral("背泳ぎ"), .entryTime = QStringLiteral(" 1:11.00")});
            screen.swimmers[affiliation].push_back(n);
        }
    }
    // 加盟団体番号 and 団体番号 differ on purpose (13 and 5). The entry time ends in "#", which the list
    // prints as 0: " 4:30.0#" comes out as " 4:30.00".
    void team(qint32 affiliation, int number, const QString& stroke = QStringLiteral("メドレーリレー"), int classNo = 2) {
        meet.addTeam({.number = number, .name = QStringLiteral("チーム%1").arg(number), .sex = 2, .stroke = stroke,
                      .distance = QStringLiteral(" 400m"), .classNo = classNo, .entryTime = QStringLiteral(" 4:30.0#"),
                      .extra = {{QStringLiteral("所属番号"), affiliation}, {QStringLiteral("加盟団体番号"), 13},
                                {QStringLiteral("団体番号"), 5}, {QStringLiteral("学校"), QStringLiteral("中学")}}});
        screen.teams[affiliation].push_back(number);
    }
    // Screen row and affiliation number are separate arguments, so a test can make them differ and
    // catch a list that mixes them up.
    void tick(int row, qint32 number) { screen.ticked.push_back({row, number, QStringLiteral("所属%1").arg(number)}); }

    FakeAffiliations screen;
};

}  // namespace

// Affiliation 2 sits on screen row 3, so rows and numbers cannot be confused unnoticed. One team
// swims the medley relay in class 2 and the other the free relay with class 0, which covers both
// relay columns and the mark with and without a class number.
TEST_F(Rpt030500Test, SwimmersOfAllTickedAffiliationsThenTheTeamsFromANewPage) {
    swimmers(1, 101, 5);
    swimmers(2, 201, 8);
    team(1, 501);
    team(2, 502, QStringLiteral("リレー"), 0);
    tick(1, 1);
    tick(3, 2);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt030500, t), 2);
    // 5 + 8 = 13 numbers on one page: a new affiliation does not start a new page.
    EXPECT_EQ(column(t, 1, 108, 59, 289).size(), 13);
    EXPECT_EQ(at(t, 1, 108, 59), QStringLiteral(" 101"));
    EXPECT_EQ(at(t, 1, 39, 59), QStringLiteral("選手101"));
    EXPECT_EQ(at(t, 1, 95, 59), QStringLiteral("中2"));
    EXPECT_EQ(at(t, 1, 96, 63), QStringLiteral(" 13")) << "the age at the reference date, as a number";
    EXPECT_EQ(at(t, 1, 123, 59), QStringLiteral("○"));
    EXPECT_EQ(at(t, 1, 134, 63), QStringLiteral("○"));
    EXPECT_EQ(at(t, 1, 70, 19), QStringLiteral("エントリー一覧 "));
    // The team page: its header and a row per team.
    EXPECT_EQ(at(t, 2, 70, 18), QStringLiteral("チームエントリー "));
    EXPECT_EQ(at(t, 2, 11, 64), QStringLiteral("女子"));
    EXPECT_EQ(at(t, 2, 22, 64), QStringLiteral("   1"));
    EXPECT_EQ(at(t, 2, 38, 64), QStringLiteral("チーム501"));
    EXPECT_EQ(at(t, 2, 106, 64), QStringLiteral("東京")) << "the member body of its 加盟団体番号";
    EXPECT_EQ(at(t, 2, 123, 64), QStringLiteral("中学"));
    EXPECT_EQ(at(t, 2, 136, 64), QStringLiteral(" 501"));
    // The class number follows the circle for class 2; team 502 with class 0 gets a bare circle in
    // the other column.
    EXPECT_EQ(at(t, 2, 161, 64), QStringLiteral("○2"));
    EXPECT_EQ(at(t, 2, 173, 64), QStringLiteral("400m"));
    EXPECT_EQ(at(t, 2, 185, 64), QStringLiteral(" 4:30.00"));
    EXPECT_EQ(at(t, 2, 149, 70), QStringLiteral("○"));
    EXPECT_EQ(at(t, 2, 22, 70), QStringLiteral("   2"));
    // The screen showed each ticked affiliation, the last stays shown.
    EXPECT_EQ(screen.shown.back(), 3);
    EXPECT_TRUE(boxes.shown().empty());
    expectClean(t, 290);
}

TEST_F(Rpt030500Test, TheBodyOfATeamFollowsTheMeetsSetting) {
    team(1, 501);
    tick(1, 1);
    // The same team is printed under two more settings: 2 takes the name from 団体, still looked up
    // with 13, and 3 prints no body at all. The page number is checked too, since no swimmer page
    // comes before.
    for (auto [setting, body] : {std::pair{2, QStringLiteral("中央地区")}, std::pair{3, QString()}}) {
        meet.setting(QStringLiteral("団体名"), setting);
        RecordingTarget t(true);
        EXPECT_EQ(printAll(funRpt030500, t), 1) << "teams without swimmers start at page 1";
        EXPECT_EQ(at(t, 1, 106, 64), body) << setting;
        EXPECT_EQ(at(t, 1, 195, 17), QStringLiteral("   1"));
    }
}

TEST_F(Rpt030500Test, ThirtySevenTeamsAPage) {
    for (int n = 1; n <= 38; ++n) team(1, 500 + n);
    tick(1, 1);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt030500, t), 2);
    EXPECT_EQ(column(t, 1, 136, 62, 289).size(), 37);
    // Rows are 6 mm apart from 64, so the 37th stands at 64 + 36 * 6 = 280, and the 38th has to
    // move to page 2.
    EXPECT_EQ(at(t, 1, 136, 64 + 36 * 6), QStringLiteral(" 537"));
    EXPECT_EQ(column(t, 2, 136, 62, 289), QStringList{QStringLiteral(" 538")});
    expectClean(t, 290);
}

TEST_F(Rpt030500Test, AMissingOrBadBirthDatePrintsNoAgeAndTheListGoesOn) {
    swimmers(1, 1, 3);
    // Swimmer 9 has nothing but a number and an affiliation: no name, no birth date and no
    // entries. The row must still be printed.
    meet.insert(QStringLiteral("選手マスター"), {{QStringLiteral("選手番号"), 9}, {QStringLiteral("所属１"), 1}});
    screen.swimmers[1].push_back(9);
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = 'いつか' WHERE 選手番号 = 2"));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = NULL, 学校 = NULL WHERE 選手番号 = 3"));
    tick(1, 1);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt030500, t), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(column(t, 1, 108, 59, 289), (QStringList{"   1", "   2", "   3", "   9"}));
    // Four swimmers are listed but one age is expected, that of swimmer 1, whose date was left as
    // it was.
    EXPECT_EQ(column(t, 1, 96, 59, 289), QStringList{QStringLiteral(" 13")});
}

TEST_F(Rpt030500Test, EveryStoredFormOfABirthDateGivesTheAge) {
    // As the program writes them, as typed into the swimmer grid, padded; the reference
    // date typed short as well.
    meet.setting(QStringLiteral("基準日"), QStringLiteral("2026/4/1"));
    swimmers(1, 1, 5);
    // The last two dates lie on the reference day itself, where the birthday already counts:
    // 2012/4/1 gives 14 and 2013-4-1 gives 13. The three forms of 2012/04/02 are one day short of
    // 14.
    const char* births[] = {"2012/04/02", "2012/4/2", "2012/4/02", " 2012/4/1 ", "2013-4-1"};
    for (int n = 1; n <= 5; ++n)
        gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = ?"),
                        {QString::fromLatin1(births[n - 1]), n});
    tick(1, 1);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt030500, t), 1);
    EXPECT_EQ(column(t, 1, 96, 59, 289), (QStringList{" 13", " 13", " 13", " 14", " 13"}));
}

// Affiliation 1 can be shown and has swimmers, yet nothing of it may be drawn once row 2 is
// refused. The result is -1, unlike the 0 of a list with nothing to print.
TEST_F(Rpt030500Test, AnAffiliationTheScreenCannotShowStopsTheList) {
    swimmers(1, 1, 2);
    swimmers(2, 11, 2);
    tick(1, 1);
    tick(2, 2);
    screen.failingRow = 2;
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt030500, t), -1);
    EXPECT_TRUE(t.texts().empty());
    EXPECT_TRUE(boxes.shown().empty()) << "the screen has said why";
}

TEST_F(Rpt030500Test, NoTickedAffiliationAsksForOneNothingPrintedSaysSo) {
    // The swimmers exist in the meet and in the screen's map, so the prompt comes from the missing
    // tick and not from missing data.
    swimmers(1, 1, 2);
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt030500, t), 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("所属を選択してください")});
    EXPECT_EQ(boxes.last().style & vbInformation, vbInformation);

    boxes.clear();
    tick(1, 7);  // an affiliation without swimmers or teams
    RecordingTarget empty(true);
    EXPECT_EQ(printAll(funRpt030500, empty), 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("funRpt030500該当ﾃﾞｰﾀがありません。 ")});
}

TEST_F(Rpt030500Test, ALeftOutSwimmerIsNeitherPrintedNorCounted) {
    swimmers(1, 1, 20);
    tick(1, 1);
    // The sixth element is swimmer 6. The swimmer and both entries stay in the meet, so this
    // passes when the list takes its swimmers from includedSwimmers and not from the affiliation
    // stored in the table.
    screen.swimmers[1].erase(screen.swimmers[1].begin() + 5);  // 対象外 on the screen
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt030500, t), 1) << "19 swimmers of two entries fill one page";
    EXPECT_FALSE(column(t, 1, 108, 59, 289).contains(QStringLiteral("   6")));
}
