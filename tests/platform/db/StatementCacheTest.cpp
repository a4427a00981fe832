// The connection keeps its prepared statements and what it knows of the schema
// between uses: a change of the schema (by this terminal or another) must show at
// once, no kept statement may hold a lock between uses, and a row written without
// being read back must read as the table stores it.
#include <QDateTime>
#include <QFile>
#include <functional>
#include <utility>

#include "DbTestFixture.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"

namespace {

QStringList fieldNames(Recordset& rs) {
    QStringList names;
    for (int i = 0; i < rs.FieldCount(); ++i) names << rs.Fields(i).Name();
    return names;
}

TEST_F(DbTest, ASchemaChangedByAnotherTerminalShowsInTheNextRecordset) {
    db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (1, '自由形', '50')"));
    Recordset before = db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー"), dbOpenDynaset);
    EXPECT_EQ(3, before.FieldCount());
    before.Close();

    Workspace ws2;
    Database db2 = ws2.OpenDatabase(path());
    db2.Execute(QStringLiteral("ALTER TABLE エントリー ADD COLUMN 組 SMALLINT DEFAULT 7"));

    for (const QString& source : {QStringLiteral("SELECT * FROM エントリー"), QStringLiteral("エントリー")}) {
        Recordset rs = db.OpenRecordset(source, dbOpenDynaset);
        EXPECT_EQ(fieldNames(rs), (QStringList{"選手番号", "種目", "距離", "組"})) << source.toStdString();
        rs.AddNew();
        EXPECT_EQ(7, rs.value(QStringLiteral("組")).toInt()) << "the new column's default";
        rs.CancelUpdate();
    }
    EXPECT_EQ(db.FieldNames(QStringLiteral("エントリー")).size(), 4);

    // And this terminal's own change of the schema.
    db.Execute(QStringLiteral("DROP TABLE エントリー"));
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー"), dbOpenDynaset));
}

TEST_F(DbTest, ThisTerminalsSchemaChangesInsideAWriteTransactionShowAtOnce) {
    const QString all = QStringLiteral("SELECT * FROM エントリー");
    auto columns = [&] {
        Recordset rs = db.OpenRecordset(all, dbOpenDynaset);
        return fieldNames(rs);
    };
    const QStringList before{"選手番号", "種目", "距離"};
    ws.BeginTrans();
    EXPECT_EQ(columns(), before);
    db.Execute(QStringLiteral("ALTER TABLE エントリー ADD COLUMN 組 SMALLINT DEFAULT 7"));
    Recordset rs = db.OpenRecordset(all, dbOpenDynaset);
    EXPECT_EQ(fieldNames(rs), before + QStringList{"組"});
    rs.AddNew();
    EXPECT_EQ(7, rs.value(QStringLiteral("組")).toInt());
    rs.CancelUpdate();
    rs.Close();

    // A savepoint rolled back takes its change of the schema with it, and so does the transaction.
    ws.BeginTrans();
    db.CreateIndex(QStringLiteral("エントリー"), IndexDef{QStringLiteral("組"), {QStringLiteral("組")}});
    db.Execute(QStringLiteral("ALTER TABLE エントリー ADD COLUMN 班 SMALLINT"));
    EXPECT_EQ(columns(), (before + QStringList{"組", "班"}));
    ws.Rollback();
    EXPECT_EQ(columns(), before + QStringList{"組"});
    EXPECT_DB_ERROR(dberr::ItemNotFound, db.DeleteIndex(QStringLiteral("エントリー"), QStringLiteral("組")));
    ws.Rollback();
    EXPECT_EQ(columns(), before);
    EXPECT_DB_ERROR(dberr::TooFewParameters, db.Execute(QStringLiteral("UPDATE エントリー SET 組 = 1")));
}

TEST_F(DbTest, FilesOfOneSchemaReadTheirOwnChangesOfIt) {
    // A second file made with this one's schema, then changed on its own.
    ASSERT_TRUE(QFile::copy(path(), file(QStringLiteral("Riri02.mdb"))));
    Workspace ws2;
    Database other = ws2.OpenDatabase(file(QStringLiteral("Riri02.mdb")));
    const QString all = QStringLiteral("SELECT * FROM エントリー");
    Recordset before = other.OpenRecordset(all, dbOpenDynaset);
    EXPECT_EQ(fieldNames(before), (QStringList{"選手番号", "種目", "距離"}));
    before.Close();
    other.Execute(QStringLiteral("ALTER TABLE エントリー ADD COLUMN 組 SMALLINT"));
    Recordset here = db.OpenRecordset(all, dbOpenDynaset);
    Recordset there = other.OpenRecordset(all, dbOpenDynaset);
    EXPECT_EQ(fieldNames(here), (QStringList{"選手番号", "種目", "距離"}));
    EXPECT_EQ(fieldNames(there), (QStringList{"選手番号", "種目", "距離", "組"}));
}

TEST_F(DbTest, FilesOfLikeSchemasReadEachItsOwnLayout) {
    // Two files with the same objects made in another order, and one whose table differs
    // in a column's order only (each also made with other rowids): each connection reads its
    // own file's layout.
    auto makeFile = [this](const QString& name, const QStringList& statements) {
        Workspace w;
        Database d = w.CreateDatabase(file(name));
        for (const QString& sql : statements) d.Execute(sql);
        d.Close();
    };
    const QString team = QStringLiteral("CREATE TABLE チーム (番号 INTEGER, 名称 TEXT)");
    const QString swimmer = QStringLiteral("CREATE TABLE 選手 (番号 INTEGER, 氏名 TEXT, カナ TEXT)");
    makeFile(QStringLiteral("a.mdb"), {team, swimmer});
    makeFile(QStringLiteral("b.mdb"), {swimmer, team});
    makeFile(QStringLiteral("c.mdb"), {team, QStringLiteral("CREATE TABLE 選手 (番号 INTEGER, カナ TEXT, 氏名 TEXT)")});
    // The objects of a.mdb under other rowids (a table made and dropped between them), and
    // c.mdb's swimmer table made anew after the team table went and came back.
    makeFile(QStringLiteral("d.mdb"), {team, QStringLiteral("CREATE TABLE 仮 (a INTEGER)"), swimmer, QStringLiteral("DROP TABLE 仮")});
    makeFile(QStringLiteral("e.mdb"), {team, swimmer, QStringLiteral("DROP TABLE 選手"), QStringLiteral("DROP TABLE チーム"), team,
                                       QStringLiteral("CREATE TABLE 選手 (番号 INTEGER, カナ TEXT, 氏名 TEXT)")});
    const QStringList inOrder{"番号", "氏名", "カナ"};
    for (const auto& [name, swimmerColumns] :
         {std::pair{QStringLiteral("a.mdb"), inOrder}, std::pair{QStringLiteral("b.mdb"), inOrder},
          std::pair{QStringLiteral("c.mdb"), QStringList{"番号", "カナ", "氏名"}},
          std::pair{QStringLiteral("d.mdb"), inOrder}, std::pair{QStringLiteral("a.mdb"), inOrder},
          std::pair{QStringLiteral("e.mdb"), QStringList{"番号", "カナ", "氏名"}}, std::pair{QStringLiteral("b.mdb"), inOrder}}) {
        SCOPED_TRACE(name.toStdString());
        Workspace w;
        Database d = w.OpenDatabase(file(name));
        EXPECT_EQ(d.FieldNames(QStringLiteral("選手")), swimmerColumns);
        EXPECT_EQ(d.FieldNames(QStringLiteral("チーム")), (QStringList{"番号", "名称"}));
        d.Close();
    }
}

// The connection keeps the statements it used last, at most kCachedStatements of them: a
// statement used again stays prepared, the one used longest ago gives way to a new one.
TEST_F(DbTest, TheConnectionKeepsTheStatementsItUsedLast) {
    db.Close();
    DbConnection conn(path(), false, false, false, 1000);
    const int kept = int(DbConnection::kCachedStatements);
    // How often the statement of "SELECT n" as the cache gives it has run; it runs once more.
    const auto runsOf = [&](int n) {
        StatementLease s = conn.cached(QStringLiteral("SELECT %1").arg(n));
        const int runs = sqlite3_stmt_status(s.get(), SQLITE_STMTSTATUS_RUN, 0);
        EXPECT_EQ(sqlite3_step(s.get()), SQLITE_ROW);
        return runs;
    };
    for (int n = 0; n < kept; ++n) EXPECT_EQ(runsOf(n), 0) << n;
    EXPECT_EQ(runsOf(0), 1);     // kept, and now the one used last
    EXPECT_EQ(runsOf(kept), 0);  // a new one: "SELECT 1", used longest ago, gives way
    EXPECT_EQ(runsOf(0), 2);
    EXPECT_EQ(runsOf(2), 1);
    EXPECT_EQ(runsOf(1), 0);     // prepared anew
}

TEST_F(DbTest, KeptStatementsHoldNoLockBetweenUses) {
    db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (1, '自由形', '50')"));
    db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (2, '背泳ぎ', '50')"));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー"), dbOpenDynaset);
    rs.Edit();
    rs.setValue(QStringLiteral("距離"), QStringLiteral("100"));
    rs.Update();
    rs.FindFirst(QStringLiteral("選手番号 = 2"));
    ASSERT_FALSE(rs.NoMatch());
    // Another terminal's commit needs the file to itself: nothing of ours may still read it.
    Workspace ws2;
    ws2.setBusyTimeout(0);
    Database db2 = ws2.OpenDatabase(path());
    ws2.BeginTrans();
    db2.Execute(QStringLiteral("UPDATE エントリー SET 種目 = 'バタフライ'"));
    EXPECT_NO_THROW(ws2.CommitTrans());
    EXPECT_EQ(QStringLiteral("100"), db.OpenRecordset(QStringLiteral("SELECT 距離 FROM エントリー WHERE 選手番号 = 1"),
                                                      dbOpenSnapshot)
                                         .value(QStringLiteral("距離"))
                                         .toString());
}

TEST_F(DbTest, AWrittenRowShowsWhatTheTableStores) {
    db.ExecuteScript(QStringLiteral(
        "CREATE TABLE 既定 (番号 SMALLINT DEFAULT 5, 名前 TEXT(10) DEFAULT 'x', 可否 BOOLEAN DEFAULT 1,"
        " 値 DOUBLE DEFAULT 1.5, 日時 DATETIME DEFAULT CURRENT_TIMESTAMP, 単 REAL, 空 TEXT(5), 金 CURRENCY);"
        "CREATE TABLE 記録 (番号 SMALLINT, 名前 TEXT(10));"
        "CREATE TRIGGER 記録_名前 AFTER INSERT ON 記録 BEGIN UPDATE 記録 SET 名前 = '置換' WHERE rowid = new.rowid; END;"));
    struct Case {
        const char* table;
        QVariantMap values;
    };
    const QList<Case> cases = {
        {"既定", {}},
        {"既定", {{"単", 2.25}, {"空", QVariant()}, {"金", 3}, {"可否", false}, {"番号", QStringLiteral("12")}}},
        {"既定", {{"可否", QVariant()}, {"名前", QString()}, {"空", QStringLiteral("")}}},
        {"記録", {{"番号", 1}, {"名前", QStringLiteral("元")}}},
    };
    for (const Case& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + table, dbOpenDynaset);
        for (int round = 0; round < 2; ++round) {  // the second time through the kept statements
            rs.AddNew();
            for (auto it = c.values.constBegin(); it != c.values.constEnd(); ++it) rs.setValue(it.key(), it.value());
            rs.Update();
            rs.setBookmark(rs.LastModified());
            Recordset stored = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE rowid = (SELECT max(rowid) FROM %1)").arg(table),
                                                dbOpenSnapshot);
            for (int i = 0; i < rs.FieldCount(); ++i)
                EXPECT_EQ(rs.Fields(i).Value(), stored.Fields(i).Value())
                    << c.table << "." << rs.Fields(i).Name().toStdString() << " round " << round;
            // An edit shows what the table stores as well.
            rs.Edit();
            rs.setValue(QStringLiteral("名前"), QStringLiteral("編集"));
            rs.Update();
            stored.Requery();
            for (int i = 0; i < rs.FieldCount(); ++i)
                EXPECT_EQ(rs.Fields(i).Value(), stored.Fields(i).Value())
                    << c.table << "." << rs.Fields(i).Name().toStdString() << " edited, round " << round;
        }
    }
}

// Inside its own write transaction a terminal's rows cannot be changed by others, so a
// row read there need not be read again at Edit and Update; but whatever this terminal
// itself does between the read and the edit (another recordset, a statement, a rolled
// back savepoint) must still show.
TEST_F(DbTest, RowsReadInsideTheOwnTransactionFollowTheTerminalsOwnChanges) {
    const QString kSwimmer = QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = 1");
    const QString kGrade = QStringLiteral("学年");
    struct Case {
        const char* what;
        std::function<void(Database&, Workspace&)> between;  // between the read and Edit
        int editGrade;  // the grade Edit shows; 0: Edit is refused with 3167
    };
    const QList<Case> cases = {
        {"nothing", [](Database&, Workspace&) {}, 2},
        {"another recordset",
         [&](Database& d, Workspace&) {
             Recordset other = d.OpenRecordset(kSwimmer, dbOpenDynaset);
             other.Edit();
             other.setValue(kGrade, 5);
             other.Update();
         },
         5},
        {"a statement", [](Database& d, Workspace&) { d.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 6")); }, 6},
        {"a deletion", [](Database& d, Workspace&) { d.Execute(QStringLiteral("DELETE FROM 選手マスター")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.Execute(QStringLiteral("DELETE FROM 選手マスター"));
        addSwimmer(1, QStringLiteral("一"), 2);
        ws.BeginTrans();
        Recordset rs = db.OpenRecordset(kSwimmer, dbOpenDynaset);
        c.between(db, ws);
        if (c.editGrade == 0) {
            EXPECT_DB_ERROR(dberr::RecordDeleted, rs.Edit());
        } else {
            rs.Edit();
            EXPECT_EQ(c.editGrade, rs.value(kGrade).toInt());
            rs.setValue(QStringLiteral("記録"), QStringLiteral("1:00.00"));
            rs.Update();
            EXPECT_EQ(c.editGrade, rs.value(kGrade).toInt());
        }
        ws.CommitTrans();
    }

    // A savepoint rolled back after the read: Edit shows the row as it is again.
    db.Execute(QStringLiteral("DELETE FROM 選手マスター"));
    addSwimmer(1, QStringLiteral("一"), 2);
    ws.BeginTrans();
    ws.BeginTrans();
    db.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 7"));
    Recordset rs = db.OpenRecordset(kSwimmer, dbOpenDynaset);
    ws.Rollback();
    rs.Edit();
    EXPECT_EQ(2, rs.value(kGrade).toInt());
    rs.CancelUpdate();

    // A change by this terminal between Edit and Update is a change under the edit (3197);
    // the repeated Update overwrites it.
    rs.Edit();
    rs.setValue(kGrade, 3);
    db.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 8"));
    EXPECT_DB_ERROR(dberr::ConcurrentChange, rs.Update());
    rs.Update();
    ws.CommitTrans();
    EXPECT_EQ(3, db.OpenRecordset(kSwimmer, dbOpenSnapshot).value(kGrade).toInt());
}

// A recordset that writes its rows one after another inside a transaction need not
// read the others again, unless its write changed more than its own row: a trigger, or
// a constraint that replaces (deletes) a conflicting row.
TEST_F(DbTest, ARecordsetsOwnWriteShowsWhatItDidToItsOtherRows) {
    db.ExecuteScript(QStringLiteral(
        "CREATE TABLE 連動 (番号 INTEGER, 値 INTEGER);"
        "CREATE TRIGGER 連動_値 AFTER UPDATE OF 値 ON 連動 WHEN new.番号 = 1 BEGIN UPDATE 連動 SET 値 = new.値 * 10 WHERE 番号 = 2; END;"
        "CREATE TABLE 置換 (番号 INTEGER UNIQUE ON CONFLICT REPLACE, 値 INTEGER);"
        "CREATE TABLE 単純 (番号 INTEGER, 値 INTEGER);"));
    struct Case {
        const char* table;
        QString firstNumber;  // what the first row's 番号 becomes
        int secondValue;      // what Edit of the second row shows; 0: the row is gone (3167)
    };
    const QList<Case> cases = {
        {"単純", QStringLiteral("1"), 20},
        {"連動", QStringLiteral("1"), 30},
        {"置換", QStringLiteral("2"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromUtf8(c.table);
        db.Execute(QStringLiteral("INSERT INTO %1 VALUES (1, 10), (2, 20)").arg(table));
        ws.BeginTrans();
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY 番号").arg(table), dbOpenDynaset);
        rs.Edit();
        rs.setValue(QStringLiteral("値"), 3);
        rs.setValue(QStringLiteral("番号"), c.firstNumber);
        rs.Update();
        rs.MoveNext();
        if (c.secondValue == 0) {
            EXPECT_DB_ERROR(dberr::RecordDeleted, rs.Edit());
        } else {
            rs.Edit();
            EXPECT_EQ(c.secondValue, rs.value(QStringLiteral("値")).toInt());
            rs.setValue(QStringLiteral("値"), 4);
            rs.Update();
        }
        ws.CommitTrans();
    }
}

TEST_F(DbTest, FieldNamesComeFromTheSchemaInStoredOrder) {
    EXPECT_EQ(db.FieldNames(QStringLiteral("ｴﾝﾄﾘｰ")), (QStringList{"選手番号", "種目", "距離"}));
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.FieldNames(QStringLiteral("ない表")));
    Workspace ws2;
    Database db2 = ws2.OpenDatabase(path());
    Recordset held = db2.OpenRecordset(QStringLiteral("エントリー"), dbOpenTable, dbDenyRead);
    EXPECT_DB_ERROR(dberr::TableExclusive, db.FieldNames(QStringLiteral("エントリー")));
    held.Close();
    EXPECT_EQ(db.FieldNames(QStringLiteral("エントリー")).size(), 3);
}

// A recordset finds its fields by any spelling of their names (letter case, width), also
// after the same text was read before with other columns: what a name found then is never
// taken for what it finds now, after another terminal made the table anew.
TEST_F(DbTest, FieldsFoundByAnySpellingFollowATableMadeAnewByAnotherTerminal) {
    db.ExecuteScript(QStringLiteral("CREATE TABLE 組表 (ID INTEGER, bStartList INTEGER, 所属名称１ TEXT(10));"
                                    "INSERT INTO 組表 VALUES (1, 10, '東京')"));
    const QString all = QStringLiteral("SELECT * FROM 組表");
    struct Look {
        QString name;
        QVariant before, after;
    };
    const QList<Look> looks = {
        {QStringLiteral("ID"), 1, 2},
        {QStringLiteral("bStartList"), 10, 20},
        {QStringLiteral("所属名称１"), QStringLiteral("東京"), QStringLiteral("大阪")},
        {QStringLiteral("bstartlist"), 10, 20},
        {QStringLiteral("ＩＤ"), 1, 2},
        {QStringLiteral("所属名称1"), QStringLiteral("東京"), QStringLiteral("大阪")},
        {QStringLiteral("組表.BSTARTLIST"), 10, 20},
    };
    auto readAll = [&](bool after) {
        Recordset rs = db.OpenRecordset(all, dbOpenDynaset);
        // Twice in order and once backwards: every spelling, from every position.
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < looks.size(); ++i) {
                const Look& l = looks[pass == 2 ? looks.size() - 1 - i : i];
                EXPECT_EQ(rs.value(l.name), after ? l.after : l.before) << l.name.toStdString() << " pass " << pass;
            }
        }
        // A name the table did not have before has one now.
        EXPECT_EQ(rs.hasField(QStringLiteral("班")), after);
        if (after) EXPECT_EQ(rs.value(QStringLiteral("班")).toInt(), 5);
        else EXPECT_DB_ERROR(dberr::ItemNotFound, rs.value(QStringLiteral("班")));
    };
    readAll(false);
    EXPECT_EQ(db.FieldNames(QStringLiteral("組表")), (QStringList{"ID", "bStartList", "所属名称１"}));

    Workspace ws2;
    Database db2 = ws2.OpenDatabase(path());
    db2.ExecuteScript(QStringLiteral("DROP TABLE 組表;"
                                     "CREATE TABLE 組表 (所属名称１ TEXT(10), 班 INTEGER, bStartList INTEGER, ID INTEGER);"
                                     "INSERT INTO 組表 VALUES ('大阪', 5, 20, 2)"));
    readAll(true);
    EXPECT_EQ(db.FieldNames(QStringLiteral("組表")), (QStringList{"所属名称１", "班", "bStartList", "ID"}));
}

// Two fields of one name (a join): the name finds the first, however often it is asked
// and whichever field was asked before it.
TEST_F(DbTest, ANameTwoFieldsShareFindsTheFirstEveryTime) {
    addSwimmer(1, QStringLiteral("山田"));
    db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (1, '自由形', '50')"));
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT e.選手番号, s.選手番号 + 100 AS 選手番号, e.種目 FROM エントリー e JOIN 選手マスター s "
                       "ON s.選手番号 = e.選手番号"),
        dbOpenSnapshot);
    ASSERT_EQ(rs.FieldCount(), 3);
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(rs.value(QStringLiteral("選手番号")).toInt(), 1);
        EXPECT_EQ(rs.value(QStringLiteral("選手番号")).toInt(), 1);
        EXPECT_EQ(rs.Fields(1).Value().toInt(), 101);
        EXPECT_EQ(rs.value(QStringLiteral("種目")).toString(), QStringLiteral("自由形"));
    }
}

}  // namespace

