// The relay team's school category: worked out from the four legs and written
// into the team inside the caller's transaction.
#include <array>

#include "TwoTerminalMeet.h"
#include "setup/TeamAssign.h"

// Four legs of one category give the team that category, with 小学 written as 学童; a mixture gives
// 一般. A 高専 swimmer has no category of his own: the grade decides, so grade 2 fits a 高校 team and
// grade 4 a 大学 team. A leg without a school makes the team 一般, even when all four are alike in
// that.
TEST(RelayTeamSchool, FollowsTheLegsSchoolTypes) {
    struct Case {
        std::array<const char16_t*, 4> schools;
        std::array<qint32, 4> grades;
        const char16_t* category;
    };
    const Case cases[] = {
        {{u"高校", u"高校", u"高校", u"高校"}, {1, 2, 3, 1}, u"高校"},
        {{u"中学", u"中学", u"中学", u"中学"}, {1, 1, 1, 1}, u"中学"},
        {{u"小学", u"小学", u"小学", u"小学"}, {6, 5, 4, 6}, u"学童"},
        {{u"大学", u"大学", u"大学", u"大学"}, {1, 2, 3, 4}, u"大学"},
        {{u"高専", u"高校", u"高校", u"高校"}, {2, 1, 1, 1}, u"高校"},
        {{u"高専", u"大学", u"大学", u"大学"}, {4, 1, 1, 1}, u"大学"},
        {{u"高専", u"高専", u"高校", u"高校"}, {3, 4, 1, 1}, u"一般"},
        {{u"中学", u"中学", u"中学", u"高校"}, {1, 1, 1, 1}, u"一般"},
        {{u"", u"", u"", u""}, {0, 0, 0, 0}, u"一般"},
        {{u"", u"高校", u"高校", u"高校"}, {0, 1, 1, 1}, u"一般"},
    };
    for (const Case& c : cases) {
        QString schools[4];
        qint32 grades[4];
        for (int k = 0; k < 4; ++k) {
            schools[k] = QString::fromUtf16(c.schools[size_t(k)]);
            grades[k] = c.grades[size_t(k)];
        }
        EXPECT_EQ(QString::fromUtf16(c.category), relayTeamSchool(schools, grades))
            << QStringList(std::begin(schools), std::end(schools)).join(',').toStdString();
    }
}

// Team 7 is stored as 一般 before each test, so a test that expects no write looks for that value
// again.
class TeamAssignTest : public MeetTest {
protected:
    void SetUp() override {
        // The base must run first: it creates the meet and the terminal that exec uses.
        MeetTest::SetUp();
        exec(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 学校) VALUES (7, 'Ａクラブ', '一般')"));
    }
    // School and grade are variants so that a test can store NULL in either.
    void swimmer(int no, const QVariant& school, const QVariant& grade) {
        exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 学校, 学年) VALUES (?, 'x', ?, ?)"),
             {no, school, grade});
    }
    QString teamSchool() { return scalar(QStringLiteral("SELECT 学校 FROM チームマスター WHERE チーム番号 = 7")).toString(); }
};

TEST_F(TeamAssignTest, WritesTheCategoryOfFourKnownLegs) {
    for (int no = 1; no <= 4; ++no) swimmer(no, QStringLiteral("小学"), 5);
    // The legs stand at indexes 1 to 4; index 0 is only a filler.
    const std::array<qint32, 5> legs{0, 1, 2, 3, 4};
    EXPECT_TRUE(funTeamAssign(7, legs));
    EXPECT_EQ(QStringLiteral("学童"), teamSchool());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(TeamAssignTest, ASwimmerWithoutSchoolOrGradeMakesAGeneralTeamAndNeverFails) {
    // The team starts as 高校 here, so finding 一般 afterwards proves that the update was made.
    exec(QStringLiteral("UPDATE チームマスター SET 学校 = '高校' WHERE チーム番号 = 7"));
    swimmer(1, QVariant(), QVariant());
    for (int no = 2; no <= 4; ++no) swimmer(no, QStringLiteral("高校"), 2);
    swimmer(5, QStringLiteral("高専"), QVariant());  // no grade: counted as grade 0, 高校
    EXPECT_TRUE(funTeamAssign(7, std::array<qint32, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(QStringLiteral("一般"), teamSchool());
    EXPECT_TRUE(funTeamAssign(7, std::array<qint32, 5>{0, 5, 2, 3, 4}));
    EXPECT_EQ(QStringLiteral("高校"), teamSchool());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A leg of 0 and a swimmer number that is not stored both count as success without a write, and no
// message appears. The same holds for a team that does not exist: the row count shows that none
// was added.
TEST_F(TeamAssignTest, AMissingLegOrTeamWritesNothing) {
    for (int no = 1; no <= 4; ++no) swimmer(no, QStringLiteral("中学"), 1);
    EXPECT_TRUE(funTeamAssign(7, std::array<qint32, 5>{0, 1, 2, 0, 4}));
    EXPECT_TRUE(funTeamAssign(7, std::array<qint32, 5>{0, 1, 2, 3, 99}));
    EXPECT_EQ(QStringLiteral("一般"), teamSchool());
    EXPECT_TRUE(funTeamAssign(8, std::array<qint32, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(1, count(QStringLiteral("チームマスター")));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(TeamAssignTest, ALegsArrayWithoutFourLegsIsAnError) {
    // Four elements reach only index 3, so the fourth leg cannot be read. Unlike a leg of 0, this
    // returns false and shows one message.
    EXPECT_FALSE(funTeamAssign(7, std::array<qint32, 4>{0, 1, 2, 3}));
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funTeamAssign:9]")));
}

TEST_F(TeamAssignTest, ADatabaseErrorIsReportedAndLeftToTheCallersRollback) {
    for (int no = 1; no <= 4; ++no) swimmer(no, QStringLiteral("中学"), 1);
    // The trigger lets the swimmers be read and makes only the team's update fail. The failure
    // must come back as false with one message, so that the caller knows to roll back.
    exec(QStringLiteral("CREATE TRIGGER no_write BEFORE UPDATE ON チームマスター BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_FALSE(funTeamAssign(7, std::array<qint32, 5>{0, 1, 2, 3, 4}));
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funTeamAssign:")));
    EXPECT_EQ(QStringLiteral("一般"), teamSchool());
}
