// What a call runs: Execute one statement and nothing after it, a script of
// definitions wholly or not at all, and a bare name that names nothing.
#include <QObject>

#include "DbTestFixture.h"

namespace {

int count(Database& db, const QString& table) {
    return int(db.OpenRecordset(table, dbOpenSnapshot).RecordCount());
}

TEST_F(DbTest, ExecutePassesTheEnginesOwnSqlThroughAsWritten) {
    addSwimmer(1, QStringLiteral("一"));
    addSwimmer(2, QStringLiteral("二"));
    db.Execute(QStringLiteral("UPDATE main.\"選手マスター\" SET \"氏名\" = ?2 WHERE \"選手番号\" = ?1"), {2, QStringLiteral("弐")},
               dbFailOnError | dbSQLPassThrough);
    EXPECT_EQ(1, db.RecordsAffected());
    EXPECT_EQ(1, count(db, QStringLiteral("SELECT * FROM 選手マスター WHERE 氏名 = '弐'")));
    // The older dialect is not rewritten: the engine refuses it, and nothing runs.
    EXPECT_NE(0, errorOf([&] { db.Execute(QStringLiteral("DELETE * FROM 選手マスター"), {}, dbFailOnError | dbSQLPassThrough); }));
    EXPECT_EQ(2, count(db, QStringLiteral("選手マスター")));
    db.Execute(QStringLiteral("DELETE * FROM 選手マスター WHERE 選手番号 = 1"));
    EXPECT_EQ(1, count(db, QStringLiteral("選手マスター")));
}

TEST_F(DbTest, ExecuteRunsOneStatementAndRefusesTextAfterIt) {
    addSwimmer(1, QStringLiteral("一"));
    db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (1, '自由形', '50');  -- a comment\n;"));
    EXPECT_EQ(1, count(db, QStringLiteral("エントリー")));
    struct Case {
        const char16_t* sql;
        QVariantList params;
    };
    const Case cases[] = {
        {u"DELETE FROM エントリー; DROP TABLE 選手マスター", {}},
        {u"DELETE FROM エントリー WHERE 選手番号 = ?; DELETE FROM 選手マスター", {1}},
        {u"UPDATE 選手マスター SET 氏名 = 'x' /* */ ; SELECT 1", {}},
    };
    for (int round = 0; round < 2; ++round) {  // the second time through the kept statement
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.sql).toStdString());
            try {
                db.Execute(QString::fromUtf16(c.sql), c.params);
                ADD_FAILURE() << "no error";
            } catch (const DbError& e) {
                EXPECT_EQ(dberr::TextAfterStatement, e.number());
                EXPECT_EQ(QStringLiteral("SQL ステートメントの後に文字が見つかりました。"), e.description());
            }
            // Nothing of it ran.
            EXPECT_EQ(1, count(db, QStringLiteral("エントリー")));
            EXPECT_EQ(QStringLiteral("一"), db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot).value(QStringLiteral("氏名")).toString());
        }
    }
}

TEST_F(DbTest, AScriptOfDefinitionsTakesEffectWhollyOrNotAtAll) {
    db.ExecuteScript(QStringLiteral("CREATE TABLE 作業1 (a LONG); CREATE INDEX 作業1_a ON 作業1 (a);\n"
                                    "INSERT INTO 作業1 VALUES (1);"));
    EXPECT_EQ(1, count(db, QStringLiteral("作業1")));
    EXPECT_DB_ERROR(dberr::TableExists,
                    db.ExecuteScript(QStringLiteral("CREATE TABLE 作業2 (a LONG); DROP TABLE 作業1; CREATE TABLE 作業1 (b LONG);"
                                                    "CREATE TABLE 作業1 (c LONG)")));
    EXPECT_FALSE(db.TableExists(QStringLiteral("作業2")));
    EXPECT_EQ(1, count(db, QStringLiteral("作業1")));
    // Inside a transaction the script is part of it.
    ws.BeginTrans();
    db.ExecuteScript(QStringLiteral("CREATE TABLE 作業3 (a LONG)"));
    ws.Rollback();
    EXPECT_FALSE(db.TableExists(QStringLiteral("作業3")));
}

TEST_F(DbTest, ABareNameThatIsNoTableOrQueryIsObjectNotFound) {
    for (const QString& source : {QStringLiteral("ACCESS_TABLEX"), QStringLiteral(" 無い表 "), QStringLiteral("[無い 表]"),
                                  QStringLiteral("\"無い表\"")}) {
        SCOPED_TRACE(source.toStdString());
        for (RecordsetTypeEnum type : {dbOpenDynaset, dbOpenSnapshot, dbOpenForwardOnly, dbOpenTable}) {
            try {
                db.OpenRecordset(source, type);
                ADD_FAILURE() << "no error";
            } catch (const DbError& e) {
                EXPECT_EQ(dberr::ObjectNotFound, e.number());
                EXPECT_TRUE(e.description().startsWith(QStringLiteral("入力テーブルまたはクエリ '無い")) ||
                            e.description().startsWith(QStringLiteral("入力テーブルまたはクエリ 'ACCESS_TABLEX'")))
                    << e.description().toStdString();
            }
        }
    }
    // A name that is there, spelled in any width and case or bracketed, is found;
    // text that is not one name stays SQL, with SQL's errors.
    EXPECT_EQ(0, count(db, QStringLiteral("access_table")));
    EXPECT_EQ(0, count(db, QStringLiteral("[ＡＣＣＥＳＳ_ＴＡＢＬＥ]")));
    db.CreateQueryDef(QStringLiteral("作業一覧"), QStringLiteral("SELECT * FROM エントリー"));
    EXPECT_EQ(0, count(db, QStringLiteral("作業一覧")));
    EXPECT_DB_ERROR(dberr::SyntaxError, db.OpenRecordset(QStringLiteral("SELECT FROM WHERE"), dbOpenSnapshot));
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.OpenRecordset(QStringLiteral("SELECT * FROM 無い表"), dbOpenSnapshot));
}

