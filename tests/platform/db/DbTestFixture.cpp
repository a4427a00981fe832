/*
 * Builds the database each test starts from and gives the tests their shared helpers. SetUp must
 * run before addSwimmer, which inserts into a table it creates.
 */
#include "DbTestFixture.h"

void DbTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // A short wait makes a lock conflict surface soon as an error.
    ws.setBusyTimeout(50);
    db = ws.CreateDatabase(path());
    db.ExecuteScript(QStringLiteral(
        "CREATE TABLE ACCESS_TABLE (番号 INTEGER, lUID SMALLINT, 組 SMALLINT, フラグ BOOLEAN, 予備 TEXT(50) COLLATE JAPANESE);"
        "CREATE INDEX ACCESS_TABLE_メインキー ON ACCESS_TABLE (番号, lUID, 組);"
        "CREATE TABLE 選手マスター (選手番号 INTEGER NOT NULL, 氏名 TEXT(20) COLLATE JAPANESE, カナ TEXT(20) COLLATE JAPANESE,"
        " 所属名称１ TEXT(30) COLLATE JAPANESE, 学年 SMALLINT, 生年月日 DATETIME, オープン BOOLEAN, 記録 TEXT(8),"
        " PRIMARY KEY (選手番号));"
        "CREATE INDEX 選手マスター_カナ ON 選手マスター (カナ);"
        "CREATE TABLE エントリー (選手番号 INTEGER, 種目 TEXT(10) COLLATE JAPANESE, 距離 TEXT(6));"));
}

void DbTest::addSwimmer(int number, const QString& name, const QVariant& grade, const QVariant& open) {
    // The name also fills カナ, so both columns hold the same text.
    db.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, カナ, 学年, オープン) VALUES (?, ?, ?, ?, ?)"),
               {number, name, name, grade, open});
}

QStringList workRows(Database& db) {
    QStringList read;
    // Ordering by rowid keeps the rows in the order they were inserted.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 作業 ORDER BY rowid"), dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        read << QStringLiteral("%1:%2").arg(rs.Fields(QStringLiteral("code")).Value().toInt()).arg(rs.value(QStringLiteral("名前")).toString());
    return read;
}

// Catches DbError alone, so other exceptions reach the test. An update refused with 3197 returns
// 3197.
int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}
