// Names reach their column whatever their case and character width, in field
// access, in SQL texts, in criteria and in parameters.
#include "DbTestFixture.h"
#include "platform/db/IdentifierFold.h"

TEST(IdentifierFold, CaseAndWidthFold) {
    struct Case {
        const char* a;
        const char* b;
    } const same[] = {{"所属名称1", "所属名称１"}, {"大会名１", "大会名1"}, {"bStartList", "bStartlist"},
                      {"mt1100.Isort", "MT1100.iSort"}, {"ｶﾅ", "カナ"}, {"ＡＢＣ", "abc"}};
    for (const Case& c : same) EXPECT_TRUE(sameIdentifier(QString::fromUtf8(c.a), QString::fromUtf8(c.b))) << c.a;
    EXPECT_FALSE(sameIdentifier(u"所属名称1", u"所属名称2"));
    EXPECT_FALSE(sameIdentifier(u"カナ", u"かな"));
}

TEST_F(DbTest, HalfAndFullWidthNamesReachTheSameColumn) {
    addSwimmer(1, QStringLiteral("一"));
    // Field access, writing and reading.
    Recordset rs = db.OpenRecordset(QStringLiteral("選手マスター"));
    rs.Edit();
    rs.setValue(QStringLiteral("所属名称1"), QStringLiteral("東京SC"));
    rs.Update();
    EXPECT_EQ(QStringLiteral("東京SC"), rs.value(QStringLiteral("所属名称１")).toString());
    EXPECT_EQ(QStringLiteral("所属名称１"), rs.Fields(QStringLiteral("所属名称1")).Name());
    // SQL texts, bare and bracketed, qualified and not; table names too.
    Recordset q = db.OpenRecordset(QStringLiteral(
        "SELECT 選手マスター.所属名称1 AS a, [所属名称1] AS b FROM 選手マスター WHERE 所属名称1 = ?"), {QStringLiteral("東京SC")});
    ASSERT_EQ(1, q.RecordCount());
    EXPECT_EQ(QStringLiteral("東京SC"), q.value(QStringLiteral("a")).toString());
    EXPECT_EQ(QStringLiteral("東京SC"), q.value(QStringLiteral("B")).toString());
    db.Execute(QStringLiteral("UPDATE 選手マスター SET 所属名称1 = ? WHERE 選手番号 = 1"), {QStringLiteral("大阪")});
    EXPECT_EQ(QStringLiteral("大阪"), db.OpenRecordset(QStringLiteral("SELECT 所属名称１ FROM 選手マスター"), dbOpenSnapshot)
                                          .value(QStringLiteral("所属名称1"))
                                          .toString());
    // Criteria texts.
    rs.Requery();
    rs.FindFirst(QStringLiteral("所属名称1 = '大阪'"));
    EXPECT_FALSE(rs.NoMatch());
    // Table names in a table-type open and in a find's table-qualified name.
    db.Execute(QStringLiteral("INSERT INTO access_table (番号) VALUES (1001)"));
    Recordset t = db.OpenRecordset(QStringLiteral("Access_Table"), dbOpenTable);
    EXPECT_EQ(1, t.RecordCount());
    t.FindFirst(QStringLiteral("ACCESS_TABLE.番号 = 1001"));
    EXPECT_FALSE(t.NoMatch());
}

TEST_F(DbTest, AnUnqualifiedNameTakesTheSpellingOfTheTableTheQueryNames) {
    // Two tables spell one name differently; each query reaches its own table's column.
    db.ExecuteScript(QStringLiteral("CREATE TABLE チームマスター (チーム番号 LONG, 第１泳者 LONG);"
                                    "CREATE TABLE 記録マスター (UID LONG, 第1泳者 LONG);"
                                    "INSERT INTO チームマスター VALUES (1, 11); INSERT INTO 記録マスター VALUES (2, 22)"));
    EXPECT_EQ(11, db.OpenRecordset(QStringLiteral("SELECT 第1泳者 FROM チームマスター"), dbOpenSnapshot).Fields(0).Value().toInt());
    EXPECT_EQ(22, db.OpenRecordset(QStringLiteral("SELECT 第１泳者 FROM 記録マスター"), dbOpenSnapshot).Fields(0).Value().toInt());
    EXPECT_EQ(11, db.OpenRecordset(QStringLiteral("SELECT チームマスター.第1泳者 FROM チームマスター, 記録マスター"), dbOpenSnapshot)
                      .Fields(0).Value().toInt());
}