// Every kind of value a caller binds is stored as its type gives it, however many
// values one statement takes (a batch of rows) and however often the statement is used.
TEST_F(DbTest, BoundValuesAreStoredAsTheirTypesGiveThem) {
    db.Execute(QStringLiteral("CREATE TABLE 値 (番号 INTEGER, v)"));
    const QString longAscii = QStringLiteral("0123456789").repeated(300);
    struct Case {
        QVariant value;
        const char* storage;  // typeof() of the stored value
        QVariant read;        // the value as the recordset reads it back
    };
    const QList<Case> cases = {
        {QStringLiteral("ABC"), "text", QStringLiteral("ABC")},
        {QStringLiteral("選手あ"), "text", QStringLiteral("選手あ")},
        {QStringLiteral("abcdefghij選手"), "text", QStringLiteral("abcdefghij選手")},
        {QStringLiteral("abc選手defghijklmnop"), "text", QStringLiteral("abc選手defghijklmnop")},
        {QStringLiteral("  1:02.34"), "text", QStringLiteral("  1:02.34")},
        {longAscii, "text", longAscii},
        // Half a surrogate pair, wherever it stands, is stored as "?".
        {QStringLiteral("a") + QChar(0xD800), "text", QStringLiteral("a?")},
        {QChar(0xDC00) + QStringLiteral("b"), "text", QStringLiteral("?b")},
        {QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y𠮷"), "text", QStringLiteral("x?y𠮷")},
        {QStringLiteral(""), "text", QStringLiteral("")},
        {QString(), "text", QStringLiteral("")},
        {QVariant(), "null", QVariant()},
        {QVariant(QMetaType::fromType<QString>()), "null", QVariant()},
        {QVariant(QMetaType::fromType<int>()), "null", QVariant()},
        {QVariant(QMetaType::fromType<QByteArray>()), "null", QVariant()},
        {QVariant::fromValue(static_cast<QObject*>(nullptr)), "null", QVariant()},
        {QByteArray("\x00\x01\xff", 3), "blob", QByteArray("\x00\x01\xff", 3)},
        {QByteArray(""), "blob", QByteArray()},
        {QVariant(short(-3)), "integer", -3},
        {QVariant(ushort(7)), "integer", 7},
        {QVariant(4000000000u), "integer", qint64(4000000000LL)},
        {QVariant::fromValue(long(-5)), "integer", -5},
        {QVariant(qint64(1) << 40), "integer", qint64(1) << 40},
        {QVariant(true), "integer", 1},
        {QVariant(2.5), "real", 2.5},
        {QVariant(1.5f), "real", 1.5},
        {QVariant(QDate(2024, 1, 2)), "text", QStringLiteral("2024-01-02 00:00:00")},
    };
    for (int round = 0; round < 3; ++round) {
        db.Execute(QStringLiteral("DELETE FROM 値"));
        // One statement of all the rows, then each row alone: the room of the texts used again.
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < cases.size(); ++i) {
            marks << QStringLiteral("(?, ?)");
            values << i << cases[i].value;
        }
        if (round < 2) {
            db.Execute(QStringLiteral("INSERT INTO 値 (番号, v) VALUES ") + marks.join(QStringLiteral(", ")), values);
        } else {
            for (int i = 0; i < cases.size(); ++i)
                db.Execute(QStringLiteral("INSERT INTO 値 (番号, v) VALUES (?, ?)"), {i, cases[i].value});
        }
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT typeof(v) AS storage, v FROM 値 ORDER BY 番号"), dbOpenSnapshot);
        ASSERT_EQ(cases.size(), rs.RecordCount());
        for (int i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE("case " + std::to_string(i) + " of round " + std::to_string(round));
            EXPECT_EQ(QString::fromLatin1(c.storage), rs.value(QStringLiteral("storage")).toString());
            EXPECT_EQ(c.read, rs.value(QStringLiteral("v")));
            rs.MoveNext();
        }
    }
}

// A batch holding many texts: each is stored whole, whatever lies beside it.
TEST_F(DbTest, ABatchOfManyTextsStoresEachWhole) {
    db.Execute(QStringLiteral("CREATE TABLE 文 (番号 INTEGER, 文 TEXT)"));
    auto text = [](int i) {
        return (i % 3 ? QStringLiteral("行%1・").arg(i) : QStringLiteral("row %1 ").arg(i)).repeated(1 + i % 40);
    };
    for (int batch = 0; batch < 2; ++batch) {
        QStringList marks;
        QVariantList values;
        for (int i = batch * 400; i < batch * 400 + 400; ++i) {
            marks << QStringLiteral("(?, ?)");
            values << i << text(i);
        }
        db.Execute(QStringLiteral("INSERT INTO 文 (番号, 文) VALUES ") + marks.join(QStringLiteral(", ")), values);
    }
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 番号, 文 FROM 文 ORDER BY 番号"), dbOpenSnapshot);
    ASSERT_EQ(800, rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        const int i = rs.value(QStringLiteral("番号")).toInt();
        ASSERT_EQ(text(i), rs.value(QStringLiteral("文")).toString()) << i;
    }
}

}  // namespace
