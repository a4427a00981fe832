#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/SchemaSql.h"
#include "common/TemplateRows.h"

using namespace schema;

namespace {

// A bare in-memory SQLite database with a stand-in JAPANESE collation, to prove that
// the generated statements are valid SQL and build what the schema says.
class RawDb {
public:
    RawDb() {
        sqlite3_open(":memory:", &m_db);
        sqlite3_create_collation(m_db, "JAPANESE", SQLITE_UTF8, nullptr,
                                 [](void*, int an, const void* a, int bn, const void* b) {
                                     const int c = memcmp(a, b, size_t(std::min(an, bn)));
                                     return c != 0 ? c : an - bn;
                                 });
    }
    ~RawDb() { sqlite3_close(m_db); }

    void exec(const QString& sql, const QVariantList& values = {}) {
        EXPECT_TRUE(tryExec(sql, values)) << sqlite3_errmsg(m_db) << "\n" << sql.toStdString();
    }

    bool tryExec(const QString& sql, const QVariantList& values = {}) {
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK) return false;
        for (int i = 0; i < values.size(); ++i) bind(st, i + 1, values[i]);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }

    // Every row of a query, each value as text ("<null>" for Null).
    std::vector<QStringList> rows(const QString& sql) {
        std::vector<QStringList> out;
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(m_db);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << (sqlite3_column_type(st, i) == SQLITE_NULL
                            ? QStringLiteral("<null>")
                            : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }

    QStringList columnNames(const QString& table) {
        QStringList names;
        for (const QStringList& r : rows("PRAGMA table_info(" + quoteIdentifier(table) + ")")) names << r[1];
        return names;
    }

private:
    static void bind(sqlite3_stmt* st, int i, const QVariant& v) {
        if (v.isNull()) {
            sqlite3_bind_null(st, i);
        } else if (v.typeId() == QMetaType::Bool) {
            sqlite3_bind_int(st, i, v.toBool() ? 1 : 0);
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(st, i, v.toLongLong());
        } else {
            const QByteArray s = v.toString().toUtf8();
            sqlite3_bind_text(st, i, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        }
    }
    sqlite3* m_db = nullptr;
};

void createTemplate(RawDb& db, Layout layout) {
    for (const Table* t : templateTables()) {
        if (layout == Layout::Ver46 && t->oldColumnCount == 0) continue;
        for (const QString& sql : createStatements(*t, layout)) db.exec(sql);
    }
    for (const TableRows& r : templateRows(layout))
        for (const QVariantList& values : r.rows) db.exec(insertStatement(r.table, r.columns), values);
}

TEST(SchemaSql, CreateStatementsOfOneTable) {
    const QStringList sql = createStatements(*findTable("所属"));
    ASSERT_EQ(sql.size(), 2);
    EXPECT_EQ(sql[0], "CREATE TABLE \"所属\" (\"所属番号\" INTEGER NOT NULL, "
                      "\"所属名\" VARCHAR(32) COLLATE JAPANESE, \"ヨミガナ\" VARCHAR(16) COLLATE JAPANESE)");
    EXPECT_EQ(sql[1], "CREATE UNIQUE INDEX \"所属.PrimaryKey\" ON \"所属\" (\"所属番号\")");
}

TEST(SchemaSql, DeclaredTypesDefaultsAndCollations) {
    const Table& t = *findTable("大会設定");
    const QString sql = createStatements(t).first();
    EXPECT_TRUE(sql.contains("\"クラス分け\" BOOLEAN DEFAULT 0,"));
    EXPECT_TRUE(sql.contains("\"bStartList\" BOOLEAN DEFAULT 1,"));
    EXPECT_TRUE(sql.contains("\"使用水路予選\" SMALLINT DEFAULT 8,"));
    EXPECT_TRUE(sql.contains("\"大会名1\" VARCHAR(70) DEFAULT '' COLLATE JAPANESE,"));
    EXPECT_TRUE(sql.contains("\"備考\" TEXT DEFAULT '' COLLATE JAPANESE,"));
    EXPECT_TRUE(sql.contains("\"始期間\" VARCHAR(10) DEFAULT '',"));
    EXPECT_TRUE(sql.contains("\"基準日\" VARCHAR(10),"));
    EXPECT_TRUE(sql.endsWith("\"P4Relay\" BOOLEAN DEFAULT 0)"));
    EXPECT_TRUE(createStatements(*findTable("SWPNT")).first().contains("\"FLDB\" FLOAT,"));
    EXPECT_TRUE(createStatements(*findTable("プールコンディション")).first().contains("\"lUID\" INTEGER PRIMARY KEY,"));
    Column quoted{"x", FieldType::Text, 4, QStringLiteral("it's")};
    EXPECT_EQ(defaultLiteral(quoted), "'it''s'");
    EXPECT_EQ(quoteIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST(SchemaSql, ConnectionTablesAreTempAndIfNotExistsSparesExistingObjects) {
    EXPECT_TRUE(createStatements(*findTable("EntryTemp1")).first().startsWith("CREATE TEMP TABLE \"EntryTemp1\" ("));
    const QStringList access = createStatements(*findTable("ACCESS_TABLE"), Layout::Current, true);
    ASSERT_EQ(access.size(), 2);
    EXPECT_TRUE(access[0].startsWith("CREATE TABLE IF NOT EXISTS \"ACCESS_TABLE\" ("));
    EXPECT_EQ(access[1], "CREATE INDEX IF NOT EXISTS \"ACCESS_TABLE.メインキー\" ON \"ACCESS_TABLE\" "
                         "(\"番号\", \"lUID\", \"組\")");
    RawDb db;
    for (int round = 0; round < 2; ++round)
        for (const QString& sql : access) db.exec(sql);
}

TEST(SchemaSql, Ver46LayoutHasTheLeadingColumnsAndOnlyTheIndexesOverThem) {
    const Table& program = *findTable("プログラム");
    const QStringList sql = createStatements(program, Layout::Ver46);
    EXPECT_TRUE(sql[0].endsWith("\"午前午後\" SMALLINT DEFAULT 0)"));
    EXPECT_EQ(sql.size(), 3);  // PrimaryKey(UID) and 競技番号 both lie in the old columns
    EXPECT_EQ(columnCount(program, Layout::Ver46), 13);
    EXPECT_EQ(columnCount(program, Layout::Current), 16);
}

TEST(SchemaSql, TheTemplateBuildsAndEveryTableHasItsColumnsInOrder) {
    RawDb db;
    createTemplate(db, Layout::Current);
    for (const Table* t : templateTables()) EXPECT_EQ(db.columnNames(t->name), t->columnNames()) << t->name.toStdString();
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM 新記録名称")[0][0], "15");
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM 学種年齢")[0][0], "25");
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM レーンボックス")[0][0], "10");
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM 大会設定")[0][0], "1");
    // Columns the initialisation leaves alone get the table's defaults.
    EXPECT_EQ(db.rows("SELECT 基準日, bNew, iBaseAge, P4Relay FROM 大会設定")[0],
              QStringList({"<null>", "0", "<null>", "0"}));
    EXPECT_EQ(db.rows("SELECT sGakuR, iSt FROM mt1300 WHERE iSort = 5")[0], QStringList({"<null>", "<null>"}));
}

TEST(SchemaSql, TableDefaultsGiveTheInitialisedMeetSettingsRow) {
    // A row added with no values (as the old-system restore leaves most columns)
    // equals the initialisation's row but for the name.
    RawDb db;
    for (const QString& sql : createStatements(*findTable("大会設定"))) db.exec(sql);
    db.exec("INSERT INTO 大会設定 DEFAULT VALUES");
    const TableRows init = defaultTaikaiRow(false, "");
    db.exec(insertStatement(init.table, init.columns), init.rows[0]);
    const auto rows = db.rows("SELECT * FROM 大会設定");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], rows[1]);
}

TEST(SchemaSql, KeysRefuseDuplicatesWhereTheyArePrimaryOnly) {
    RawDb db;
    createTemplate(db, Layout::Current);
    db.exec("INSERT INTO エントリー (選手番号) VALUES (1)");
    db.exec("INSERT INTO エントリー (選手番号) VALUES (1)");  // non-unique index
    db.exec("INSERT INTO 選手マスター (選手番号) VALUES (1)");
    EXPECT_FALSE(db.tryExec("INSERT INTO 選手マスター (選手番号) VALUES (1)"));
    EXPECT_FALSE(db.tryExec("INSERT INTO 選手マスター (氏名) VALUES ('no key')"));
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM エントリー")[0][0], "2");
    // The pool log numbers its rows itself.
    db.exec("INSERT INTO プールコンディション (日付) VALUES ('2026/01/01')");
    db.exec("INSERT INTO プールコンディション (日付) VALUES ('2026/01/02')");
    EXPECT_EQ(db.rows("SELECT MAX(lUID) FROM プールコンディション")[0][0], "2");
}

TEST(SchemaSql, TheVer46TemplateBuildsWithItsOwnRows) {
    RawDb db;
    createTemplate(db, Layout::Ver46);
    EXPECT_EQ(db.columnNames("大会設定").size(), 26);
    EXPECT_EQ(db.columnNames("記録マスター").last(), "予備");
    EXPECT_TRUE(db.columnNames("複数クラス指定").isEmpty());
    EXPECT_TRUE(db.columnNames("学種年齢").isEmpty());
    EXPECT_EQ(db.rows("SELECT FLDB, FLDC, FLDD, FLDE, FLDF FROM SWPSYS")[0], QStringList({"1", "1", "1", "1", "1"}));
    EXPECT_EQ(db.rows("SELECT COUNT(*) FROM mt1400")[0][0], "7");
}

}  // namespace