// Texts reach SQLite from buffers the kept statement uses again at its next use: each
// use stores its own texts, whatever the texts of the use before (longer, shorter,
// other characters, more of them).
TEST_F(DbTest, EveryUseOfAKeptStatementStoresItsOwnTexts) {
    const QList<QStringList> uses = {
        {QStringLiteral("山田太郎"), QStringLiteral("ヤマダタロウ"), QStringLiteral("自由形")},
        {QStringLiteral("A"), QString(), QStringLiteral("")},
        {QStringLiteral("𠮷野 (surrogates)"), QStringLiteral("x").repeated(5000), QStringLiteral("ﾊﾞﾀﾌﾗｲ")},
        {QStringLiteral("it's"), QStringLiteral("\"q\""), QStringLiteral("末尾 ")},
    };
    for (int i = 0; i < uses.size(); ++i) {
        const QStringList& t = uses[i];
        db.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, カナ, 所属名称１) VALUES (?, ?, ?, ?)"),
                   {100 + i, t[0], t[1], t[2]});
    }
    for (int i = 0; i < uses.size(); ++i) {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 氏名, カナ, 所属名称１ FROM 選手マスター WHERE 選手番号 = ?"),
                                        {100 + i}, dbOpenSnapshot);
        ASSERT_FALSE(rs.Eof());
        for (int c = 0; c < 3; ++c) {
            const QVariant stored = rs.Fields(c).Value();
            if (uses[i][c].isNull())
                EXPECT_TRUE(stored.isNull() || stored.toString().isEmpty()) << i << "/" << c;
            else
                EXPECT_EQ(uses[i][c], stored.toString()) << i << "/" << c;
        }
    }
}

