/*
 * Builds a new meet database for each test and plays two terminals on it within one process. Each
 * terminal has its own workspace and connection, and use() points the process-wide globals and the
 * write mark holder at one of them, so the code under test runs as that terminal. SetUp creates
 * the tables, closes the database and opens it again as the first terminal; the second is opened
 * when a test first asks for it. The SQL helpers stay on the first terminal whichever is in use.
 */
#include "MeetFixture.h"

#include <QCoreApplication>

#include "platform/db/IdentifierFold.h"
#include "platform/db/MeetConnection.h"
#include "setup/MeetSettingsRow.h"
#include "shell/WriteMarks.h"

namespace {

// Text of more than 100 bytes becomes TEXT without a length; shorter text gets 20 over its size,
// so 60 bytes gives VARCHAR(80) and exactly 100 gives VARCHAR(120).
QString declared(const MeetSettingsColumn& c) {
    switch (c.kind) {
    case MeetSettingsColumn::Text:
        return c.bytes > 100 ? QStringLiteral("TEXT COLLATE JAPANESE")
                             : QStringLiteral("VARCHAR(%1) COLLATE JAPANESE").arg(c.bytes + 20);
    case MeetSettingsColumn::Integer: return QStringLiteral("SMALLINT");
    case MeetSettingsColumn::YesNo: return QStringLiteral("BOOLEAN");
    }
    return QString();
}

// The settings table and its single row both come from meetSettingsColumns(), so a column added
// there appears here without an edit.
void createMeet(Database& db) {
    QStringList cols;
    QStringList names;
    QVariantList values;
    for (const MeetSettingsColumn& c : meetSettingsColumns()) {
        cols << quoteIdentifier(c.name) + QLatin1Char(' ') + declared(c);
        // A column without a new-meet value is still created, but left out of the INSERT, and so
        // is Null in the row.
        if (c.newMeet.isNull()) continue;
        names << quoteIdentifier(c.name);
        values << c.newMeet;
    }
    db.Execute(QStringLiteral("CREATE TABLE 大会設定 (%1)").arg(cols.join(QStringLiteral(", "))));
    QStringList marks(values.size(), QStringLiteral("?"));
    db.Execute(QStringLiteral("INSERT INTO 大会設定 (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), values);
    db.Execute(QStringLiteral(
        "CREATE TABLE ACCESS_TABLE (番号 INTEGER, lUID INTEGER, 組 SMALLINT, フラグ BOOLEAN, 予備 VARCHAR(50) COLLATE JAPANESE);"
        "CREATE INDEX ACCESS_TABLE_メインキー ON ACCESS_TABLE (番号, lUID, 組);"
        "CREATE TABLE クラス (番号 SMALLINT NOT NULL, クラス名称 VARCHAR(64) COLLATE JAPANESE, カナ VARCHAR(20) COLLATE JAPANESE,"
        " 始生年月日 VARCHAR(10), 終生年月日 VARCHAR(10), 始学校 VARCHAR(4) COLLATE JAPANESE, 始学年 SMALLINT,"
        " 終学校 VARCHAR(4) COLLATE JAPANESE, 終学年 SMALLINT, 始年齢 SMALLINT, 終年齢 SMALLINT, PRIMARY KEY (番号));"
        "CREATE TABLE mt1300 (sGaku VARCHAR(4) COLLATE JAPANESE, sGakuR VARCHAR(4) COLLATE JAPANESE, iSort SMALLINT NOT NULL,"
        " iSt SMALLINT, iEd SMALLINT, PRIMARY KEY (iSort));"
        "CREATE TABLE 学種年齢 (学種 VARCHAR(4) COLLATE JAPANESE NOT NULL, 学年 SMALLINT NOT NULL, 年齢 SMALLINT,"
        " PRIMARY KEY (学種, 学年));"
        "CREATE TABLE プールコンディション (lUID INTEGER NOT NULL, 日付 VARCHAR(10), 時刻 VARCHAR(5),"
        " 天気 VARCHAR(10) COLLATE JAPANESE, 室温 FLOAT, 水温 FLOAT, 湿度 FLOAT, PRIMARY KEY (lUID));"));
    const struct {
        const char16_t* name;
        int sort, first, last;
    } schools[] = {{u"小学", 1, 1, 6}, {u"中学", 2, 1, 3}, {u"高校", 3, 1, 3}, {u"高専", 4, 1, 5}, {u"大学", 5, 1, 8}};
    int age = 6;
    for (const auto& s : schools) {
        const QString name = QString::fromUtf16(s.name);
        // The short name is the first character, 小 for 小学. 高校 and 高専 share 高, so iSort is the key.
        db.Execute(QStringLiteral("INSERT INTO mt1300 (sGaku, sGakuR, iSort, iSt, iEd) VALUES (?, ?, ?, ?, ?)"),
                   {name, name.left(1), s.sort, s.first, s.last});
        for (int g = s.first; g <= s.last; ++g)
            db.Execute(QStringLiteral("INSERT INTO 学種年齢 (学種, 学年, 年齢) VALUES (?, ?, ?)"), {name, g, age++});
    }
}

}  // namespace

Terminal::Terminal(const QString& path, const QString& name) : m_name(name) {
    // Both terminals run in the same process, so a lock held by one is not released while the
    // other waits; a short timeout keeps such a wait brief.
    m_ws.setBusyTimeout(50);
    m_db = m_ws.OpenDatabase(path);
}

void Terminal::use() {
    gwsMain = m_ws;
    gdbMain = m_db;
    // Copied so that the lambda holds the name itself and does not depend on this Terminal staying
    // alive.
    const QString name = m_name;
    setWriteMarkHolderSource([name] {
        WriteMarkHolder h;
        h.host = name;
        // The same for both terminals; only the host name tells their marks apart.
        h.pid = QCoreApplication::applicationPid();
        return h;
    });
}

void MeetTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    {
        // The creating connection lives in this block only, and is closed before the first
        // terminal opens the file.
        Workspace ws;
        Database db = ws.CreateDatabase(path());
        ws.BeginTrans();
        createMeet(db);
        ws.CommitTrans();
        db.Close();
    }
    m_one = std::make_unique<Terminal>(path(), QStringLiteral("terminal1"));
    m_one->use();
}

void MeetTest::TearDown() {
    // The holder source and the globals are let go before the terminals, so nothing global still
    // refers to a connection when they are destroyed.
    setWriteMarkHolderSource({});
    gdbMain = Database();
    gwsMain = Workspace();
    m_two.reset();
    m_one.reset();
}

// Opening the second terminal does not make it current; the test calls use() for that.
Terminal& MeetTest::two() {
    if (!m_two) m_two = std::make_unique<Terminal>(path(), QStringLiteral("terminal2"));
    return *m_two;
}

void MeetTest::exec(const QString& sql, const QVariantList& params) { one().db().Execute(sql, params); }

// A null result means either no row or a Null in the first field.
QVariant MeetTest::scalar(const QString& sql, const QVariantList& params) {
    Recordset rs = one().db().OpenRecordset(sql, params, dbOpenSnapshot);
    return rs.Eof() ? QVariant() : rs.Fields(0).Value();
}

// The table name goes into the SQL as it is, since a name cannot be bound as a parameter.
int MeetTest::count(const QString& table) { return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }
