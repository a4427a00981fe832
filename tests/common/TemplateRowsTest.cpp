/*
 * Checks the rows that a new data file starts with: record names, lane boxes, grade ages, meet
 * settings and code tables. Single tables are fetched through their own functions, the whole set
 * through templateRows and codeTableRows, and all come as TableRows with a table name, columns and
 * rows of values. Rows and tables are mostly picked by index, so their order is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include "common/TemplateRows.h"

using namespace schema;

namespace {

// at() throws for an index that is too large, so a missing row fails the test instead of reading
// past the end.
QVariantList rowOf(const TableRows& r, int i) { return r.rows.at(size_t(i)); }

TEST(TemplateRows, RecordKindsWithoutClasses) {
    const TableRows r = defaultSinMeiRows(false);
    // Ten rows under code 0, numbered up to 10, are followed by five standards whose codes go from
    // 100 to 500. Row 9 shows that an unused number still has a row, with empty texts.
    ASSERT_EQ(r.rows.size(), 15u);
    EXPECT_EQ(rowOf(r, 0), QVariantList({0, 1, "世界", "WR", "一般"}));
    EXPECT_EQ(rowOf(r, 4), QVariantList({0, 5, "学童", "ER", "小学"}));
    EXPECT_EQ(rowOf(r, 5), QVariantList({0, 6, "大会", "GR", ""}));
    EXPECT_EQ(rowOf(r, 9), QVariantList({0, 10, "", "", ""}));
    // Standards: full-width digit in the name, half-width in the kana, target "0".
    EXPECT_EQ(rowOf(r, 10), QVariantList({100, 1, "標準１", "Q1", "0"}));
    EXPECT_EQ(rowOf(r, 14), QVariantList({500, 5, "標準５", "Q5", "0"}));
}

TEST(TemplateRows, RecordKindsWithClasses) {
    const TableRows r = defaultSinMeiRows(true);
    // 10 rows under code 0, 99 for the classes and 5 standards make 114. The meet record leaves
    // row 5, which stays as an empty row, and appears once per class instead: class 1 is at index
    // 10 and class 99 at index 108, which moves the standards to index 109.
    ASSERT_EQ(r.rows.size(), 114u);
    EXPECT_EQ(rowOf(r, 5), QVariantList({0, 6, "", "", ""}));
    EXPECT_EQ(rowOf(r, 10), QVariantList({1, 1, "大会", "GR", ""}));
    EXPECT_EQ(rowOf(r, 108), QVariantList({99, 1, "大会", "GR", ""}));
    EXPECT_EQ(rowOf(r, 109), QVariantList({100, 1, "標準１", "Q1", "0"}));
}

TEST(TemplateRows, LaneBoxesAndGradeAges) {
    const TableRows lanes = defaultLaneBoxRows();
    ASSERT_EQ(lanes.rows.size(), 10u);
    EXPECT_EQ(rowOf(lanes, 0), QVariantList({1, 1, true}));
    EXPECT_EQ(rowOf(lanes, 9), QVariantList({10, 0, true}));  // one-digit box: lane 10 is box 0

    // The ages carry on from one kind of school to the next: the first grade of 小学 is 7, and that
    // of 中学, six rows later, is 13.
    const TableRows ages = defaultGradeAgeRows();
    ASSERT_EQ(ages.rows.size(), 25u);
    EXPECT_EQ(rowOf(ages, 0), QVariantList({"小学", 1, 7}));
    EXPECT_EQ(rowOf(ages, 6), QVariantList({"中学", 1, 13}));
    EXPECT_EQ(rowOf(ages, 12), QVariantList({"高専", 1, 16}));
    EXPECT_EQ(rowOf(ages, 24), QVariantList({"大学", 8, 26}));
}

TEST(TemplateRows, MeetSettingsRowTakesClassesAndName) {
    const TableRows r = defaultTaikaiRow(true, "  第1回  ");
    // Stops the test on a wrong count, as the loop below reads values and columns up to index 47.
    ASSERT_EQ(r.columns.size(), 48);
    const Table& t = *findTable("大会設定");
    EXPECT_EQ(r.columns, t.columnNames().mid(0, 48));  // written in the table's order
    // The blanks around the name must survive, so the function may not trim it.
    EXPECT_EQ(r.rows[0][0], QVariant("  第1回  "));
    EXPECT_EQ(r.rows[0][6], QVariant(true));
    // Every value but the name and the class choice equals the column's default.
    for (int i = 7; i < 48; ++i) EXPECT_EQ(r.rows[0][i], t.columns[size_t(i)].defaultValue) << r.columns[i].toStdString();
}

TEST(TemplateRows, TheTemplateHasANamelessMeetWithoutClasses) {
    const auto rows = templateRows(Layout::Current);
    QStringList tables;
    for (const TableRows& r : rows) tables << r.table;
    // The order counts, not just the names: the checks below take the settings from position 0 and
    // the record names from position 2.
    EXPECT_EQ(tables, QStringList({"大会設定", "レーンボックス", "新記録名称", "学種年齢", "mt1000", "mt1100",
                                   "mt1200", "mt1300", "mt1400"}));
    EXPECT_EQ(rows[0].rows[0][0], QVariant(QString("")));
    EXPECT_EQ(rows[0].rows[0][6], QVariant(false));
    // 15 rows is the size without classes; with them there would be 114.
    EXPECT_EQ(rows[2].rows.size(), 15u);
}

TEST(TemplateRows, CodeTables) {
    const auto codes = codeTableRows();
    ASSERT_EQ(codes.size(), 5u);
    EXPECT_EQ(codes[0].rows, std::vector<QVariantList>({{0}}));
    EXPECT_EQ(codes[1].rows[6], QVariantList({"メドレーリレー", 7, 2}));
    // Distances are filled with blanks in front to five characters, the width of "1500m".
    EXPECT_EQ(codes[2].rows[0], QVariantList({"  25m", 1, 1}));
    EXPECT_EQ(codes[2].rows[6], QVariantList({"1500m", 7, 1}));
    EXPECT_EQ(codes[3].rows[0][0], QVariant("小学"));
    EXPECT_EQ(codes[3].rows[5][0], QVariant("高専"));
    // Round texts carry the round code of the event record.
    for (const auto& [text, code] : std::vector<std::pair<QString, int>>{
             {"予選", 1}, {"タイム決勝", 2}, {"決勝", 3}, {"Ｂ決勝", 4}, {"スイムオフ", 5}, {"準決勝", 6}, {"Ａ決勝", 7}}) {
        // Becomes true only when a row has the text and also the expected code, so a missing text
        // fails just as a wrong code does.
        bool found = false;
        for (const QVariantList& r : codes[4].rows)
            if (r[0].toString() == text) found = r[1].toInt() == code;
        EXPECT_TRUE(found) << text.toStdString();
    }
}

// The older layout has a table the current one lacks in the list above, and has no grade ages.
TEST(TemplateRows, TheVer46TemplateKeepsOnlyItsOwnTablesAndColumns) {
    const auto rows = templateRows(Layout::Ver46);
    QStringList tables;
    for (const TableRows& r : rows) tables << r.table;
    EXPECT_FALSE(tables.contains("学種年齢"));
    EXPECT_TRUE(tables.contains("SWPSYS"));
    EXPECT_FALSE(templateRows(Layout::Current).empty());
    for (const TableRows& r : rows) {
        if (r.table != "大会設定") continue;
        EXPECT_EQ(r.columns.size(), 26);
        // Values belong to columns by position, so both lists have to be shortened to the same 26.
        EXPECT_EQ(r.rows[0].size(), 26);
        EXPECT_EQ(r.columns.last(), "印刷用競技番号");
    }
}

}  // namespace
