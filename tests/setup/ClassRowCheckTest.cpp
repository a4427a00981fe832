// The row check of the class grid.
#include <gtest/gtest.h>

#include "setup/ClassRowCheck.h"

namespace {

// Feeds made-up rows of the class grid to checkClassRow and compares the column and message it
// reports. row() builds the input from a short cell list and adds the headings, the school list,
// the row's key and a grade-range lookup. A table of cases covers the accepted and refused rows;
// two further tests cover what the check writes back into the cells and how it looks for a number
// used twice. Reported columns count from 1 with 0 for no problem, while the cells are indexed
// from 0.
const QStringList kHeadings{"No", "名称", "ｶﾅ", "生年月日開始", "生年月日終了", "学年開始", "学年開始", "学年終了",
                            "学年終了", "年齢開始", "年齢終了"};
const QStringList kSchools{"1:小学", "2:中学", "3:高校"};

// A key of 0, the default, makes the row one typed in on the screen; a loaded row passes its own
// key, which turns the duplicate-number report off.
ClassCheckInput row(const QStringList& cells, qint32 key = 0) {
    ClassCheckInput in;
    // The cells are filled up with empty strings to the full column count, so a case may stop at
    // the last column it needs and the later ones read as not entered.
    in.cells = cells;
    while (in.cells.size() < kClassColumns) in.cells << QString();
    in.headers = kHeadings;
    in.schools = kSchools;
    in.key = key;
    // The lookup goes by the school's name without its number: "1:小学" in a cell has to arrive here
    // as 小学 for the limits 1 to 6 to apply. An empty result means the school has no limits, so its
    // grades are not range tested.
    in.gradeRange = [](const QString& school) -> std::optional<GradeRange> {
        if (school == QStringLiteral("小学")) return GradeRange{1, 6};
        if (school == QStringLiteral("中学")) return GradeRange{1, 3};
        return std::nullopt;  // 高校 has no mt1300 row here
    };
    return in;
}

struct Case {
    const char* what;
    QStringList cells;
    // The column tells apart problems whose text is the same: columns 6 and 7 share the heading
    // 学年開始, as 8 and 9 share 学年終了, so a missing school and a missing grade may read alike.
    int col;
    QString message;
};

// One text serves all reversed pairs. Birth dates report it at the end date (5), but schools with
// grades and ages report it at the start (6 and 10).
const QString kOrder = QStringLiteral("開始≦終了になるよう入力してください。");

}  // namespace

