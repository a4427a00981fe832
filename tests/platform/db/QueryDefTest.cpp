// Query definitions with named parameters, as the old query texts declare them.
#include "DbTestFixture.h"
#include <QDateTime>

#include "platform/db/QueryDef.h"
#include "platform/db/SqlText.h"

// Runs parameter queries and saved queries against a small swimmer table and checks what reaches
// the engine and what comes back. A definition is made on the open connection, its parameters are
// set by name, and it is then executed or opened as a recordset. An opened recordset stays tied to
// its definition, so values or SQL changed later show up at the next Requery. Every test starts
// from the same three rows, and the expected counts build on them.
class QueryDefTest : public DbTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the rows go in through the connection it opens.
        DbTest::SetUp();
        // Number and grade are equal in each of the three rows (1/1, 2/2, 3/3), which makes the
        // filters below easy to work out by hand.
        addSwimmer(1, QStringLiteral("一郎"), 1);
        addSwimmer(2, QStringLiteral("二郎"), 2);
        addSwimmer(3, QStringLiteral("三郎"), 3);
    }
};

TEST_F(QueryDefTest, ParametersDeclarationWithBracketedNames) {
    QueryDef q = db.CreateQueryDef(QString(), QStringLiteral(
        "PARAMETERS wNo1 Long,    wNo2 Long; SELECT 選手番号, 氏名 FROM 選手マスター"
        " WHERE 選手番号 In ([wNo1],[wNo2]) ORDER BY 選手番号 DESC"));
    // Names come back without their brackets and in the order of the declaration.
    EXPECT_EQ((QStringList{QStringLiteral("wNo1"), QStringLiteral("wNo2")}), q.ParameterNames());
    q.setParameter(QStringLiteral("wNo1"), QStringLiteral("1"));  // converted to Long
    // Set in another case than declared, and still the same parameter.
    q.setParameter(QStringLiteral("WNO2"), 3);
    Recordset rs = q.OpenRecordset(dbOpenSnapshot);
    ASSERT_EQ(2, rs.RecordCount());
    // The descending order puts swimmer 3 first, so this also shows that the value set as WNO2
    // arrived.
    EXPECT_EQ(3, rs.value(QStringLiteral("選手番号")).toInt());
    // The declared type is enforced when the value is set, not when the query runs: "abc" is no
    // Long. A name the query does not have is refused at the same point.
    EXPECT_DB_ERROR(dberr::TypeMismatch, q.setParameter(QStringLiteral("wNo1"), QStringLiteral("abc")));
    EXPECT_DB_ERROR(dberr::ItemNotFound, q.setParameter(QStringLiteral("wNo9"), 1));
}

TEST_F(QueryDefTest, UndeclaredParameterAndNullParameters) {
    // wSUIRO is missing from the PARAMETERS clause and names no column, so it becomes a parameter
    // through its use in the text alone.
    QueryDef q = db.CreateQueryDef(QString(), QStringLiteral(
        "PARAMETERS wUID Long; SELECT * FROM 選手マスター WHERE 選手番号 >= [wUID] AND 学年 <= [wSUIRO]"));
    Recordset rs = q.OpenRecordset();
    EXPECT_EQ(0, rs.RecordCount());  // Null parameters match nothing
    q.setParameter(QStringLiteral("wUID"), 2);
    q.setParameter(QStringLiteral("wSUIRO"), 2);
    rs.Requery();
    // Number >= 2 leaves swimmers 2 and 3, and grade <= 2 then drops swimmer 3.
    ASSERT_EQ(1, rs.RecordCount());
    EXPECT_EQ(QStringLiteral("二郎"), rs.value(QStringLiteral("氏名")).toString());
    q.setParameter(QStringLiteral("wSUIRO"), 9);
    rs.Requery();  // takes the query's new values
    // With the grade limit at 9, swimmers 2 and 3 both pass.
    EXPECT_EQ(2, rs.RecordCount());
}

