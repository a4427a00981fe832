// The functions and the collation every connection registers.
#include "DbTestFixture.h"
#include "platform/db/SqlFunctions.h"

namespace {

QVariant eval(Database& db, const QString& expr) {
    return db.OpenRecordset(QStringLiteral("SELECT ") + expr + QStringLiteral(" AS v"), dbOpenSnapshot)
        .value(QStringLiteral("v"));
}

}  // namespace

TEST_F(DbTest, OldQueryFunctions) {
    struct Case {
        const char* expr;
        QVariant expected;
    } const cases[] = {
        {"val('12ab')", 12},
        {"val(' 1 2 ')", 12},
        {"val('abc')", 0},
        {"val('-3.5x')", -3.5},
        {"cint(2.5)", 2},
        {"cint(3.5)", 4},
        {"cint('7')", 7},
        {"cint('x')", 0},
        {"clng(-2.5)", -2},
        {"iif(1 = 1, 'y')", QStringLiteral("y")},
        {"iif(1 = 2, 'y')", QVariant()},
        {"iif(1 = 2, 'y', 'n')", QStringLiteral("n")},
        {"nz(NULL, 5)", 5},
        {"nz(NULL)", QStringLiteral("")},
        {"nz(3, 5)", 3},
        {"rtrimb('ab  ')", QStringLiteral("ab")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, eval(db, QString::fromUtf8(c.expr))) << c.expr;
    EXPECT_TRUE(eval(db, QStringLiteral("cint(NULL)")).isNull());
}

TEST_F(DbTest, JapaneseCollationOrdersAndComparesWithoutCase) {
    EXPECT_EQ(0, compareJapanese(QStringLiteral("abc"), QStringLiteral("ABC")));
    EXPECT_LT(compareJapanese(QStringLiteral("あ"), QStringLiteral("か")), 0);
    EXPECT_LT(compareJapanese(QStringLiteral("か"), QStringLiteral("が")), 0);
    db.Execute(QStringLiteral("INSERT INTO エントリー (種目) VALUES ('バタフライ'), ('自由形'), ('背泳ぎ'), ('ｂ'), ('A')"));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 種目 FROM エントリー ORDER BY 種目"), dbOpenSnapshot);
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext()) order.append(rs.value(QStringLiteral("種目")).toString());
    EXPECT_EQ(QStringLiteral("A"), order.first());
    EXPECT_EQ(QStringLiteral("ｂ"), order.at(1));
    EXPECT_EQ(1, db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー WHERE 種目 = 'a'"), dbOpenSnapshot).RecordCount());
    // Columns without the collation compare byte-wise.
    db.Execute(QStringLiteral("INSERT INTO エントリー (距離) VALUES ('ABC')"));
    EXPECT_EQ(0, db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー WHERE 距離 = 'abc'"), dbOpenSnapshot).RecordCount());
}
