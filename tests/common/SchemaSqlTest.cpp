/*
 * Builds real database files from the generated SQL and checks that they match the schema.
 * createStatements supplies the tables and indexes, templateRows and insertStatement the starting
 * rows, and tableDef the structure that the database layer should list back. The tests cover the
 * current layout and the older Ver4.6 one, which has fewer tables, fewer columns and other keys.
 * Each test that needs a file makes its own SchemaDb, so rows and tables never carry over.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/SchemaSql.h"
#include "common/TemplateRows.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"

using namespace schema;

namespace {

// A fresh database file built from generated statements.
class SchemaDb {
public:
    SchemaDb() : db(ws.CreateDatabase(dir.filePath("t.mdb"))) {}

    // Runs the statements in the order given, since a table has to exist before the index on it.
    void create(const Table& t, Layout layout = Layout::Current) {
        for (const QString& sql : createStatements(t, layout)) db.Execute(sql);
    }
    // Creates all tables first and then inserts the rows. For Ver4.6 a table with an old column
    // count of 0 is left out, because that layout has no such table.
    void createTemplate(Layout layout) {
        for (const Table* t : templateTables())
            if (layout == Layout::Current || t->oldColumnCount > 0) create(*t, layout);
        for (const TableRows& r : templateRows(layout))
            for (const QVariantList& values : r.rows) db.Execute(insertStatement(r.table, r.columns), values);
    }
    // Returns the fields of the first row only, so queries used here should yield a single row or
    // be content with the first.
    QVariantList row(const QString& sql) {
        Recordset rs = db.OpenRecordset(sql, dbOpenSnapshot);
        QVariantList out;
        for (int i = 0; i < rs.FieldCount(); ++i) out << rs.Fields(i).Value();
        return out;
    }
    QVariant one(const QString& sql) { return row(sql).value(0); }

    // The order of these members matters: db is opened from ws on a path in dir, so both must be
    // constructed before it. Destruction runs the other way, so the database goes before the
    // directory that holds its file.
    QTemporaryDir dir;
    Workspace ws;
    Database db;
};

// A default as stored: a Yes/No default reads back as 1 or 0.
QString defaultText(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? "1" : "0";
    // The marker keeps a missing default apart from a default that is an empty text.
    return v.isNull() ? QString("<none>") : v.toString();
}

QStringList fieldNames(const TableDef& def) {
    QStringList out;
    for (const FieldDef& f : def.Fields) out << f.Name;
    return out;
}

TEST(SchemaSql, CreateStatementsOfOneTable) {
    // A plain index takes a second statement and carries the table's name in front of its own,
    // because the schema uses index names such as メインキー on several tables. A primary key goes into
    // CREATE TABLE itself, so 所属 below needs only one statement.
    const QStringList sql = createStatements(*findTable("エントリー"));
    ASSERT_EQ(sql.size(), 2);
    EXPECT_EQ(sql[0], "CREATE TABLE \"エントリー\" (\"選手番号\" LONG, \"性別\" SMALLINT, "
                      "\"種目\" TEXT(14) COLLATE JAPANESE, \"距離\" TEXT(5) COLLATE BINARY, \"クラス番号\" SMALLINT, "
                      "\"エントリータイム\" TEXT(9) COLLATE BINARY, \"不参加\" BOOLEAN DEFAULT 0, "
                      "\"オープン\" BOOLEAN DEFAULT 0)");
    EXPECT_EQ(sql[1], "CREATE INDEX \"エントリー_選手番号\" ON \"エントリー\" (\"選手番号\")");
    EXPECT_EQ(createStatements(*findTable("所属")),
              QStringList({"CREATE TABLE \"所属\" (\"所属番号\" LONG NOT NULL, \"所属名\" TEXT(32) COLLATE JAPANESE, "
                           "\"ヨミガナ\" TEXT(16) COLLATE JAPANESE, PRIMARY KEY (\"所属番号\"))"}));
}

TEST(SchemaSql, ConnectionTablesAreTempAndIfNotExistsSparesExistingObjects) {
    // TEMP ties the table to the connection that creates it, so it never becomes part of the meet
    // file.
    EXPECT_TRUE(createStatements(*findTable("EntryTemp1")).first().startsWith("CREATE TEMP TABLE \"EntryTemp1\" ("));
    const QStringList access = createStatements(*findTable("ACCESS_TABLE"), Layout::Current, true);
    ASSERT_EQ(access.size(), 2);
    EXPECT_TRUE(access[0].startsWith("CREATE TABLE IF NOT EXISTS \"ACCESS_TABLE\" ("));
    EXPECT_EQ(access[1], "CREATE UNIQUE INDEX IF NOT EXISTS \"ACCESS_TABLE_メインキー\" ON \"ACCESS_TABLE\" "
                         "(\"番号\", \"lUID\", \"組\")");
    SchemaDb s;
    // The second round meets the table and index of the first. It passes only because both
    // statements carry IF NOT EXISTS; a plain CREATE would fail.
    for (int round = 0; round < 2; ++round)
        for (const QString& sql : access) s.db.Execute(sql);
    EXPECT_TRUE(s.db.TableExists("ACCESS_TABLE"));
}

TEST(SchemaSql, Ver46LayoutHasTheLeadingColumnsAndOnlyTheIndexesOverThem) {
    const Table& program = *findTable("プログラム");
    // The current layout adds Point, 計算 and lYosenUID to the 13 older columns, which makes 16.
    EXPECT_EQ(columnCount(program, Layout::Ver46), 13);
    EXPECT_EQ(columnCount(program, Layout::Current), 16);
    const TableDef old = tableDef(program, Layout::Ver46);
    EXPECT_EQ(old.Fields.size(), 13);
    // Only the first 22 columns belong to the older layout, so the list ends just before 登録団体.
    const TableDef sensyu = tableDef(*findTable("選手マスター"), Layout::Ver46);
    EXPECT_EQ(sensyu.Fields.last().Name, "新日水連コード");
}

// The older layout keyed the programme and the record master by the event number and
// let the engine number the programme: its export leaves those keys out.
TEST(SchemaSql, Ver46LayoutKeysTheProgrammeAndTheRecordMasterByEventNumber) {
    const TableDef program = tableDef(*findTable("プログラム"), Layout::Ver46);
    ASSERT_EQ(program.Indexes.size(), 1);
    EXPECT_EQ(program.Indexes[0].Fields, QStringList({"競技番号"}));
    EXPECT_FALSE(program.Indexes[0].Unique);
    // UID is still a column of the old layout but no longer part of a key, so it must accept rows
    // without a value.
    EXPECT_FALSE(program.field("UID")->Required);
    const TableDef records = tableDef(*findTable("記録マスター"), Layout::Ver46);
    ASSERT_EQ(records.Indexes.size(), 1);
    EXPECT_EQ(records.Indexes[0].Fields, QStringList({"競技番号", "組", "水路"}));
    EXPECT_FALSE(records.field("UID")->Required);
    // The current layout keeps its primary keys.
    EXPECT_TRUE(tableDef(*findTable("記録マスター")).field("UID")->Required);
    // Two indexes here against one in the old layout, so tableDef must choose them by layout and
    // not just shorten the column list.
    EXPECT_EQ(tableDef(*findTable("プログラム")).Indexes.size(), 2);
}

TEST(SchemaSql, TheLayerListsEveryTemplateTableBackAsTheSchemaDefinesIt) {
    SchemaDb s;
    s.createTemplate(Layout::Current);
    for (const Table* t : templateTables()) {
        SCOPED_TRACE(t->name.toStdString());
        const TableDef want = tableDef(*t);
        const TableDef got = s.db.TableDefs(t->name);
        // Must hold before the loop, which compares the two field lists at the same position.
        ASSERT_EQ(fieldNames(got), fieldNames(want));
        for (int i = 0; i < want.Fields.size(); ++i) {
            EXPECT_EQ(got.Fields[i].Type, want.Fields[i].Type) << want.Fields[i].Name.toStdString();
            EXPECT_EQ(got.Fields[i].Size, want.Fields[i].Size) << want.Fields[i].Name.toStdString();
            EXPECT_EQ(defaultText(got.Fields[i].DefaultValue), defaultText(want.Fields[i].DefaultValue))
                << want.Fields[i].Name.toStdString();
        }
        // Indexes are matched by name, not by position, so the order in which the layer lists them
        // does not matter.
        for (const IndexDef& ix : want.Indexes) {
            const IndexDef* found = got.index(ix.Name);
            ASSERT_TRUE(found) << ix.Name.toStdString();
            EXPECT_EQ(found->Fields, ix.Fields);
            EXPECT_EQ(found->Primary, ix.Primary);
        }
    }
    EXPECT_FALSE(s.db.TableExists("ACCESS_TABLE"));
}

TEST(SchemaSql, TheTemplateHoldsTheRowsOfANewMeet) {
    SchemaDb s;
    s.createTemplate(Layout::Current);
    EXPECT_EQ(s.one("SELECT COUNT(*) FROM 新記録名称").toInt(), 15);
    EXPECT_EQ(s.one("SELECT COUNT(*) FROM 学種年齢").toInt(), 25);
    EXPECT_EQ(s.one("SELECT COUNT(*) FROM レーンボックス").toInt(), 10);
    EXPECT_EQ(s.one("SELECT COUNT(*) FROM mt1400").toInt(), 7);
    EXPECT_EQ(s.one("SELECT COUNT(*) FROM 大会設定").toInt(), 1);
    EXPECT_EQ(s.one("SELECT 班組使用水路 FROM レーンボックス WHERE 番号 = 10"), QVariant(true));
    // Columns the initialisation leaves alone get the table's defaults.
    EXPECT_EQ(s.row("SELECT 基準日, bNew, iBaseAge, P4Relay, bStartList FROM 大会設定"),
              QVariantList({QVariant(), false, QVariant(), false, true}));
    // Null has to survive the insert: these two columns must not come back as empty text or 0.
    EXPECT_EQ(s.row("SELECT sGakuR, iSt FROM mt1300 WHERE iSort = 5"), QVariantList({QVariant(), QVariant()}));
}

TEST(SchemaSql, TableDefaultsGiveTheInitialisedMeetSettingsRow) {
    // A row added with no values (as the old-system restore leaves most columns)
    // equals the initialisation's row but for the name.
    SchemaDb s;
    s.create(*findTable("大会設定"));
    // Adds a row made up of the column defaults only. The second row comes from the
    // initialisation, and the loop at the end compares the two field by field, so a default
    // changed on one side alone fails here.
    s.db.Execute("INSERT INTO 大会設定 DEFAULT VALUES");
    const TableRows init = defaultTaikaiRow(false, "");
    s.db.Execute(insertStatement(init.table, init.columns), init.rows[0]);
    Recordset rs = s.db.OpenRecordset("大会設定", dbOpenSnapshot);
    QVariantList first;
    for (int i = 0; i < rs.FieldCount(); ++i) first << rs.Fields(i).Value();
    rs.MoveNext();
    // Without a second row there would be nothing to compare with, so the test stops here.
    ASSERT_FALSE(rs.Eof());
    for (int i = 0; i < rs.FieldCount(); ++i) EXPECT_EQ(rs.Fields(i).Value(), first[i]) << rs.Fields(i).Name().toStdString();
}

TEST(SchemaSql, KeysRefuseDuplicatesWhereTheyArePrimaryOnly) {
    SchemaDb s;
    s.createTemplate(Layout::Current);
    // エントリー has only a plain index on 選手番号, because one swimmer may enter several events.
    s.db.Execute("INSERT INTO エントリー (選手番号) VALUES (1)");
    s.db.Execute("INSERT INTO エントリー (選手番号) VALUES (1)");  // non-unique index
    EXPECT_EQ(s.one("SELECT COUNT(*) FROM エントリー").toInt(), 2);
    s.db.Execute("INSERT INTO 選手マスター (選手番号) VALUES (1)");
    // Both rows must be refused: the first repeats the key 1, the second has no key at all, which
    // the NOT NULL of a primary key column rules out.
    for (const char* sql : {"INSERT INTO 選手マスター (選手番号) VALUES (1)",
                            "INSERT INTO 選手マスター (氏名) VALUES ('no key')"}) {
        try {
            s.db.Execute(QString::fromUtf8(sql));
            ADD_FAILURE() << sql;
        } catch (const DbError&) {
        }
    }
    // The pool log numbers its rows itself.
    s.db.Execute("INSERT INTO プールコンディション (日付) VALUES ('2026/01/01')");
    s.db.Execute("INSERT INTO プールコンディション (日付) VALUES ('2026/01/02')");
    // Neither insert names lUID, so the engine gives 1 and 2 and the highest is 2.
    EXPECT_EQ(s.one("SELECT MAX(lUID) FROM プールコンディション").toInt(), 2);
}

TEST(SchemaSql, TheVer46TemplateBuildsWithItsOwnRows) {
    SchemaDb s;
    s.createTemplate(Layout::Ver46);
    EXPECT_EQ(s.db.TableDefs("大会設定").Fields.size(), 26);
    // 予備 is the 29th column and the last old one; リアクション and what follows must be missing here.
    EXPECT_EQ(s.db.TableDefs("記録マスター").Fields.last().Name, "予備");
    EXPECT_FALSE(s.db.TableExists("複数クラス指定"));
    EXPECT_FALSE(s.db.TableExists("学種年齢"));
    // In this layout these five fields are in SWPSYS, whereas the current one keeps them in 大会設定.
    // The old rows must fill them here.
    EXPECT_EQ(s.row("SELECT FLDB, FLDC, FLDD, FLDE, FLDF FROM SWPSYS"), QVariantList({1, 1, 1, 1, 1}));
}

TEST(SchemaSql, WorkAndConnectionTablesBuild) {
    SchemaDb s;
    // Both groups go into the same database, so this also shows that none of their names collide.
    for (const Table& t : workTables()) s.create(t);
    for (const Table& t : connectionTables()) s.create(t);
    const TableDef out = s.db.TableDefs("システム間出");
    ASSERT_TRUE(out.index("メインキー"));
    EXPECT_TRUE(out.index("メインキー")->Unique);
    s.db.Execute("INSERT INTO システム間出 (キー, データ) VALUES ('CP00001', 'x')");
    // The key CP00001 is already there, so the second insert must fail even though its data
    // differs.
    EXPECT_THROW(s.db.Execute("INSERT INTO システム間出 (キー, データ) VALUES ('CP00001', 'y')"), DbError);
}

}  // namespace
