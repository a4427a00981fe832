// The entry list per swimmer: a ruled block per swimmer of the swimmer screen's grid
// with its individual entries, the 39-line page plan counted from the printed entries,
// the marks and times, and the affiliation slot of the meet.
#include <gtest/gtest.h>

#include "ListTestSupport.h"
#include "reports/EntrySheet.h"
#include "reports/Rpt020500.h"

namespace {

class Rpt020500Test : public ListMeetTest {
protected:
    void SetUp() override {
        ListMeetTest::SetUp();
        meet.setting(QStringLiteral("クラス分け"), true).setting(QStringLiteral("選手使用所属"), 1);
    }
    // A swimmer of the grid (and of the swimmer table, for its entries).
    void swimmer(int number, const QString& school = QStringLiteral("2:中学"), const QString& grade = QStringLiteral("2")) {
        meet.addSwimmer({.number = number, .name = QStringLiteral("選手%1").arg(number)});
        grid.add({{1, QString::number(number)}, {2, QStringLiteral("選手%1").arg(number)}, {3, QStringLiteral("ｾﾝｼｭ")},
                  {7, QStringLiteral("所属A")}, {8, QStringLiteral("ｼｮｿﾞｸA")}, {10, QStringLiteral("所属B")},
                  {11, QStringLiteral("ｼｮｿﾞｸB")}, {15, school}, {16, grade}, {18, QStringLiteral("13")},
                  {22, QStringLiteral("1300123")}, {23, QStringLiteral("N%1").arg(number)}});
    }
    void entry(int swimmer, const QString& stroke, const QString& distance = QStringLiteral(" 100m"), int classNo = 0,
               const QVariant& time = QStringLiteral(" 1:05.00")) {
        meet.addEntry({.swimmer = swimmer, .stroke = stroke, .distance = distance, .classNo = classNo, .entryTime = time});
    }
};

}  // namespace

TEST_F(Rpt020500Test, ASwimmersBlockMarksItsEntriesInTheirStrokeColumns) {
    swimmer(7);
    entry(7, QStringLiteral("自由形"), QStringLiteral("  50m"), 3, QStringLiteral("   28.5#"));
    entry(7, QStringLiteral("平泳ぎ"), QStringLiteral(" 100m"), 0, QStringLiteral("99:99.99"));
    entry(7, QStringLiteral("個人メドレー"), QStringLiteral(" 200m"), 0, QVariant());
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020500, t), 1);
    // Identity on two lines.
    EXPECT_EQ(at(t, 1, 12, 59), QStringLiteral("1300123"));
    EXPECT_EQ(at(t, 1, 39, 59), QStringLiteral("選手7"));
    EXPECT_EQ(at(t, 1, 65, 59), QStringLiteral("所属A"));
    EXPECT_EQ(at(t, 1, 95, 59), QStringLiteral("中2"));
    EXPECT_EQ(at(t, 1, 108, 59), QStringLiteral("   7"));
    EXPECT_EQ(at(t, 1, 12, 63), QStringLiteral("N7"));
    EXPECT_EQ(at(t, 1, 39, 63), QStringLiteral("ｾﾝｼｭ"));
    EXPECT_EQ(at(t, 1, 65, 63), QStringLiteral("ｼｮｿﾞｸA"));
    EXPECT_EQ(at(t, 1, 96, 63), QStringLiteral("13"));
    // Entries: the class beside the mark, "#" as 0, no time left blank.
    EXPECT_EQ(at(t, 1, 123, 59), QStringLiteral("○3"));
    EXPECT_EQ(at(t, 1, 175, 59), QStringLiteral("  50m"));
    EXPECT_EQ(at(t, 1, 186, 59), QStringLiteral("   28.50"));
    EXPECT_EQ(at(t, 1, 145, 63), QStringLiteral("○"));
    EXPECT_TRUE(at(t, 1, 186, 63).isNull());
    EXPECT_EQ(at(t, 1, 167, 67), QStringLiteral("○"));
    EXPECT_TRUE(at(t, 1, 186, 67).isNull());
    // Ruled 16 mm high: the block of three entries.
    bool bottom = false;
    for (const auto& l : t.lines()) bottom = bottom || (qAbs(l.y1 - 73) < 0.01 && qAbs(l.y2 - 73) < 0.01 && l.x1 == 10);
    EXPECT_TRUE(bottom);
    EXPECT_EQ(at(t, 1, 70, 19), QStringLiteral("エントリー一覧 "));
    expectClean(t, 290);
}

TEST_F(Rpt020500Test, NineteenSwimmersFillAPageTheTwentiethOpensTheNext) {
    for (int n = 1; n <= 20; ++n) {
        swimmer(n);
        entry(n, QStringLiteral("背泳ぎ"));
    }
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020500, t), 2);
    EXPECT_EQ(column(t, 1, 108, 59, 289).size(), 19);
    EXPECT_EQ(at(t, 2, 108, 59), QStringLiteral("  20"));
    expectClean(t, 290);

    RecordingTarget page2(false);
    EXPECT_EQ(previewPage(funRpt020500, page2, 2), 2);
    EXPECT_EQ(column(page2, 1, 108, 59, 289), QStringList{QStringLiteral("  20")});
    EXPECT_EQ(at(page2, 1, 195, 17), QStringLiteral("   2"));
}

TEST_F(Rpt020500Test, RelayAndOtherStrokesAreNeitherPrintedNorCounted) {
    // 13 swimmers of three printed entries fill 39 lines; each also has entries of other
    // strokes, which would push the plan onto more pages if they counted.
    for (int n = 1; n <= 14; ++n) {
        swimmer(n);
        for (const QString& stroke : {QStringLiteral("自由形"), QStringLiteral("背泳ぎ"), QStringLiteral("平泳ぎ")})
            entry(n, stroke);
        entry(n, QStringLiteral("リレー"));
        entry(n, QStringLiteral("水中ウォーク"));
    }
    RecordingTarget t(true);
    EXPECT_EQ(printAll(funRpt020500, t), 2);
    EXPECT_EQ(column(t, 1, 108, 59, 289).size(), 13);
    EXPECT_EQ(column(t, 2, 108, 59, 289).size(), 1);
    expectClean(t, 290);
}

TEST_F(Rpt020500Test, TheMeetsSlotChoosesTheAffiliationAndClassesTheirMarks) {
    meet.setting(QStringLiteral("選手使用所属"), 2).setting(QStringLiteral("クラス分け"), false);
    swimmer(1, QStringLiteral("5:一般"), QString());
    swimmer(2, QStringLiteral("3:高校"), QStringLiteral("0"));
    entry(1, QStringLiteral("バタフライ"), QStringLiteral(" 100m"), 4);
    grid.sex = 2;
    RecordingTarget t(true);
    printAll(funRpt020500, t);
    EXPECT_EQ(at(t, 1, 65, 59), QStringLiteral("所属B"));
    EXPECT_EQ(at(t, 1, 65, 63), QStringLiteral("ｼｮｿﾞｸB"));
    EXPECT_EQ(at(t, 1, 156, 59), QStringLiteral("○")) << "no class without classes";
    EXPECT_TRUE(at(t, 1, 95, 59).isNull()) << "一般 has no short form";
    EXPECT_EQ(at(t, 1, 95, 71), QStringLiteral("高")) << "grade 0 prints the short form alone";
    EXPECT_EQ(at(t, 1, 70, 19), QStringLiteral("エントリー一覧 (女子)"));

    grid.selected = {2};
    RecordingTarget selected(true);
    EXPECT_EQ(printAll(funRpt020500, selected), 1);
    EXPECT_EQ(column(selected, 1, 108, 59, 289), QStringList{QStringLiteral("   2")});
}

TEST(EntrySheetTest, PagesHold39LinesASwimmerTakingAtLeastTwo) {
    const auto sheets = [](std::vector<int> entries) {
        std::vector<SwimmerSheet> out;
        for (int n : entries) {
            SwimmerSheet s;
            s.entries.resize(size_t(n));
            out.push_back(s);
        }
        return out;
    };
    const auto shape = [](const std::vector<std::vector<size_t>>& pages) {
        std::vector<size_t> sizes;
        for (const auto& p : pages) sizes.push_back(p.size());
        return sizes;
    };
    EXPECT_EQ(shape(sheetPages(sheets(std::vector<int>(19, 0)))), (std::vector<size_t>{19}));
    EXPECT_EQ(shape(sheetPages(sheets(std::vector<int>(20, 2)))), (std::vector<size_t>{19, 1}));
    // 30 lines used, then a swimmer of 10 entries opens the next page.
    EXPECT_EQ(shape(sheetPages(sheets({10, 10, 10, 10}))), (std::vector<size_t>{3, 1}));
    // A swimmer of more entries than a page holds still gets a page, never an empty one before it.
    EXPECT_EQ(shape(sheetPages(sheets({45, 2}))), (std::vector<size_t>{1, 1}));
    EXPECT_TRUE(sheetPages({}).empty());
}