// Some results depend on how empty cells count. With one school at both ends, start grade 2 and no
// end grade is a reversed pair, not a missing value. A start age of "0" with end age 10 is a
// missing start at column 10, because zero is taken as not entered.
TEST(ClassRowCheck, RulesInOrder) {
    const std::vector<Case> cases{
        {"a name and nothing else", {"", "一般"}, 0, {}},
        {"number not numeric", {"A1", "一般"}, 1, QStringLiteral("Noは数値を入力してください。")},
        {"no name", {"1", " "}, 2, QStringLiteral("名称が入力されていません。入力してください。")},
        {"only the end birth date", {"1", "A", "", "", "2006/04/01"}, 4,
         QStringLiteral("生年月日開始が入力されていません。入力してください。")},
        {"only the start birth date", {"1", "A", "", "2005/04/02", ""}, 5,
         QStringLiteral("生年月日終了が入力されていません。入力してください。")},
        {"birth dates in order", {"1", "A", "", "2005/04/02", "2006/04/01"}, 0, {}},
        {"birth dates reversed", {"1", "A", "", "2006/04/01", "2005/04/02"}, 5, kOrder},
        {"start no date", {"1", "A", "", "2006/02/30", "2006/04/01"}, 4,
         QStringLiteral("生年月日開始に正しい日付を入力してください。")},
        {"end before 1850", {"1", "A", "", "2006/01/01", "1849/12/31"}, 5,
         QStringLiteral("生年月日終了に正しい日付を入力してください。")},
        // Birth dates stored in every form a date box reads, compared as dates.
        {"birth dates stored as typed", {"1", "A", "", "2005/4/2", "2006/4/1"}, 0, {}},
        {"birth dates as eight digits", {"1", "A", "", "20050402", "2006-04-01"}, 0, {}},
        {"stored as typed, reversed", {"1", "A", "", "2005/10/1", "2005/9/30"}, 5, kOrder},
        {"eight digits that are no date", {"1", "A", "", "20051302", "2006/04/01"}, 4,
         QStringLiteral("生年月日開始に正しい日付を入力してください。")},
        {"grade without school", {"1", "A", "", "", "", "", "2"}, 6,
         QStringLiteral("学年開始が入力されていません。入力してください。")},
        {"end grade without school", {"1", "A", "", "", "", "1:小学", "2", "", "3"}, 8,
         QStringLiteral("学年終了が入力されていません。入力してください。")},
        {"only an end school", {"1", "A", "", "", "", "", "", "2:中学"}, 6,
         QStringLiteral("学年開始が入力されていません。入力してください。")},
        {"only a start school", {"1", "A", "", "", "", "2:中学"}, 8,
         QStringLiteral("学年終了が入力されていません。入力してください。")},
        {"schools reversed", {"1", "A", "", "", "", "2:中学", "1", "1:小学"}, 6, kOrder},
        {"same school, grade 2 to none", {"1", "A", "", "", "", "1:小学", "2", "1:小学"}, 6, kOrder},
        {"same school, grades in order", {"1", "A", "", "", "", "1:小学", "2", "1:小学", "4"}, 0, {}},
        {"start grade out of range", {"1", "A", "", "", "", "1:小学", "7", "2:中学", "1"}, 7,
         QStringLiteral("学年開始は、1～6の範囲で入力してください。")},
        {"end grade out of range", {"1", "A", "", "", "", "1:小学", "1", "2:中学", "4"}, 9,
         QStringLiteral("学年終了は、1～3の範囲で入力してください。")},
        {"a school without mt1300 row is not range tested", {"1", "A", "", "", "", "3:高校", "8", "3:高校", "9"}, 0, {}},
        {"ages 10 to none", {"1", "A", "", "", "", "", "", "", "", "10", ""}, 11,
         QStringLiteral("年齢終了が入力されていません。入力してください。")},
        {"ages none to 10", {"1", "A", "", "", "", "", "", "", "", "0", "10"}, 10,
         QStringLiteral("年齢開始が入力されていません。入力してください。")},
        {"ages 12 to 10", {"1", "A", "", "", "", "", "", "", "", "12", "10"}, 10, kOrder},
        {"ages 0 and 0", {"1", "A", "", "", "", "", "", "", "", "0", "0"}, 0, {}},
    };
    for (const Case& c : cases) {
        // The check gets a named, changeable row because it may empty cells in it; a new one for
        // each case keeps those changes out of the next.
        ClassCheckInput in = row(c.cells);
        const RowProblem p = checkClassRow(in);
        EXPECT_EQ(c.col, p.col) << c.what;
        EXPECT_EQ(c.message, p.message) << c.what;
    }
}

TEST(ClassRowCheck, ZeroNumbersGradesAndAgesAreEmptied) {
    // The start grade 0 is emptied rather than refused as outside 1 to 6, and an empty start
    // before grade 3 in the same school is in order, so the row passes.
    ClassCheckInput in = row({"0", "一般", "", "", "", "1:小学", "0", "1:小学", "3", "0", "0"});
    EXPECT_FALSE(checkClassRow(in));
    EXPECT_EQ(QString(), in.cells[kClassNo - 1]);
    EXPECT_EQ(QString(), in.cells[kClassGradeFrom - 1]);
    EXPECT_EQ(QStringLiteral("3"), in.cells[kClassGradeTo - 1]);
    EXPECT_EQ(QString(), in.cells[kClassAgeFrom - 1]);
    EXPECT_EQ(QString(), in.cells[kClassAgeTo - 1]);
}

TEST(ClassRowCheck, ATypedNumberMustBeNewALoadedOneIsNeverReported) {
    ClassCheckInput typed = row({"5", "B"});
    // Numbers are compared by value, not as text: "5.0" equals the typed "5" and is met before the
    // plain "5". The row named in the message comes from the same position in otherRows, here 3,
    // so both lists must stay in step.
    typed.otherNumbers = {"1", "", "5.0", "5"};
    typed.otherRows = {1, 2, 3, 5};
    const RowProblem p = checkClassRow(typed);
    EXPECT_EQ(kClassNo, p.col);
    EXPECT_EQ(QStringLiteral("3行目で番号が重複しています。正しく設定してください。"), p.message);

    ClassCheckInput loaded = row({"5", "B"}, 5);
    loaded.otherNumbers = {"5"};
    loaded.otherRows = {1};
    EXPECT_FALSE(checkClassRow(loaded));
}
