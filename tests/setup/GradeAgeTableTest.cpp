// The table 学種年齢: reading, comparing and saving the ages of the grades.
#include "TwoTerminalMeet.h"
#include "setup/GradeAgeTable.h"
#include "meet/WriteMarks.h"

namespace {

// Returns -1 when the row is missing, which keeps a lost row apart from a stored age of 0. A
// stored Null reads as 0, since toInt() of a null value gives 0.
int storedAge(MeetTest&, Database& db, const QString& school, int grade) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 年齢 FROM 学種年齢 WHERE 学種 = ? AND 学年 = ?"),
                                    {school, grade}, dbOpenSnapshot);
    return rs.Eof() ? -1 : rs.value(QStringLiteral("年齢")).toInt();
}

}  // namespace

// Reads back through the first terminal's connection even after two().use(), so the checks see
// what the database holds and not what the terminal in use has in memory.
class GradeAgeTableTest : public MeetTest {
protected:
    int age(const QString& school, int grade) { return storedAge(*this, one().db(), school, grade); }

    // Indexed by school in the order 小学, 中学, 高校, 高専, 大学, then by grade less one: 高専5 is
    // ages[3][4].
    GradeAges values;
    // Filled by DspData together with the values, and handed back to chkSave and DataSave.
    GradeAgeRows loaded;
};

TEST_F(GradeAgeTableTest, ReadsEveryGradeNullAsNoAgeAndPassesOverOddRows) {
    exec(QStringLiteral("UPDATE 学種年齢 SET 年齢 = NULL WHERE 学種 = '中学' AND 学年 = 2"));
    exec(QStringLiteral("INSERT INTO 学種年齢 (学種, 学年, 年齢) VALUES ('小学', 7, 13)"));   // no box for it
    exec(QStringLiteral("INSERT INTO 学種年齢 (学種, 学年, 年齢) VALUES ('幼稚', 1, 5)"));    // no such type
    exec(QStringLiteral("INSERT INTO 学種年齢 (学種, 学年, 年齢) VALUES ('高校', 0, 40)"));   // grade 0
    ASSERT_TRUE(GradeAgeTable::DspData(values, loaded));
    EXPECT_EQ(7, values.ages[0][0]);   // 小学1
    EXPECT_EQ(12, values.ages[0][5]);  // 小学6
    EXPECT_EQ(0, values.ages[1][1]);   // 中学2: Null is no age (never 2)
    EXPECT_EQ(26, values.ages[4][7]);  // 大学8
    // True would mean a change to save. Neither the Null nor the three rows without a box may
    // count as one.
    EXPECT_FALSE(GradeAgeTable::chkSave(values, loaded));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(GradeAgeTableTest, SavesTheChangedAgesOnly) {
    ASSERT_TRUE(GradeAgeTable::DspData(values, loaded));
    values.ages[2][0] = 17;  // 高校1
    values.ages[3][4] = 0;   // 高専5
    EXPECT_TRUE(GradeAgeTable::chkSave(values, loaded));
    ASSERT_TRUE(GradeAgeTable::DataSave(values, loaded));
    EXPECT_EQ(17, age(QStringLiteral("高校"), 1));
    EXPECT_EQ(0, age(QStringLiteral("高専"), 5));
    EXPECT_EQ(8, age(QStringLiteral("小学"), 2));
    ASSERT_TRUE(GradeAgeTable::DspData(values, loaded));  // as the screen shows them again
    EXPECT_EQ(17, values.ages[2][0]);
    EXPECT_FALSE(GradeAgeTable::chkSave(values, loaded));
    // The save must leave no write mark set, or the next one would be held off.
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
}

TEST_F(GradeAgeTableTest, AgesOutsideZeroToNinetyNineAreRefused) {
    ASSERT_TRUE(GradeAgeTable::DspData(values, loaded));
    values.ages[0][0] = -3;
    // 70 is within the range but must not be stored either: one refused age holds back the whole
    // save, with a single message.
    values.ages[0][1] = 70;
    EXPECT_FALSE(GradeAgeTable::DataSave(values, loaded));
    EXPECT_EQ(QStringList{QStringLiteral("入力範囲外です。")}, boxes.prompts());
    EXPECT_EQ(8, age(QStringLiteral("小学"), 2));
    values.ages[0][0] = 100;
    EXPECT_FALSE(GradeAgeTable::DataSave(values, loaded));
    values.ages[0][0] = 99;
    EXPECT_TRUE(GradeAgeTable::DataSave(values, loaded));
    EXPECT_EQ(99, age(QStringLiteral("小学"), 1));
}

TEST_F(GradeAgeTableTest, AnEmptyTableIsReportedBySaveAndCompare) {
    exec(QStringLiteral("DELETE FROM 学種年齢"));
    // Loading an empty table still succeeds without a message; the prompts below come from the
    // save and then the compare.
    ASSERT_TRUE(GradeAgeTable::DspData(values, loaded));
    EXPECT_FALSE(GradeAgeTable::DataSave(values, loaded));
    EXPECT_TRUE(GradeAgeTable::chkSave(values, loaded));  // the screen asks rather than drop the edits
    EXPECT_EQ((QStringList{QStringLiteral("[DataSave:学種年齢の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"),
                           QStringLiteral("[chkSave:学種年齢の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。")}),
              boxes.prompts());
    // The failed save does not fill the table with rows of its own.
    EXPECT_EQ(0, count(QStringLiteral("学種年齢")));
}

TEST_F(GradeAgeTableTest, ASecondTerminalMeetsTheMark) {
    // Set before two().use(), while the global connection and the mark holder are still
    // terminal1's, so the save below meets a mark of another terminal.
    ASSERT_TRUE(DBWrite_Check(1024, true));
    two().use();
    ASSERT_TRUE(GradeAgeTable::DspData(values, loaded));
    values.ages[0][0] = 9;
    EXPECT_FALSE(GradeAgeTable::DataSave(values, loaded));
    EXPECT_EQ(QStringList{QStringLiteral("他の処理で学種年齢の登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ(7, age(QStringLiteral("小学"), 1));
}
