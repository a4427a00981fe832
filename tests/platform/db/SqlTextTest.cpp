// The old query texts' PARAMETERS clause and the rewriting of SQL and criteria.
#include <gtest/gtest.h>

#include "platform/db/SqlText.h"

using namespace sqltext;

TEST(SqlText, ParametersClauseIsSplitOff) {
    QString body;
    // The blanks before the commas belong to no name or type, and brackets allow a name with a
    // blank in it, w Date. The body starts after the semicolon with its leading blank removed.
    QList<ParameterDecl> decls = splitParameters(
        QStringLiteral("PARAMETERS wSex Integer ,wKind Text ,[w Date] DateTime; SELECT 1"), &body);
    ASSERT_EQ(3, decls.size());
    EXPECT_EQ(QStringLiteral("wSex"), decls[0].name);
    EXPECT_EQ(dbInteger, decls[0].type);
    EXPECT_EQ(dbText, decls[1].type);
    EXPECT_EQ(QStringLiteral("w Date"), decls[2].name);
    EXPECT_EQ(dbDate, decls[2].type);
    EXPECT_EQ(QStringLiteral("SELECT 1"), body);
    // Only a clause at the start counts. Here parameters is a column name, so nothing is split off
    // and body receives the whole text.
    EXPECT_TRUE(splitParameters(QStringLiteral("SELECT parameters FROM t"), &body).isEmpty());
    EXPECT_EQ(QStringLiteral("SELECT parameters FROM t"), body);
}

TEST(SqlText, RewriteTurnsParametersIntoNumberedOnesAndKeepsStrings) {
    // A lookup gives the stored spelling of a name, or an empty text for one it does not know,
    // which is then left as written.
    NameLookup lookup = [](const QString&, const QString& n) {
        return n == u"予決" ? QStringLiteral("予決") : QString();
    };
    // The same brackets mean three things: a known column becomes a quoted name, a parameter
    // becomes a number, and inside a string they are plain text. wUID and WUID are one parameter,
    // so both become ?1.
    Rewritten r = rewriteSql(QStringLiteral("PARAMETERS wUID Long; SELECT [予決], '[wUID]' FROM t WHERE a = [wUID] "
                                            "AND b = :wKumi AND c = [WUID]"),
                             {QStringLiteral("wuid"), QStringLiteral("wkumi")}, lookup);
    EXPECT_EQ(QStringLiteral("SELECT \"予決\", '[wUID]' FROM t WHERE a = ?1 AND b = ?2 AND c = ?1"), r.sql);
    EXPECT_EQ((QStringList{QStringLiteral("wuid"), QStringLiteral("wkumi")}), r.parameters);
    // Jet's DELETE * has no counterpart in SQLite. Only the star is taken out, so the blanks on
    // both sides of it remain.
    EXPECT_EQ(QStringLiteral("DELETE  from ACCESS_TABLE"),
              rewriteSql(QStringLiteral("DELETE * from ACCESS_TABLE"), {}, lookup).sql);
}

TEST(SqlText, CriteriaNamesBecomeParameters) {
    auto ref = [](const QString& n) -> QString {
        if (n == u"番号") return QStringLiteral("?1");
        if (n == u"名前") return QStringLiteral("?2");
        return QString();
    };
    // The double-quoted text becomes a single-quoted one, so the apostrophe in it has to be
    // doubled.
    EXPECT_EQ(QStringLiteral("?1=1001 and ?2 = 'it''s'"),
              rewriteCriteria(QStringLiteral("番号=1001 and 名前 = \"it's\""), ref));
    EXPECT_EQ(QStringLiteral("?2 Like 'ア%_'"), rewriteCriteria(QStringLiteral("名前 Like 'ア*?'"), ref));
    // A date between # signs becomes a text with month and day filled up to two digits, or
    // comparing it as a text would go wrong.
    EXPECT_EQ(QStringLiteral("?1 > '2024-04-01'"), rewriteCriteria(QStringLiteral("[番号] > #2024/4/1#"), ref));
}

TEST(SqlText, KeywordsAndAsciiCaseAreLeftAsWritten) {
    // Offers a stored spelling for order as well, to show that ORDER BY is not taken for a column.
    // bStartlist stays too, as it differs only in ASCII case, which SQLite ignores in names. The
    // digit in 所属1 differs in width, which SQLite does not ignore, so that one is replaced.
    NameLookup lookup = [](const QString&, const QString& n) -> QString {
        if (n.compare(u"order", Qt::CaseInsensitive) == 0) return QStringLiteral("Order");
        if (n.compare(u"bstartlist", Qt::CaseInsensitive) == 0) return QStringLiteral("bStartList");
        if (n == u"所属１" || n == u"所属1") return QStringLiteral("所属１");
        return QString();
    };
    EXPECT_EQ(QStringLiteral("SELECT bStartlist, 所属１ FROM t ORDER BY x"),
              rewriteSql(QStringLiteral("SELECT bStartlist, 所属1 FROM t ORDER BY x"), {}, lookup).sql);
}

