// The row rules of the pool conditions log.
#include <gtest/gtest.h>

#include "setup/PoolConditionRules.h"

namespace {

// In the order of the cells, since the messages quote them: a problem in column 4 names the fourth
// header, 室温(℃).
const QStringList kHeaders{QStringLiteral("日付"),    QStringLiteral("時刻"),    QStringLiteral("天気"),
                           QStringLiteral("室温(℃)"), QStringLiteral("水温(℃)"), QStringLiteral("湿度(%)")};

// The expected column counts from 1, and 0 with an empty message means the row has no problem.
struct Case {
    const char* what;
    QStringList cells;
    int col;
    QString message;
};

}  // namespace

// Only the leftmost problem is reported. The "day before" row has five blank cells as well, yet
// the answer is column 1. In the last row the blank temperatures pass, so the first problem is
// column 6.
TEST(PoolConditionRules, FirstProblemInColumnOrder) {
    const QString first = QStringLiteral("2024/07/01");
    const QString last = QStringLiteral("2024/07/03");
    const std::vector<Case> cases{
        {"complete row", {"2024/07/02", "10:00", "晴れ", "30.5", "27.0", "60.0"}, 0, {}},
        {"first and last day pass", {"2024/07/01", "10:00", "晴れ", "1", "1", "1"}, 0, {}},
        {"last day passes", {"2024/07/03", "23:59", "雪", "1", "1", "1"}, 0, {}},
        {"no date", {" ", "10:00", "晴れ", "1", "1", "1"}, 1, QStringLiteral("日付が入力されていません。入力してください。")},
        {"day before", {"2024/06/30", "", "", "", "", ""}, 1,
         QStringLiteral("日付は2024/07/01～2024/07/03の範囲で入力してください。")},
        {"day after", {"2024/07/04", "10:00", "晴れ", "1", "1", "1"}, 1,
         QStringLiteral("日付は2024/07/01～2024/07/03の範囲で入力してください。")},
        {"no time", {"2024/07/02", "", "晴れ", "1", "1", "1"}, 2, QStringLiteral("時刻が入力されていません。入力してください。")},
        {"no weather", {"2024/07/02", "10:00", "", "1", "1", "1"}, 3,
         QStringLiteral("天気が入力されていません。入力してください。")},
        {"air not a number", {"2024/07/02", "10:00", "雨", "A1", "1", "1"}, 4,
         QStringLiteral("室温(℃)は数値を入力してください。")},
        {"humidity not a number", {"2024/07/02", "10:00", "雨", "", "", "x"}, 6,
         QStringLiteral("湿度(%)は数値を入力してください。")},
    };
    for (const Case& c : cases) {
        // The check works on a copy because it may write to the cells: blank numbers are replaced
        // by zero.
        QStringList cells = c.cells;
        const RowProblem p = checkPoolConditionRow(cells, kHeaders, first, last);
        EXPECT_EQ(c.col, p.col) << c.what;
        EXPECT_EQ(c.message, p.message) << c.what;
    }
}

// The day and the period compared as dates, whatever form each is stored in: a period
// stored as "2024/7/1" takes 2024/07/02 (as texts "2024/07/02" sorts before it) and refuses
// 2024/07/10; the refusal shows the period as dates.
TEST(PoolConditionRules, TheDayAndThePeriodCompareAsDates) {
    const QString outside = QStringLiteral("日付は2024/07/01～2024/07/03の範囲で入力してください。");
    const struct {
        const char *day, *first, *last;
        bool taken;
    } cases[] = {
        {"2024/07/02", "2024/7/1", "2024/7/3", true},  {"2024/07/01", "20240701", "20240703", true},
        {"2024/7/3", "2024-07-01", "2024/07/03", true}, {"2024/07/10", "2024/7/1", "2024/7/3", false},
        {"20240630", "2024/7/1", "2024/7/3", false},    {"2024/07/02", "", "2024/07/03", false},
    };
    for (const auto& c : cases) {
        QStringList cells{QString::fromLatin1(c.day), "10:00", "晴れ", "1", "1", "1"};
        const RowProblem p = checkPoolConditionRow(cells, kHeaders, QString::fromLatin1(c.first), QString::fromLatin1(c.last));
        // Only the column tells the outcome here: 0 for a day taken, 1 for a day refused.
        EXPECT_EQ(p.col, c.taken ? 0 : 1) << c.day << " in " << c.first << "～" << c.last;
        // An empty start refuses the day too, but the expected text shows a full period, so the
        // message is compared only where a start is given.
        if (!c.taken && *c.first) EXPECT_EQ(p.message, outside) << c.day;
    }
    // "2024/07/01" and "20240701" are the same day, so the second row is a duplicate of the first,
    // and the result is 2.
    EXPECT_TRUE(findSameDayAndTime({{"2024/07/01", "10:00"}, {"20240701", "10:00"}}, {false, false}, 0) == 2)
        << "one day in two forms";
}

TEST(PoolConditionRules, BlankNumbersBecomeZero) {
    QStringList cells{"2024/07/02", "10:00", "晴れ", "", " ", "55"};
    // The result converts to bool and is true when there is a problem, so false means the row
    // passed.
    EXPECT_FALSE(checkPoolConditionRow(cells, kHeaders, "2024/07/01", "2024/07/03"));
    // An empty cell and one with only a space both become "0", while "55" keeps its text.
    EXPECT_EQ((QStringList{"0", "0", "55"}), cells.mid(3));
}

// The last argument is the index, from 0, of the row to compare with those below it; the result is
// a row number from 1, or 0 for none. From index 0 the match at index 2 gives 3, and with that row
// deleted the next match gives 4.
TEST(PoolConditionRules, SameDayAndTimeIsFoundBelowAndDeletedRowsDoNotCount) {
    const std::vector<std::pair<QString, QString>> rows{
        {"2024/07/01", "10:00"}, {"2024/07/01", "11:00"}, {"2024/07/01", "10:00"}, {"2024/07/01", "10:00"}};
    EXPECT_EQ(3, findSameDayAndTime(rows, {false, false, false, false}, 0));
    EXPECT_EQ(4, findSameDayAndTime(rows, {false, false, true, false}, 0));  // row 3 was deleted
    EXPECT_EQ(0, findSameDayAndTime(rows, {false, false, true, true}, 0));
    EXPECT_EQ(0, findSameDayAndTime(rows, {false, false, false, false}, 3));  // rows above are not looked at
    // The number goes into the text unchanged, as findSameDayAndTime already counts rows from 1.
    EXPECT_EQ(QStringLiteral("3行目で日付・時刻が重複しています。正しく設定してください。"), sameDayAndTimeText(3));
}