TEST_F(QueryDefTest, ApostropheTravelsThroughAParameterUnharmed) {
    // Pasted into a quoted SQL literal, this text would close the string and run a DELETE. As a
    // bound value it is only a name.
    const QString name = QStringLiteral("O'Brien'); DELETE FROM 選手マスター; --");
    QueryDef ins = db.CreateQueryDef(QString(), QStringLiteral(
        "PARAMETERS wNo Long, wName Text; INSERT INTO 選手マスター (選手番号, 氏名) VALUES ([wNo], [wName])"));
    ins.setParameter(QStringLiteral("wNo"), 4);
    ins.setParameter(QStringLiteral("wName"), name);
    ins.Execute();
    EXPECT_EQ(1, ins.RecordsAffected());
    // ?1 stands twice in the text but takes one value from the list, used both for the new カナ and
    // for the match.
    db.Execute(QStringLiteral("UPDATE 選手マスター SET カナ = ?1 WHERE 氏名 = ?1"), {name});
    EXPECT_EQ(1, db.RecordsAffected());
    // The list fills a named placeholder by position; the name :n is not given anywhere else.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 氏名 = :n"), {name});
    ASSERT_EQ(1, rs.RecordCount());
    EXPECT_EQ(name, rs.value(QStringLiteral("カナ")).toString());
    // Three rows from the set-up plus the inserted one: the DELETE inside the name never ran.
    EXPECT_EQ(4, db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot).RecordCount());
}

TEST_F(QueryDefTest, SavedQueriesAreFoundByNameAndOpenLikeTables) {
    QueryDef q = db.CreateQueryDef(QStringLiteral("上級生"), QStringLiteral("SELECT * FROM 選手マスター WHERE 学年 >= 2"));
    EXPECT_EQ(QStringList{QStringLiteral("上級生")}, db.QueryDefNames());
    EXPECT_EQ(2, db.OpenRecordset(QStringLiteral("上級生"), dbOpenSnapshot).RecordCount());
    EXPECT_EQ(QStringLiteral("上級生"), db.QueryDefs(QStringLiteral("上級生")).Name());
    // A name already in use is refused rather than silently replacing the first definition.
    EXPECT_DB_ERROR(dberr::TableExists, db.CreateQueryDef(QStringLiteral("上級生"), QStringLiteral("SELECT 1")));
    db.DeleteQueryDef(QStringLiteral("上級生"));
    EXPECT_DB_ERROR(dberr::ItemNotFound, db.QueryDefs(QStringLiteral("上級生")));
    // Saved queries live on the connection only: another terminal does not see them.
    Workspace other;
    Database second = other.OpenDatabase(path());
    // Created after the second connection opened the file, so an empty list there shows that
    // nothing is shared through the file.
    db.CreateQueryDef(QStringLiteral("q"), QStringLiteral("SELECT 1"));
    EXPECT_TRUE(second.QueryDefNames().isEmpty());
}

TEST_F(QueryDefTest, ParameterUpdateThroughADynasetOfTheQuery) {
    QueryDef q = db.CreateQueryDef(QString(), QStringLiteral(
        "PARAMETERS wUID Long; SELECT * FROM 選手マスター WHERE 選手番号 = [wUID] ORDER BY 選手番号"));
    q.setParameter(QStringLiteral("wUID"), 2);
    Recordset rs = q.OpenRecordset(dbOpenDynaset);
    // A filter on a parameter does not make the dynaset read-only; the edit goes through to the
    // table, as the separate snapshot below confirms.
    ASSERT_TRUE(rs.Updatable());
    rs.Edit();
    rs.setValue(QStringLiteral("学年"), 6);
    rs.Update();
    EXPECT_EQ(6, db.OpenRecordset(QStringLiteral("SELECT 学年 FROM 選手マスター WHERE 選手番号 = 2"), dbOpenSnapshot)
                     .value(QStringLiteral("学年"))
                     .toInt());
}

TEST_F(QueryDefTest, PrefixSearchTreatsWildcardsInTheUsersTextAsCharacters) {
    addSwimmer(5, QStringLiteral("50%_組"));
    addSwimmer(6, QStringLiteral("50点"));
    const QString sql = QStringLiteral("SELECT 選手番号 FROM 選手マスター WHERE 氏名 LIKE ? ESCAPE '\\'");
    // likePrefix escapes % and _ with the backslash named in the ESCAPE clause, so "50%" finds
    // "50%_組" but not "50点". Changing the escape character on one side only would break the
    // search.
    EXPECT_EQ(1, db.OpenRecordset(sql, {sqltext::likePrefix(QStringLiteral("50%"))}, dbOpenSnapshot).RecordCount());
    EXPECT_EQ(2, db.OpenRecordset(sql, {sqltext::likePrefix(QStringLiteral("50"))}, dbOpenSnapshot).RecordCount());
    // An empty prefix matches every name: three from the set-up and the two added here.
    EXPECT_EQ(5, db.OpenRecordset(sql, {sqltext::likePrefix(QString())}, dbOpenSnapshot).RecordCount());
}