// A recordset's source is a table or query name only when the whole text is one name.
TEST(SqlText, OnlyATextThatIsOneNameNamesATableOrQuery) {
    struct Case {
        const char16_t* text;
        const char16_t* name;  // "" when the text is no lone name
    };
    // A name may start with a digit (1組), but digits alone are a number. Brackets and quotes are
    // removed, and a doubled quote becomes one. A keyword is no name in either case of letters.
    const Case cases[] = {
        {u"記録マスター", u"記録マスター"},
        {u"ACCESS_TABLE", u"ACCESS_TABLE"},
        {u"1組", u"1組"},
        {u"所属名称１", u"所属名称１"},
        {u"[大会 設定]", u"大会 設定"},
        {u"\"x\"\"y\"", u"x\"y"},
        {u"SELECT", u""},
        {u"select", u""},
        {u"12", u""},
        {u"1.5", u""},
        {u"SELECT * FROM 記録マスター WHERE UID = ?", u""},
        {u"記録マスター WHERE", u""},
        {u"記録マスター\u3000WHERE", u"記録マスター\u3000WHERE"},  // one word, as the tokenizer reads it
        {u"\u3000記録マスター", u"記録マスター"},
        {u"a-b", u""},
        {u"a;", u""},
        {u"t -- a comment", u""},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString::fromUtf16(c.name), loneName(QString::fromUtf16(c.text))) << QString::fromUtf16(c.text).toStdString();
}

// The rows of marks of a batch ("... VALUES (?, ?), (?, ?)") are left as they are, so
// that a batch's text is rewritten as the text before them is; anything else is no
// batch, and the whole text is rewritten.
TEST(SqlText, ABatchsRowsOfMarksAreLeftAsTheyAre) {
    NameLookup lookup = [](const QString&, const QString& n) -> QString {
        if (n.compare(u"code", Qt::CaseInsensitive) == 0 || n == u"ｃｏｄｅ") return QStringLiteral("ｃｏｄｅ");
        if (n == u"作業" || n == u"f") return n;
        return QString();
    };
    struct Case {
        const char16_t* sql;
        bool rows;  // ends with rows of marks after VALUES
    };
    // The refused texts each miss one condition: a named or numbered mark, a blank after the last
    // row, VALUES inside an open quote or a comment, a bracketed list without VALUES, or VALUES as
    // the tail of a longer word.
    const Case cases[] = {
        {u"INSERT INTO 作業 (code, 名前) VALUES (?, ?), (?, ?), (?, ?)", true},
        {u"insert or replace into 作業 (CODE) values(?),(?)", true},
        {u"INSERT INTO 作業 VALUES (?)", true},
        {u"INSERT INTO 作業 (code) VALUES (:x), (?)", false},
        {u"INSERT INTO 作業 (code, 名前) VALUES (?1, ?2), (?3, ?4)", false},
        {u"INSERT INTO 作業 (code) VALUES (?) ", false},
        {u"SELECT [x VALUES (?, ?)", false},
        {u"SELECT \"x VALUES (?, ?)", false},
        {u"SELECT 'x VALUES (?, ?)", false},
        {u"SELECT code FROM 作業 -- VALUES (?, ?)", false},
        {u"SELECT f(?, ?)", false},
        {u"SELECT code FROM 作業 WHERE code IN (?, ?)", false},
        {u"SELECT xVALUES (?)", false},
        {u"(?)", false},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf16(c.sql);
        SCOPED_TRACE(sql.toStdString());
        // The offset at which the rows of marks begin; a result that is not above 0 means the text
        // has none.
        const qsizetype from = rowsOfMarksFrom(sql);
        EXPECT_EQ(c.rows, from > 0);
        // The property a batch relies on: rewriting the part before the offset and adding the rest
        // unchanged gives the same as rewriting the whole text.
        if (from > 0)
            EXPECT_EQ(rewriteSql(sql, {}, lookup).sql, rewriteSql(sql.first(from), {}, lookup).sql + sql.sliced(from));
    }
    EXPECT_EQ(QStringLiteral("INSERT INTO 作業 (ｃｏｄｅ, 名前) VALUES (?, ?), (?, ?)"),
              rewriteSql(QStringLiteral("INSERT INTO 作業 (code, 名前) VALUES (?, ?), (?, ?)"), {}, lookup).sql);
}
