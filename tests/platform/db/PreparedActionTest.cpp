// An action query prepared once and run many times does at every run what Execute does
// with the same text: its own values, the same refusals and errors, the workspace's
// transaction, the schema as it is at the run, and no lock held between runs.
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "DbTestFixture.h"
#include "platform/db/PreparedAction.h"

namespace {

const QString kInsertSwimmers =
    QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, カナ, 学年) VALUES (?, ?, ?, ?), (?, ?, ?, ?)");

QStringList swimmers(Database& db) {
    QStringList read;
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 選手番号, 氏名, カナ, 学年 FROM 選手マスター ORDER BY 選手番号"),
                                    dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < 4; ++i) {
            const QVariant v = rs.Fields(i).Value();
            row << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        read << row.join(u'|');
    }
    return read;
}

// Each run stores its own values, whatever the texts of the run before (longer, shorter,
// other characters); values left out are Null; RecordsAffected is the run's.
TEST_F(DbTest, APreparedActionStoresEachRunsOwnValues) {
    PreparedAction insert = db.PrepareAction(kInsertSwimmers);
    EXPECT_TRUE(insert.isFor(db));
    insert.Execute({1, QStringLiteral("山田太郎"), QStringLiteral("ヤマダタロウ"), 3, 2, QStringLiteral("x").repeated(3000),
                    QStringLiteral("𠮷野"), 1});
    EXPECT_EQ(2, db.RecordsAffected());
    insert.Execute({3, QStringLiteral("A"), QStringLiteral(""), QVariant(), 4, QStringLiteral("it's"),
                    QStringLiteral("ﾊﾞﾀﾌﾗｲ")});
    EXPECT_EQ(2, db.RecordsAffected());
    insert.Execute({5, QStringLiteral("末尾 "), QStringLiteral("カナ"), 2, 6, QStringLiteral("\"q\""), QStringLiteral("ｶﾅ"), 6});
    EXPECT_EQ(swimmers(db), (QStringList{
                                QStringLiteral("1|山田太郎|ヤマダタロウ|3"),
                                QStringLiteral("2|") + QStringLiteral("x").repeated(3000) + QStringLiteral("|𠮷野|1"),
                                QStringLiteral("3|A||<null>"),
                                QStringLiteral("4|it's|ﾊﾞﾀﾌﾗｲ|<null>"),
                                QStringLiteral("5|末尾 |カナ|2"),
                                QStringLiteral("6|\"q\"|ｶﾅ|6"),
                            }));
    // The same text through Execute meanwhile, and the action again after it.
    db.Execute(kInsertSwimmers, {7, QStringLiteral("七"), QStringLiteral("ナナ"), 1, 8, QStringLiteral("八"),
                                 QStringLiteral("ハチ"), 2});
    insert.Execute({9, QStringLiteral("九"), QStringLiteral("キュウ"), 1, 10, QStringLiteral("十"), QStringLiteral("ジュウ"), 2});
    EXPECT_EQ(10, swimmers(db).size());
}

// Refused as Execute refuses: a text with another statement after it, a read-only file,
// a closed file or no file at all; nothing runs.
TEST_F(DbTest, APreparedActionIsRefusedAsExecuteIs) {
    EXPECT_DB_ERROR(dberr::TextAfterStatement,
                    db.PrepareAction(QStringLiteral("DELETE FROM エントリー; DELETE FROM 選手マスター")));
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.PrepareAction(QStringLiteral("INSERT INTO 無い表 VALUES (?)")));
    EXPECT_DB_ERROR(dberr::ObjectNotSet, PreparedAction().Execute({1}));
    addSwimmer(1, QStringLiteral("一"));
    {
        Workspace other;
        Database ro = other.OpenDatabase(path(), false, true);
        EXPECT_DB_ERROR(dberr::ReadOnly, ro.PrepareAction(QStringLiteral("DELETE FROM 選手マスター")));
        ro.Close();
    }
    Workspace other;
    Database second = other.OpenDatabase(path());
    PreparedAction remove = second.PrepareAction(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = ?"));
    second.Close();
    EXPECT_DB_ERROR(dberr::ObjectNotSet, remove.Execute({1}));
    EXPECT_EQ(1, swimmers(db).size());
}