// A batch's statement ("... VALUES (?, ?), (?, ?) ...") names its columns as the table
// spells them now: after the table was made anew with other spellings, by this terminal
// or another, every batch (a full one and the shorter last one) writes its rows.
TEST_F(DbTest, ABatchOfRowsIsWrittenToTheTableAsItIsNow) {
    int next = 0;
    auto batch = [&](Database& to, int rows) {
        QStringList marks;
        QVariantList values;
        for (int r = 0; r < rows; ++r, ++next) {
            marks << QStringLiteral("(?, ?)");
            values << next << QStringLiteral("名%1").arg(next);
        }
        to.Execute(QStringLiteral("INSERT INTO 作業 (code, 名前) VALUES ") + marks.join(QStringLiteral(", ")), values);
    };
    auto codes = [&] {
        QList<int> read;
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 作業 ORDER BY rowid"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            EXPECT_EQ(QStringLiteral("名%1").arg(rs.Fields(QStringLiteral("code")).Value().toInt()),
                      rs.value(QStringLiteral("名前")).toString());
            read << rs.Fields(QStringLiteral("code")).Value().toInt();
        }
        return read;
    };
    // The engine takes none of these spellings for another: only the layer's own name look-up finds them.
    db.Execute(QStringLiteral("CREATE TABLE 作業 (ｃｏｄｅ INTEGER, 名前 TEXT)"));
    batch(db, 3);
    batch(db, 2);
    EXPECT_EQ(codes(), (QList<int>{0, 1, 2, 3, 4}));

    db.Execute(QStringLiteral("DROP TABLE 作業"));
    db.Execute(QStringLiteral("CREATE TABLE 作業 (名前 TEXT, ＣＯＤＥ INTEGER)"));
    batch(db, 3);
    batch(db, 1);
    EXPECT_EQ(codes(), (QList<int>{5, 6, 7, 8}));

    Workspace ws2;
    Database other = ws2.OpenDatabase(path());
    other.Execute(QStringLiteral("DROP TABLE 作業"));
    other.Execute(QStringLiteral("CREATE TABLE 作業 (Code INTEGER, 予備 TEXT, 名前 TEXT)"));
    batch(db, 3);
    batch(other, 2);
    batch(db, 2);
    EXPECT_EQ(codes(), (QList<int>{9, 10, 11, 12, 13, 14, 15}));
}

