/*
 * Pins down the table definitions that the meet files are built from: the template's tables and
 * their order, column positions, the part shared with the Ver4.6 layout, index names, defaults and
 * collations. The tests only read the schema's lists, through findTable, templateTables and the
 * lists by home, and open no database. Several expectations are positions or counts, so inserting
 * or moving a column fails here even when every name is still present.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "common/MeetSchema.h"

using namespace schema;

namespace {

// Turns an unknown name into an exception, so a misspelt table fails its test with the name in the
// message instead of dereferencing null. The reference is to the schema's own entry, not to a
// copy.
const Table& table(const QString& name) {
    const Table* t = findTable(name);
    if (!t) throw std::runtime_error("no table " + name.toStdString());
    return *t;
}

// Lets the tests state positions as people count columns. For example, 23 to 25 becomes mid(22,
// 3), the 0-based indexes 22, 23 and 24.
QStringList names(const Table& t, int from, int to) {  // 1-based, inclusive
    return t.columnNames().mid(from - 1, to - from + 1);
}

TEST(MeetSchema, TemplateTablesComeInDBCheckOrderWithTheVer46TablesFirst) {
    QStringList order;
    for (const Table* t : templateTables()) order << t->name;
    EXPECT_EQ(order, QStringList({"大会設定", "プログラム", "記録マスター", "選手マスター", "エントリー",
                                  "チームマスター", "所属", "団体", "加盟団体", "クラス", "レーンボックス",
                                  "プールコンディション", "新記録名称", "新記録", "SWPNT", "SWRSTN", "SWPTOT",
                                  "SWPSYS", "SWPSET", "mt1000", "mt1100", "mt1200", "mt1300", "mt1400",
                                  "学種年齢", "CLASS", "CLASSAGE", "複数クラス指定"}));
    // The old tables are the first 24 names, 大会設定 to mt1400, so index 24 is 学種年齢, the first newer
    // one. The count works as a boundary only while no newer table is placed among the old ones.
    EXPECT_EQ(oldTableCount(), 24);
    // A restored Ver4.6 file must not have the marker table of the later older layout.
    EXPECT_GE(order.indexOf(kMultiClassTable), oldTableCount());
}

TEST(MeetSchema, AccessTableIsAMeetTableButNotOfTheTemplate) {
    const Table& t = table("ACCESS_TABLE");
    EXPECT_EQ(t.home, Home::Meet);
    // Building the template must skip this table although it belongs to the meet file; it is
    // created by statements of its own.
    EXPECT_FALSE(t.inTemplate);
    EXPECT_EQ(t.columnNames(), QStringList({"番号", "lUID", "組", "フラグ", "予備"}));
    const Index* ix = t.index("メインキー");
    ASSERT_TRUE(ix);
    EXPECT_EQ(ix->columns, QStringList({"番号", "lUID", "組"}));
    EXPECT_FALSE(ix->primary);
    EXPECT_TRUE(ix->unique);  // one row per mark
}

TEST(MeetSchema, RecordMasterStandardsStandAtTheirFixedPositions) {
    const Table& t = table("記録マスター");
    ASSERT_EQ(t.columns.size(), 46u);
    // Written by position: 標準n at 0-based 35+n, 中間標準n at 40+n.
    for (int n = 1; n <= 5; ++n) {
        // For n from 1 to 5 the two runs cover the indexes 36 to 40 and 41 to 45, which ends
        // exactly at the last of the 46 columns. A column inserted before them would send values
        // written by position into the wrong fields.
        EXPECT_EQ(t.columnIndex(QStringLiteral("標準%1").arg(n)), 35 + n);
        EXPECT_EQ(t.columnIndex(QStringLiteral("中間標準%1").arg(n)), 40 + n);
    }
    EXPECT_EQ(names(t, 23, 25), QStringList({"ラップ１", "ラップ２", "ラップ３"}));
    EXPECT_EQ(t.oldColumnCount, 29);
    EXPECT_EQ(t.columns[28].name, "予備");
    EXPECT_EQ(t.columns[29].name, "リアクション");  // the first column the Ver4.6 layout lacks
}

TEST(MeetSchema, TheVer46LayoutIsALeadingPartOfEachTable) {
    // An empty newerTail means that the tail is not compared, not that there is none: 大会設定 has 26
    // old columns out of 52.
    struct Case { const char* table; int oldCount; QStringList newerTail; };
    const Case cases[] = {
        {"大会設定", 26, {}},
        {"プログラム", 13, {"Point", "計算", "lYosenUID"}},
        {"選手マスター", 22, {"登録団体"}},
        {"エントリー", 8, {}},
        {"mt1300", 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const Table& t = table(c.table);
        EXPECT_EQ(t.oldColumnCount, c.oldCount);
        // The columns from index oldCount on are the newer ones. For プログラム, mid(13) gives Point,
        // 計算 and lYosenUID, so a new column has to go at the end to keep the old part leading.
        if (!c.newerTail.isEmpty())
            EXPECT_EQ(t.columnNames().mid(c.oldCount), c.newerTail);
    }
    // 大会設定: the first 26 columns end with 印刷用競技番号; FLDB..FLDF lived in SWPSYS.
    EXPECT_EQ(table("大会設定").columns[25].name, "印刷用競技番号");
    for (const Table* t : templateTables()) {
        SCOPED_TRACE(t->name.toStdString());
        EXPECT_LE(t->columns.size(), 100u);
        EXPECT_LE(t->oldColumnCount, 50);
    }
    // An old column count of 0 marks a table that the Ver4.6 layout does not have at all.
    for (const char* newer : {"学種年齢", "CLASS", "CLASSAGE", "複数クラス指定"})
        EXPECT_EQ(table(newer).oldColumnCount, 0) << newer;
}

TEST(MeetSchema, MeetSettingsColumnsFollowTheInitialisationOrder) {
    const Table& t = table("大会設定");
    // The exact count goes with the position checks below: together they catch a column added at
    // the end as well as one slipped in between.
    ASSERT_EQ(t.columns.size(), 52u);
    EXPECT_EQ(names(t, 1, 8), QStringList({"大会名1", "大会名2", "開催地", "始期間", "終期間", "備考",
                                           "クラス分け", "プール"}));
    EXPECT_EQ(names(t, 39, 48), QStringList({"FLDB", "FLDC", "FLDD", "FLDE", "FLDF", "iLMode1", "iLMode2",
                                             "iLSecond", "iLSet", "iLCount"}));
    EXPECT_EQ(names(t, 49, 52), QStringList({"基準日", "bNew", "iBaseAge", "P4Relay"}));
    EXPECT_EQ(t.column("備考")->type, ColumnType::Memo);
    EXPECT_TRUE(t.keepTemplateRows);
}

TEST(MeetSchema, NamesAreFoundIgnoringCaseAndWidth) {
    // The schema itself mixes widths, half-width in 大会名1 but full-width in 所属名称１, so the cases
    // fold in both directions. The name that comes back is the one the schema holds, not the
    // spelling asked for.
    struct Case { const char* table; const char* spelling; const char* canonical; };
    const Case cases[] = {
        {"大会設定", "大会名１", "大会名1"},  {"大会設定", "bStartlist", "bStartList"},
        {"大会設定", "ihan2", "iHan2"},      {"選手マスター", "所属名称1", "所属名称１"},
        {"選手マスター", "所属名称2カナ", "所属名称２カナ"}, {"記録マスター", "第1泳者", "第１泳者"},
        {"記録マスター", "ラップ1", "ラップ１"}, {"プログラム", "POINT", "Point"},
        {"SWRSTN", "fldsex", "FLDSex"},      {"mt1100", "Isort", "iSort"},
    };
    for (const Case& c : cases) {
        const Column* col = table(c.table).column(QString::fromUtf8(c.spelling));
        ASSERT_TRUE(col) << c.spelling;
        EXPECT_EQ(col->name, QString::fromUtf8(c.canonical));
    }
    // Comparing pointers shows that both spellings lead to the same entry, not to equal copies.
    EXPECT_EQ(findTable("swpnt"), findTable("SWPNT"));
    EXPECT_EQ(findTable("ｓｃｍｓｙｓ出")->home, Home::Work);
    // A name that is not found gives null for tables and columns alike, so callers have to test
    // the result before using it.
    EXPECT_EQ(findTable("no such table"), nullptr);
    EXPECT_EQ(table("所属").column("氏名"), nullptr);
}

TEST(MeetSchema, EveryTableHasDistinctFoldedColumnNamesAndIndexesOverItsOwnColumns) {
    for (const auto* list : {&meetTables(), &connectionTables(), &workTables()}) {
        for (const Table& t : *list) {
            SCOPED_TRACE(t.name.toStdString());
            // Lookups fold case and width, so ラップ1 and ラップ１ in one table would be the same name to
            // them and one column could not be reached. The set therefore holds folded names, and
            // starts empty for each table.
            QSet<QString> seen;
            for (const Column& c : t.columns) {
                EXPECT_FALSE(seen.contains(foldName(c.name))) << c.name.toStdString();
                seen.insert(foldName(c.name));
                // The size goes into the column's type, as in TEXT(14), so a text column without
                // one would have no usable length.
                if (c.type == ColumnType::Text) EXPECT_GT(c.size, 0) << c.name.toStdString();
            }
            // An index may name only columns of its own table; a misspelt one would otherwise
            // first show when the index is created.
            for (const Index& ix : t.indexes)
                for (const QString& c : ix.columns) EXPECT_GE(t.columnIndex(c), 0) << c.toStdString();
        }
    }
}

TEST(MeetSchema, KeysCarryTheNamesTheProgramSeeksBy) {
    // The flag primary also gives the expected uniqueness, since in these cases the primary keys
    // are the unique ones. ACCESS_TABLE, with a unique index that is not primary, does not fit
    // this pattern and has its own test.
    struct Case { const char* table; const char* index; QStringList columns; bool primary; };
    const Case cases[] = {
        {"クラス", "PrimaryKey", {"番号"}, true},
        {"選手マスター", "PrimaryKey", {"選手番号"}, true},
        {"団体", "PrimaryKey", {"団体番号"}, true},
        {"所属", "PrimaryKey", {"所属番号"}, true},
        {"チームマスター", "PrimaryKey", {"チーム番号"}, true},
        {"エントリー", "選手番号", {"選手番号"}, false},
        {"記録マスター", "PrimaryKey", {"UID", "組", "水路"}, true},
        {"新記録", "PrimaryKey", {"記録区分番号", "記録名称番号", "性別", "種目", "距離"}, true},
        {"ＳＣＭＳＹＳ出", "メインキー", {"選手番号", "種目", "距離", "クラス", "タイム", "性別", "特殊"}, false},
        {"システム間出", "メインキー", {"キー"}, true},
        {"システム間入", "メインキー", {"キー"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The index name says nothing about its kind: メインキー is a plain index that allows
        // duplicates on ＳＣＭＳＹＳ出 but the primary key on システム間出.
        const Index* ix = table(c.table).index(QString::fromUtf8(c.index));
        ASSERT_TRUE(ix);
        EXPECT_EQ(ix->columns, c.columns);
        EXPECT_EQ(ix->primary, c.primary);
        EXPECT_EQ(ix->unique, c.primary);
    }
    EXPECT_TRUE(table("大会設定").indexes.empty());
}

TEST(MeetSchema, DefaultsThatWritersRelyOn) {
    // Heat rows left to the table: status, legs and counters 0; texts Null.
    const Table& km = table("記録マスター");
    // These must be 0 and not Null, because a writer that leaves them out still expects a number
    // when the row is read back.
    for (const char* c : {"事由入力ステータス", "事由表示", "失格泳者", "LapCount", "第１泳者", "第４泳者"})
        EXPECT_EQ(km.column(c)->defaultValue, QVariant(0)) << c;
    EXPECT_TRUE(km.column("ゴール")->defaultValue.isNull());
    EXPECT_TRUE(km.column("エントリータイム")->defaultValue.isNull());
    for (const char* c : {"不参加", "オープン", "ポイント対象外"})
        EXPECT_EQ(table("チームマスター").column(c)->defaultValue, QVariant(false)) << c;
    const Table& ts = table("大会設定");
    EXPECT_EQ(ts.column("bNew")->defaultValue, QVariant(false));
    EXPECT_EQ(ts.column("P4Relay")->defaultValue, QVariant(false));
    // Not every flag starts as false, and iLSecond starts at 5. A settings row inserted without
    // values gets its content from these defaults alone.
    EXPECT_EQ(ts.column("bStartList")->defaultValue, QVariant(true));
    EXPECT_EQ(ts.column("iLSecond")->defaultValue, QVariant(5));
    EXPECT_TRUE(ts.column("基準日")->defaultValue.isNull());
    EXPECT_TRUE(ts.column("iBaseAge")->defaultValue.isNull());
    // The engine numbers these rows, so inserts leave lUID out.
    EXPECT_TRUE(table("プールコンディション").column("lUID")->autoNumber);
}

TEST(MeetSchema, NamesAndReadingsUseJapaneseOrderTimesAndCodesByteOrder) {
    // Times and distances are right-aligned with blanks, so byte order is also numeric order: \"
    // 35.20 \" sorts before \" 1:02.34\" because a blank comes before 1 in the second place. Names
    // need the Japanese order instead, and a number column such as UID has no collation.
    EXPECT_EQ(table("選手マスター").column("氏名")->collation, Collation::Japanese);
    EXPECT_EQ(table("選手マスター").column("カナ")->collation, Collation::Japanese);
    EXPECT_EQ(table("記録マスター").column("ゴール")->collation, Collation::Binary);
    EXPECT_EQ(table("新記録").column("記録")->collation, Collation::Binary);
    EXPECT_EQ(table("プログラム").column("距離")->collation, Collation::Binary);
    EXPECT_EQ(table("プログラム").column("UID")->collation, Collation::None);
}

}  // namespace