// A run that fails reports what Execute reports for the same values (number and text)
// and writes none of its rows; the next run writes its own.
TEST_F(DbTest, AFailingRunReportsAsExecuteAndWritesNothingOfIt) {
    addSwimmer(2, QStringLiteral("二"));
    db.Execute(QStringLiteral("CREATE TABLE 必須 (番号 INTEGER NOT NULL, 名前 TEXT NOT NULL)"));
    struct Case {
        QString sql;
        QVariantList values;
    };
    const Case cases[] = {
        // A duplicate key in the second row.
        {kInsertSwimmers, {1, QStringLiteral("一"), QStringLiteral("イチ"), 1, 2, QStringLiteral("重複"), QStringLiteral("ジュウ"), 1}},
        // A Null where the table allows none, in a value left out.
        {QStringLiteral("INSERT INTO 必須 (番号, 名前) VALUES (?, ?), (?, ?)"), {1, QStringLiteral("a"), 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        QString executeError;
        try {
            db.Execute(c.sql, c.values);
            ADD_FAILURE() << "Execute: no error";
        } catch (const DbError& e) {
            executeError = QString::number(e.number()) + u' ' + e.description();
        }
        PreparedAction action = db.PrepareAction(c.sql);
        try {
            action.Execute(c.values);
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(executeError, QString::number(e.number()) + u' ' + e.description());
        }
    }
    EXPECT_EQ(swimmers(db), (QStringList{QStringLiteral("2|二|二|1")}));
    EXPECT_EQ(0, db.OpenRecordset(QStringLiteral("必須"), dbOpenSnapshot).RecordCount());
    PreparedAction insert = db.PrepareAction(kInsertSwimmers);
    EXPECT_DB_ERROR(dberr::DuplicateKey, insert.Execute({1, QStringLiteral("一"), QStringLiteral("イチ"), 1, 2,
                                                         QStringLiteral("重複"), QStringLiteral("ジュウ"), 1}));
    insert.Execute({3, QStringLiteral("三"), QStringLiteral("サン"), 1, 4, QStringLiteral("四"), QStringLiteral("ヨン"), 2});
    EXPECT_EQ(swimmers(db), (QStringList{QStringLiteral("2|二|二|1"), QStringLiteral("3|三|サン|1"), QStringLiteral("4|四|ヨン|2")}));
}

// Runs join the workspace's transaction begun after the action was prepared, and go with
// its rollback; between runs the statement holds no lock: another terminal commits.
TEST_F(DbTest, APreparedActionRunsInTheTransactionAndHoldsNoLockBetweenRuns) {
    PreparedAction insert = db.PrepareAction(kInsertSwimmers);
    ws.BeginTrans();
    insert.Execute({1, QStringLiteral("一"), QStringLiteral("イチ"), 1, 2, QStringLiteral("二"), QStringLiteral("ニ"), 1});
    ws.Rollback();
    EXPECT_TRUE(swimmers(db).isEmpty());
    insert.Execute({1, QStringLiteral("一"), QStringLiteral("イチ"), 1, 2, QStringLiteral("二"), QStringLiteral("ニ"), 1});
    Workspace ws2;
    ws2.setBusyTimeout(0);
    Database db2 = ws2.OpenDatabase(path());
    ws2.BeginTrans();
    db2.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 5"));
    EXPECT_NO_THROW(ws2.CommitTrans());
    EXPECT_EQ(swimmers(db), (QStringList{QStringLiteral("1|一|イチ|5"), QStringLiteral("2|二|ニ|5")}));
}

// Another terminal holding the table against writes refuses each run as it refuses Execute.
TEST_F(DbTest, APreparedActionIsRefusedWhileAnotherTerminalHoldsTheTable) {
    Workspace ws2;
    ws2.setBusyTimeout(50);
    Database db2 = ws2.OpenDatabase(path());
    PreparedAction insert = db2.PrepareAction(kInsertSwimmers);
    Recordset held = db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenTable, dbDenyWrite);
    EXPECT_DB_ERROR(dberr::TableLockedWrite, insert.Execute({1, QStringLiteral("一"), QStringLiteral("イチ"), 1, 2,
                                                             QStringLiteral("二"), QStringLiteral("ニ"), 1}));
    held.Close();
    insert.Execute({1, QStringLiteral("一"), QStringLiteral("イチ"), 1, 2, QStringLiteral("二"), QStringLiteral("ニ"), 1});
    EXPECT_EQ(2, swimmers(db).size());
}

// The action follows the table made anew between runs, by this terminal or another, with
// spellings only the layer's name look-up finds: every run lands its values in their columns.
TEST_F(DbTest, APreparedActionWritesToTheTableAsItIsAtEachRun) {
    db.Execute(QStringLiteral("CREATE TABLE 作業 (ｃｏｄｅ INTEGER, 名前 TEXT)"));
    PreparedAction insert = db.PrepareAction(QStringLiteral("INSERT INTO 作業 (code, 名前) VALUES (?, ?), (?, ?)"));
    int next = 0;
    QStringList expected;
    auto run = [&] {
        insert.Execute({next, QStringLiteral("名%1").arg(next), next + 1, QStringLiteral("名%1").arg(next + 1)});
        expected << QStringLiteral("%1:名%1").arg(next) << QStringLiteral("%1:名%1").arg(next + 1);
        next += 2;
    };
    auto rows = [&] { return workRows(db); };
    run();
    db.Execute(QStringLiteral("DROP TABLE 作業"));
    db.Execute(QStringLiteral("CREATE TABLE 作業 (名前 TEXT, ＣＯＤＥ INTEGER)"));
    expected.clear();
    run();
    run();
    EXPECT_EQ(rows(), expected);
    {
        Workspace otherWs;
        Database other = otherWs.OpenDatabase(path());
        other.Execute(QStringLiteral("DROP TABLE 作業"));
        other.Execute(QStringLiteral("CREATE TABLE 作業 (Code INTEGER, 予備 TEXT, 名前 TEXT)"));
        other.Close();
    }
    expected.clear();
    run();
    EXPECT_EQ(rows(), expected);
    // Gone altogether: the engine's error, as Execute reports it.
    db.Execute(QStringLiteral("DROP TABLE 作業"));
    EXPECT_DB_ERROR(dberr::ObjectNotFound, run());
}

// The files this process holds open.
QStringList openFiles() {
    QStringList files;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        files << QFileInfo(fds.filePath(fd)).symLinkTarget();
    return files;
}

// An action kept beyond the close of its file (a batch of a job that ended) holds on to
// nothing of the file: it is let go at the close, and a run is refused with 91.
TEST_F(DbTest, AnActionKeptBeyondTheCloseOfItsFileHoldsNothingOfIt) {
    const QString work = file(QStringLiteral("TEMP.MDB"));
    Workspace other;
    Database temp = other.CreateDatabase(work);
    temp.Execute(QStringLiteral("CREATE TABLE 作業 (a INTEGER, b TEXT)"));
    PreparedAction insert = temp.PrepareAction(QStringLiteral("INSERT INTO 作業 (a, b) VALUES (?, ?)"));
    insert.Execute({1, QStringLiteral("一")});
    ASSERT_TRUE(openFiles().contains(QFileInfo(work).canonicalFilePath()));
    temp.Close();
    EXPECT_FALSE(openFiles().contains(QFileInfo(work).canonicalFilePath()));
    EXPECT_DB_ERROR(dberr::ObjectNotSet, insert.Execute({2, QStringLiteral("二")}));
}

// Each run counts its work as Execute does.
TEST_F(DbTest, EachRunOfAPreparedActionCountsItsWork) {
    PreparedAction insert = db.PrepareAction(kInsertSwimmers);
    const DbWork before = db.Work();
    insert.Execute({1, QStringLiteral("一"), QStringLiteral("イチ"), 1, 2, QStringLiteral("二"), QStringLiteral("ニ"), 1});
    const DbWork once = db.Work() - before;
    EXPECT_GT(once.engineSteps, 0);
    insert.Execute({3, QStringLiteral("三"), QStringLiteral("サン"), 1, 4, QStringLiteral("四"), QStringLiteral("ヨン"), 1});
    EXPECT_EQ((db.Work() - before).engineSteps, 2 * once.engineSteps);
}

}  // namespace