// What a connection knows of a batch's text follows the schema it reads: the same text
// written through connections opened anew, while other terminals make the table over
// with other spellings and back again, lands every row in its columns each time.
TEST_F(DbTest, ABatchFollowsTheTableThroughReopenedConnectionsAndLayoutsMadeAgain) {
    const QString insert = QStringLiteral("INSERT INTO 作業 (code, 名前) VALUES (?, ?), (?, ?)");
    int next = 0;
    auto batch = [&](Database& to) {
        to.Execute(insert, {next, QStringLiteral("名%1").arg(next), next + 1, QStringLiteral("名%1").arg(next + 1)});
        next += 2;
    };
    auto rows = [&] { return workRows(db); };
    // Layouts whose spellings the engine takes for no other: only the layer's look-up finds them.
    const QString first = QStringLiteral("CREATE TABLE 作業 (ｃｏｄｅ INTEGER, 名前 TEXT)");
    const QString second = QStringLiteral("CREATE TABLE 作業 (名前 TEXT, ＣＯＤＥ INTEGER)");
    auto makeAnew = [&](const QString& layout) {
        Workspace otherWs;
        Database other = otherWs.OpenDatabase(path());
        // Apart: a script would spell the new columns as the old table spells them.
        other.Execute(QStringLiteral("DROP TABLE IF EXISTS 作業"));
        other.Execute(layout);
        other.Close();
    };
    QStringList expected;
    auto expectWritten = [&](int from) {
        expected << QStringLiteral("%1:名%1").arg(from) << QStringLiteral("%1:名%1").arg(from + 1);
    };
    for (const QString& layout : {first, second, first, second}) {
        makeAnew(layout);
        expected.clear();
        // Through this terminal's open connection, then through one opened anew.
        expectWritten(next);
        batch(db);
        {
            Workspace againWs;
            Database again = againWs.OpenDatabase(path());
            expectWritten(next);
            batch(again);
            again.Close();
        }
        EXPECT_EQ(rows(), expected) << layout.toStdString();
    }
}
