// The checks of a swimmer row and the class condition of an entry, on grid
// cells and values without a window.
#include <gtest/gtest.h>

#include "platform/grid/SpreadGrid.h"
#include "support/MeetFixture.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerGridRows.h"

namespace {

// Gives a school type's place in the order, counted from 1: 小学 is 1, 中学 is 2, 高校 is 3. An unknown
// name gives no value, since indexOf returns -1 for it. The tests pass this function to
// classConditionWarning, so they need no meet for the order.
std::optional<int> sortOf(const QString& school) {
    static const QStringList order{QStringLiteral("小学"), QStringLiteral("中学"), QStringLiteral("高校")};
    const int i = int(order.indexOf(school));
    return i < 0 ? std::nullopt : std::optional<int>(i + 1);
}

}  // namespace

// The range runs from 小学 grade 5 to 中学 grade 1, and the school type decides before the grade does.
// So 小学 6 is inside although 6 is above the upper grade 1, and 高校 1 is outside although its grade
// equals that bound. 中学 0 is inside, as only the upper grade applies to that school type.
TEST(ClassCondition, SchoolGradesCompareByTheSchoolTypesOrder) {
    ClassConditions k;
    k.schoolFrom = QStringLiteral("小学");
    k.gradeFrom = 5;
    k.schoolTo = QStringLiteral("中学");
    k.gradeTo = 1;
    const QString warning = QStringLiteral("入力されたｴﾝﾄﾘｰはｸﾗｽで指定された学年の範囲と条件が違います。");
    struct Case {
        int school;
        int grade;
        bool warned;
    } cases[] = {{1, 4, true}, {1, 5, false}, {1, 6, false}, {2, 1, false}, {2, 0, false}, {2, 2, true}, {3, 1, true}};
    for (const Case& c : cases) {
        SwimmerClassValues me;
        me.schoolSort = c.school;
        me.grade = c.grade;
        // The first argument picks the condition to test: 3 compares school and grade, 2 the birth
        // date, 4 the age.
        EXPECT_EQ(classConditionWarning(3, k, me, sortOf), c.warned ? warning : QString()) << c.school << c.grade;
    }
}

TEST(ClassCondition, NoBirthDateIsNotTestedByAgeOrBirthDate) {
    ClassConditions k;
    k.birthFrom = QStringLiteral("2010/04/02");
    k.ageFrom = 10;
    k.ageTo = 12;
    // Both values stay as the struct sets them, so neither the birth date nor the age may lead to
    // a warning.
    SwimmerClassValues none;
    EXPECT_EQ(classConditionWarning(2, k, none, sortOf), QString());
    EXPECT_EQ(classConditionWarning(4, k, none, sortOf), QString());
    // Fails both conditions: 2009/01/01 is before the lower bound 2010/04/02, and 15 is above the
    // upper age 12.
    SwimmerClassValues old;
    old.birth = QStringLiteral("2009/01/01");
    old.age = 15;
    EXPECT_EQ(classConditionWarning(2, k, old, sortOf),
              QStringLiteral("入力されたｴﾝﾄﾘｰはｸﾗｽで指定された生年月日の範囲と条件が違います。"));
    EXPECT_EQ(classConditionWarning(4, k, old, sortOf),
              QStringLiteral("入力されたｴﾝﾄﾘｰはｸﾗｽで指定された年齢の範囲と条件が違います。"));
    // With 1 the same swimmer gets no warning, though the birth and age ranges are still set.
    EXPECT_EQ(classConditionWarning(1, k, old, sortOf), QString());
}

// A class's birth range and a swimmer's birth date compare as dates, in every form the
// program and other programs store them: unpadded and padded digits, blanks around the
// text, the empty mask of the birth-date box.
TEST(ClassCondition, BirthDatesCompareAsDatesInEveryStoredForm) {
    const QString warning = QStringLiteral("入力されたｴﾝﾄﾘｰはｸﾗｽで指定された生年月日の範囲と条件が違います。");
    // Several rows would turn out differently if the texts were compared. "2012/5/10" sorts after
    // "2012/12/31" because 5 is greater than 1, yet the date is inside the range. Both bounds
    // belong to the range. A blank upper bound leaves it open, while a blank lower bound switches
    // the test off even when an upper one is set.
    struct Case {
        const char* from;
        const char* to;
        const char* birth;
        bool warned;
    } cases[] = {
        {"2012/04/02", "2012/12/31", "2012/4/2", false},
        {"2012/04/02", "2012/12/31", "2012/04/02", false},
        {"2012/04/02", "2012/12/31", "2012/12/31", false},
        {"2012/04/02", "2012/12/31", "2012/5/10", false},
        {"2012/04/02", "2012/12/31", " 2012/5/10 ", false},
        {"2012/04/02", "2012/12/31", "2012/4/1", true},
        {"2012/04/02", "2012/12/31", "2013/1/1", true},
        {"2012/04/02", "2012/12/31", "2013/01/01", true},
        {"2012/4/2", "2012/12/31", "2012/10/01", false},
        {"2012/4/2", "2012/12/31", "2012/4/2", false},
        {"2012/4/2", "2012/12/31", "2012/04/01", true},
        {"2012/4/2", "2012/9/30", "2012/10/1", true},
        {"2012/4/2", "2012/9/30", "2012/9/30", false},
        {" 2012/04/02 ", " 2012/12/31 ", "2012/11/2", false},
        {"2012/04/02", "", "2020/1/1", false},  // no upper bound
        {"2012/04/02", "    ", "2020/1/1", false},
        {"2012/04/02", "2012/12/31", "", false},  // no birth date: not tested
        {"2012/04/02", "2012/12/31", "          ", false},
        {"2012/04/02", "2012/12/31", "____/__/__", false},
        {"", "2012/12/31", "2013/1/1", false},  // no range
        {"          ", "2012/12/31", "2013/1/1", false},
    };
    for (const Case& c : cases) {
        ClassConditions k;
        k.birthFrom = QString::fromUtf8(c.from);
        k.birthTo = QString::fromUtf8(c.to);
        SwimmerClassValues me;
        me.birth = QString::fromUtf8(c.birth);
        EXPECT_EQ(classConditionWarning(2, k, me, sortOf), c.warned ? warning : QString())
            << "[" << c.from << " - " << c.to << "] " << c.birth;
    }
}

