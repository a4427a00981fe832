// The connection keeps its prepared statements and what it knows of the schema
// between uses: a change of the schema (by this terminal or another) must show at
// once, no kept statement may hold a lock between uses, and a row written without
// being read back must read as the table stores it.
#include <QDateTime>
#include <QFile>

#include "DbTestFixture.h"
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

}  // namespace
