/*
 * Checks the generated ini text against the schema it is built from. The first test looks at the
 * raw bytes, where encoding and line ends show; the other two read the decoded text through
 * keys(), which turns it into a map.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "common/Cp932.h"
#include "common/DBCheckIniText.h"
#include "common/MeetSchema.h"

using namespace schema;

namespace {

// The [DBCHK] keys of the generated file.
QMap<QString, QString> keys() {
    QMap<QString, QString> out;
    const QString text = cp932::decode(dbCheckIniText());
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts)) {
        // Lines without '=' such as the section heading are dropped. Only the first '=' separates,
        // so a value may contain more of them.
        const int eq = line.indexOf('=');
        if (eq > 0) out[line.left(eq)] = line.mid(eq + 1);
    }
    return out;
}

TEST(DBCheckIniText, IsCp932WithCrLfLinesUnderOneSection) {
    const QByteArray bytes = dbCheckIniText();
    EXPECT_TRUE(bytes.startsWith("[DBCHK]\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    // 大会設定 in Shift-JIS bytes, not UTF-8.
    EXPECT_TRUE(bytes.contains("Table1Name=" + cp932::encode("大会設定") + "\r\n"));
    EXPECT_FALSE(bytes.contains(QString("大会設定").toUtf8()));
}

TEST(DBCheckIniText, ListsTheTemplateTablesWithTheirColumnsInOrder) {
    // The map is const, so reading a missing key gives an empty text and does not insert it; the
    // contains() checks below depend on that.
    const auto k = keys();
    EXPECT_EQ(k["TableCount"], "28");
    EXPECT_EQ(k["OldTableCount"], "24");
    EXPECT_EQ(k["Table3Name"], "記録マスター");
    EXPECT_EQ(k["Table3Fieldcount"], "46");
    EXPECT_EQ(k["Table3FieldName37"], "標準１");
    EXPECT_EQ(k["Table3FieldName46"], "中間標準５");
    EXPECT_EQ(k["Table3FieldName23"], "ラップ１");
    EXPECT_EQ(k["Table3FieldName25"], "ラップ３");
    EXPECT_EQ(k["Table3Oldcount"], "29");
    EXPECT_EQ(k["Table28Name"], "複数クラス指定");
    EXPECT_FALSE(k.contains("Table28Oldcount"));
    EXPECT_FALSE(k.contains("Table29Name"));
    // Every listed table and column agrees with the schema.
    int n = 0;
    for (const Table* t : templateTables()) {
        const QString key = QString("Table%1").arg(++n);
        EXPECT_EQ(k[key + "Name"], t->name);
        // Stops the test on a wrong count, before the columns are compared one by one.
        ASSERT_EQ(k[key + "Fieldcount"].toInt(), int(t->columns.size()));
        for (size_t c = 0; c < t->columns.size(); ++c)
            EXPECT_EQ(k[key + QString("FieldName%1").arg(c + 1)], t->columns[c].name);
        // Column numbers start at 1, so the key one past the last column must be absent.
        EXPECT_FALSE(k.contains(key + QString("FieldName%1").arg(t->columns.size() + 1)));
    }
    for (const QString& name : k.keys()) EXPECT_FALSE(k[name].contains("ACCESS_TABLE"));
}

TEST(DBCheckIniText, TemplateRowsAreKeptOnlyWhereTheUpgradeNeedsThem) {
    const auto k = keys();
    QStringList kept;
    // Flag 1 puts the table's name on the list; any other table must say 0 outright, so a missing
    // flag fails as well.
    for (int n = 1; n <= 28; ++n)
        if (k[QString("Table%1Flg").arg(n)] == "1") kept << k[QString("Table%1Name").arg(n)];
        else EXPECT_EQ(k[QString("Table%1Flg").arg(n)], "0");
    EXPECT_EQ(kept, QStringList({"大会設定", "学種年齢", "CLASS", "CLASSAGE"}));
    EXPECT_EQ(k["Table1Oldcount"], "26");
    EXPECT_EQ(k["Table2Oldcount"], "13");
    EXPECT_EQ(k["Table4Oldcount"], "22");
    EXPECT_EQ(k["Table5Oldcount"], "8");
}

}  // namespace