class SwimmerRowCheck : public ::testing::Test {
protected:
    // Rows 1 and 2 get what a valid row needs, and row 3 stays empty. Name and number are left
    // blank on purpose of the check: a row without them still passes.
    void SetUp() override {
        grid.setMaxCols(swimmercol::Count);
        grid.setMaxRows(3);
        const QStringList headers{QStringLiteral("№"), QStringLiteral("氏名"), QStringLiteral("カナ"),
                                  QStringLiteral("性別"), QStringLiteral("主所属")};
        // Row 0 holds the headings. Columns count from 1 and the list from 0, hence the c - 1.
        for (int c = 1; c <= 5; ++c) grid.setText(c, 0, headers[c - 1]);
        grid.setText(swimmercol::School, 0, QStringLiteral("学種"));
        grid.setText(swimmercol::Grade, 0, QStringLiteral("学年"));
        for (int r = 1; r <= 2; ++r) {
            grid.setText(swimmercol::Sex, r, QStringLiteral("1:男子"));
            grid.setText(swimmercol::MainSlot, r, QStringLiteral("4:設定値"));
            grid.setText(swimmercol::School, r, QStringLiteral("1:小学"));
            grid.setText(swimmercol::Grade, r, QStringLiteral("3"));
        }
    }
    // Only number 99 counts as already stored. The result tests as false when the row has no
    // problem.
    CellProblem check(int row) { return checkSwimmerRow(grid, row, [](qint32 n) { return n == 99; }); }

    MeetFixture meet;  // mt1300: 小学 1-6
    SpreadGrid grid;
};

TEST_F(SwimmerRowCheck, RequiredCellsNumbersAndGrades) {
    EXPECT_FALSE(check(1));
    // A blank grade is told as out of range, whereas a text such as "x" gets the message about
    // numbers.
    grid.setText(swimmercol::Grade, 1, QString());
    EXPECT_EQ(check(1).message, QStringLiteral("学年は、1～6の範囲で入力してください。"));
    grid.setText(swimmercol::Grade, 1, QStringLiteral("x"));
    EXPECT_EQ(check(1).message, QStringLiteral("学年は数値を入力してください。"));
    // The grade is made valid again first, so that the missing sex is the one fault left in the
    // row.
    grid.setText(swimmercol::Grade, 1, QStringLiteral("3"));
    grid.setText(swimmercol::Sex, 1, QString());
    const CellProblem p = check(1);
    EXPECT_EQ(p.message, QStringLiteral("性別が入力されていません。入力してください。"));
    EXPECT_EQ(p.col, swimmercol::Sex);
    // A school type mt1300 lacks sets no range.
    grid.setText(swimmercol::Sex, 2, QStringLiteral("1:男子"));
    grid.setText(swimmercol::School, 2, QStringLiteral("9:幼稚園"));
    // Grade 9 would be refused for 小学, whose grades end at 6.
    grid.setText(swimmercol::Grade, 2, QStringLiteral("9"));
    EXPECT_FALSE(check(2));
}

TEST_F(SwimmerRowCheck, ANumberNewToTheRow) {
    // The check also writes to the grid: it empties a number cell that holds 0, so a caller must
    // read the cell again afterwards.
    grid.setText(swimmercol::Number, 1, QStringLiteral("0"));
    EXPECT_FALSE(check(1));
    EXPECT_EQ(grid.text(swimmercol::Number, 1), QString());  // 0 means none: a new number
    grid.setText(swimmercol::Number, 1, QStringLiteral("99"));
    EXPECT_EQ(check(1).message, QStringLiteral("登録番号99の選手は既に登録されています。正しく設定してください。"));
    // The swimmer's own stored number passes.
    grid.setRowItemData(1, 99);
    // The row's item data is the number it was loaded under. As it equals the typed 99, the number
    // is not taken for another swimmer's.
    EXPECT_FALSE(check(1));
    grid.setText(swimmercol::Number, 2, QStringLiteral("99"));
    // Number 99 is both stored and typed in row 1, and the message names row 1, so the rows of the
    // grid are compared before the stored numbers.
    EXPECT_EQ(check(2).message, QStringLiteral("1行目で番号が重複しています。正しく設定してください。"));
    grid.setRowHidden(1, true);  // deleted in the same save
    // A hidden row no longer counts as a duplicate, so the check goes on to the stored numbers,
    // where 99 is still found.
    EXPECT_EQ(check(2).message, QStringLiteral("登録番号99の選手は既に登録されています。正しく設定してください。"));
}
