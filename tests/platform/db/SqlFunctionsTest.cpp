// The functions and the collation every connection registers.
#include "DbTestFixture.h"
#include "platform/db/SqlFunctions.h"

namespace {

// Runs one expression as a query of its own and gives its single value. The expression goes into
// the SQL as it stands, so texts in it need their own quotes. Opening leaves the recordset on its
// only row, so the value can be read at once.
QVariant eval(Database& db, const QString& expr) {
    return db.OpenRecordset(QStringLiteral("SELECT ") + expr + QStringLiteral(" AS v"), dbOpenSnapshot)
        .value(QStringLiteral("v"));
}

}  // namespace

TEST_F(DbTest, OldQueryFunctions) {
    // val reads the number a text starts with, skips blanks inside it and gives 0 when there is
    // none. cint and clng round a half to the even neighbour: 2.5 gives 2, 3.5 gives 4. Where the
    // last argument is left out, iif gives Null but nz an empty text.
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
    // A text that is no number converts to 0, but Null stays Null and is checked apart from the
    // table.
    EXPECT_TRUE(eval(db, QStringLiteral("cint(NULL)")).isNull());
}

// A date stored as text, read as a date box reads it, so that a query compares dates.
TEST_F(DbTest, StoredDatesAreReadAsDates) {
    // A date comes out as yyyy/mm/dd, so the plain order of texts is the order of dates. As
    // stored, 2026/8/10 would sort before 2026/8/9, since 1 comes before 9; as 2026/08/10 and
    // 2026/08/09 they compare rightly. What is no date comes back unchanged, its blanks included.
    struct Case {
        const char* expr;
        QVariant expected;
    } const cases[] = {
        {"storeddate('2026/8/1')", QStringLiteral("2026/08/01")},
        {"storeddate('20260801')", QStringLiteral("2026/08/01")},
        {"storeddate(' 2026-08-01  ')", QStringLiteral("2026/08/01")},
        {"storeddate('2026/08/01')", QStringLiteral("2026/08/01")},
        {"storeddate('20261301')", QStringLiteral("20261301")},  // no date: as it is
        {"storeddate('abc ')", QStringLiteral("abc ")},
        {"storeddate('')", QStringLiteral("")},
        {"storeddate(20260801)", 20260801},  // a number is no stored text
        {"storeddate('2026/8/1') = storeddate('20260801')", 1},
        {"storeddate('2026/8/10') > storeddate('2026/8/9')", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, eval(db, QString::fromUtf8(c.expr))) << c.expr;
    EXPECT_TRUE(eval(db, QStringLiteral("storeddate(NULL)")).isNull());
}

TEST_F(DbTest, JapaneseCollationOrdersAndComparesWithoutCase) {
    // Zero means equal, so abc and ABC are one value to everything that uses the collation, while
    // か and が differ and have a fixed order.
    EXPECT_EQ(0, compareJapanese(QStringLiteral("abc"), QStringLiteral("ABC")));
    EXPECT_LT(compareJapanese(QStringLiteral("あ"), QStringLiteral("か")), 0);
    EXPECT_LT(compareJapanese(QStringLiteral("か"), QStringLiteral("が")), 0);
    db.Execute(QStringLiteral("INSERT INTO エントリー (種目) VALUES ('バタフライ'), ('自由形'), ('背泳ぎ'), ('ｂ'), ('A')"));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 種目 FROM エントリー ORDER BY 種目"), dbOpenSnapshot);
    QStringList order;
    for (; !rs.Eof(); rs.MoveNext()) order.append(rs.value(QStringLiteral("種目")).toString());
    // Latin letters come before kana and kanji, and the full-width ｂ sorts right behind A as a
    // letter. By bytes it would stand far behind, among the full-width forms.
    EXPECT_EQ(QStringLiteral("A"), order.first());
    EXPECT_EQ(QStringLiteral("ｂ"), order.at(1));
    // The collation belongs to the column, so a plain = in a query ignores case without the query
    // asking for it.
    EXPECT_EQ(1, db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー WHERE 種目 = 'a'"), dbOpenSnapshot).RecordCount());
    // Columns without the collation compare byte-wise.
    db.Execute(QStringLiteral("INSERT INTO エントリー (距離) VALUES ('ABC')"));
    EXPECT_EQ(0, db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー WHERE 距離 = 'abc'"), dbOpenSnapshot).RecordCount());
}

// A function of the program's own, registered on one connection: its arguments as the
// engine holds them, its result by type, a failure that fails the statement.
TEST_F(DbTest, FunctionsOfTheProgramOwnAreCalledRowByRow) {
    // The function holds a reference to this counter, so it has to live as long as the function
    // may be called.
    int calls = 0;
    db.CreateFunction(QStringLiteral("joined"), 3,
                      [&calls](const Database::FunctionArguments& a, Database::FunctionResult& r) {
                          ++calls;
                          // Null is tested before the other arguments are read; read as a text, it
                          // could not be told from an empty one.
                          if (a.isNull(0)) {
                              r.setNull();
                              return;
                          }
                          // The exception passes through the engine: the statement fails, and the
                          // caller gets the same number, 3000.
                          if (a.integer(1) < 0) throw DbError(3000, QStringLiteral("負の数"));
                          // Reads each argument in another way, as a value, an integer and UTF-8
                          // bytes, so one call covers all three.
                          r.setText(a.value(0).toString() + QString::number(a.integer(1)) +
                                    QString::fromUtf8(a.utf8(2).toByteArray()));
                      });
    EXPECT_EQ(eval(db, "joined('ab', 3, 'c')").toString(), QStringLiteral("ab3c"));
    EXPECT_EQ(eval(db, "joined('水泳', 12, 'ﾌﾞﾚｽ')").toString(), QStringLiteral("水泳12ﾌﾞﾚｽ"));
    EXPECT_TRUE(eval(db, "joined(NULL, 1, '')").isNull());
    EXPECT_DB_ERROR(3000, eval(db, "joined('a', -1, '')"));
    db.Execute("CREATE TABLE t (x TEXT, n INTEGER)");
    db.Execute("INSERT INTO t VALUES ('a', 1), ('b', 2), (NULL, 3)");
    // The single evaluations above have counted too, so the counter starts again for the statement
    // under test.
    calls = 0;
    // One call for each of the three rows, the one with the Null included, since the function
    // itself decides what a Null gives.
    db.Execute("CREATE TABLE u AS SELECT joined(x, n, '') AS j FROM t");
    EXPECT_EQ(calls, 3);
    // Registered again, the new function serves the statements prepared before.
    db.CreateFunction(QStringLiteral("joined"), 3, [](const Database::FunctionArguments&, Database::FunctionResult& r) {
        r.setValue(7);
    });
    // The same text as in the first evaluation, so a statement kept from then would show if it
    // still called the old function.
    EXPECT_EQ(eval(db, "joined('ab', 3, 'c')").toInt(), 7);
}