TEST_F(QueryDefTest, DatesTravelAsParameters) {
    db.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = 1"), {QDate(2012, 5, 6)});
    // A date with a midnight time must compare like a plain date: 2013-01-02 stays outside the
    // limit of 2013-01-01, and only 2012-05-06 lies before it.
    db.Execute(QStringLiteral("UPDATE 選手マスター SET 生年月日 = ? WHERE 選手番号 = 2"), {QDateTime(QDate(2013, 1, 2), QTime(0, 0))});
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 生年月日 < ?"), {QDate(2013, 1, 1)},
                                    dbOpenSnapshot);
    ASSERT_EQ(1, rs.RecordCount());
    EXPECT_EQ(QDate(2012, 5, 6), rs.value(QStringLiteral("生年月日")).toDateTime().date());
}

TEST_F(QueryDefTest, OtherQueriesReadFromASavedQueryByItsName) {
    db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (1, '自由形', '50'), (1, '背泳ぎ', '50'), (2, '自由形', '50')"));
    QueryDef counts = db.CreateQueryDef(QStringLiteral("Entry1"), QStringLiteral(
        "SELECT 選手番号, Count(*) AS [Count] FROM エントリー GROUP BY 選手番号"));
    Recordset rs = db.OpenRecordset(QStringLiteral(
        "SELECT 選手マスター.氏名, Entry1.Count FROM 選手マスター INNER JOIN Entry1 ON 選手マスター.選手番号 = Entry1.選手番号"
        " ORDER BY 選手マスター.選手番号"), dbOpenSnapshot);
    ASSERT_EQ(2, rs.RecordCount());
    // Swimmer 1 has two entries and sorts first. Swimmer 3 has none, so the inner join leaves that
    // row out and two remain.
    EXPECT_EQ(2, rs.value(QStringLiteral("Count")).toInt());
    counts.setSQL(QStringLiteral("SELECT 選手番号, 0 AS [Count] FROM エントリー GROUP BY 選手番号"));
    // The saved query is looked up again at each Requery, so the open recordset follows the new
    // SQL, and fails once the definition is deleted.
    rs.Requery();
    EXPECT_EQ(0, rs.value(QStringLiteral("Count")).toInt());
    db.DeleteQueryDef(QStringLiteral("Entry1"));
    EXPECT_DB_ERROR(dberr::ObjectNotFound, rs.Requery());
    // Another terminal never sees this terminal's work queries.
    Workspace other;
    EXPECT_DB_ERROR(dberr::ObjectNotFound,
                    other.OpenDatabase(path()).OpenRecordset(QStringLiteral("SELECT * FROM Entry1"), dbOpenSnapshot));
}

// A saved query on a table that is not there (dropped since, or never made) leaves every
// other table usable: the file's names are read without its columns, and the query itself
// reports the table it misses.
TEST_F(QueryDefTest, ASavedQueryOnAMissingTableLeavesTheRestUsable) {
    db.Execute(QStringLiteral("CREATE TABLE 仮の表 (a INTEGER)"));
    db.CreateQueryDef(QStringLiteral("仮の表を読む問い"), QStringLiteral("SELECT a FROM 仮の表"));
    // Saving does not check that the table exists; the error comes only when the query is opened.
    db.CreateQueryDef(QStringLiteral("無い表を読む問い"), QStringLiteral("SELECT b FROM 無い表"));
    db.Execute(QStringLiteral("DROP TABLE 仮の表"));
    addSwimmer(4, QStringLiteral("四郎"), 4);
    EXPECT_EQ(4, db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot).RecordCount());
    EXPECT_EQ(QStringLiteral("四郎"), db.OpenRecordset(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 4"),
                                                     dbOpenSnapshot)
                                          .value(QStringLiteral("氏名"))
                                          .toString());
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.OpenRecordset(QStringLiteral("仮の表を読む問い"), dbOpenSnapshot));
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.OpenRecordset(QStringLiteral("無い表を読む問い"), dbOpenSnapshot));
}
