// Relay legs without the screen: a leg row filled from a lane's leg cell, and a leg
// number typed in refused (no such swimmer, the other sex), cleared, or taken with or
// without a class-range warning.
#include <gtest/gtest.h>

#include "competition/HeatLoader.h"
#include "competition/RelayLegs.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

class RelayLegsTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m"),
                       .round = QStringLiteral("予選"), .classNo = 1});
        meet.addSwimmer({.number = 11, .sex = 1, .name = QStringLiteral("山田"),
                         .extra = {{"学校", "中学"}, {"学年", 2}, {"生年月日", "2012/04/02"}}});
        meet.addSwimmer({.number = 12, .sex = 2, .name = QStringLiteral("花子")});
        meet.addSwimmer({.number = 13, .sex = 1, .name = QStringLiteral("太郎"), .extra = {{"学校", "ＸＸ"}, {"学年", 4}}});
        meet.addClass({.number = 1, .name = QStringLiteral("中学"),
                       .extra = {{"始生年月日", "2013/04/02"}, {"始年齢", 6}, {"終年齢", 12}}});
    }
    HeatEvent event(int school = 2, bool classUse = true, int sex = 1) {
        HeatEvent e;
        EXPECT_TRUE(loadHeatEvent(1, e));
        e.school = qint16(school);
        e.classUse = classUse;
        e.sex = qint16(sex);
        e.referenceDate = QDate(2025, 4, 1);
        return e;
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
};

TEST_F(RelayLegsTest, ALegRowShowsTheSwimmerOfTheLegCell) {
    const LegCells row = legRowOf(event(2), QStringLiteral("11"));
    EXPECT_EQ(QStringLiteral("11"), row.number);
    EXPECT_EQ(QStringLiteral("山田"), row.name);
    EXPECT_EQ(QStringLiteral("2年"), row.school);
    EXPECT_EQ(QStringLiteral(" 12"), legRowOf(event(3), QStringLiteral("11")).school);
    for (const QString cell : {"", "0", " "}) EXPECT_EQ(QString(), legRowOf(event(2), cell).number);
    const LegCells unknown = legRowOf(event(2), QStringLiteral("99"));
    EXPECT_EQ(QStringLiteral("99"), unknown.number);
    EXPECT_EQ(QString(), unknown.name);
    // A school mt1300 does not know still gives a grade when the leg row is filled.
    EXPECT_EQ(QStringLiteral("4年"), legRowOf(event(2), QStringLiteral("13")).school);
}

TEST_F(RelayLegsTest, ALegTypedInIsRefusedTakenOrWarnedAbout) {
    EXPECT_EQ(LegEntry::Cleared, enterLeg(event(), 1, QStringLiteral("0")).verdict);
    const LegEntry missing = enterLeg(event(), 1, QStringLiteral("99"));
    EXPECT_EQ(LegEntry::Refused, missing.verdict);
    EXPECT_EQ(QStringLiteral("入力された登録番号は存在しません。"), missing.message);
    const LegEntry woman = enterLeg(event(), 1, QStringLiteral("12"));
    EXPECT_EQ(LegEntry::Refused, woman.verdict);
    EXPECT_EQ(QStringLiteral("性別が一致しません。"), woman.message);
    EXPECT_EQ(LegEntry::Taken, enterLeg(event(2, true, 3), 1, QStringLiteral("12")).verdict);  // a mixed relay

    // The class range only warns.
    const LegEntry early = enterLeg(event(), 2, QStringLiteral("11"));
    EXPECT_EQ(LegEntry::Taken, early.verdict);
    EXPECT_EQ(QStringLiteral("入力されたｴﾝﾄﾘｰはｸﾗｽで指定された生年月日の範囲と条件が違います。\r\n"
                             "このまま登録することは可能です。"),
              early.message);
    EXPECT_EQ(QStringLiteral("山田"), early.cells.name);
    EXPECT_EQ(QStringLiteral("2年"), early.cells.school);
    EXPECT_EQ(QString(), enterLeg(event(), 1, QStringLiteral("11")).message);
    EXPECT_EQ(QString(), enterLeg(event(2, false), 2, QStringLiteral("11")).message);
    EXPECT_EQ(QString(), enterLeg(event(), 4, QStringLiteral("11")).message);  // 12 years old: within 6-12
    // A swimmer without a birth date is not tested by date or age.
    EXPECT_EQ(QString(), enterLeg(event(), 2, QStringLiteral("13")).message);
    // A leg born within the class's range is not warned about however either date is
    // written ("2012/10/1" is after "2012/4/2").
    gdbMain.Execute(QStringLiteral("UPDATE クラス SET 始生年月日 = '2012/4/2', 終生年月日 = '2013/4/1' WHERE 番号 = 1"));
    gdbMain.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = '2012/10/1' WHERE 選手番号 = 11"));
    EXPECT_EQ(QString(), enterLeg(event(), 2, QStringLiteral("11")).message);
    // Typed in, a school that mt1300 does not know shows no school year.
    EXPECT_EQ(QString(), enterLeg(event(), 1, QStringLiteral("13")).cells.school);
}

}  // namespace
