// The work database TEMP.MDB in the program folder: made when missing, opened when
// there, its work table dropped and made anew from the schema definition.
#include <gtest/gtest.h>

#include <QFile>

#include <cstdio>

#include "common/MeetSchema.h"
#include "common/ProgramFolder.h"
#include "common/WorkDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"
#include "support/TempProgramFolder.h"

namespace {

const QString kTable = QStringLiteral("ＳＣＭＳＹＳ出");

class WorkDatabaseTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
    }
    MeetFixture meet;
};

TEST_F(WorkDatabaseTest, IsMadeInTheProgramFolderWhenMissingAndOpenedWhenThere) {
    const QString path = meet.folder().file(QStringLiteral("TEMP.MDB"));
    ASSERT_FALSE(QFile::exists(path));
    openWorkDatabase();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(gdbTemp.Name(), path);
    recreateWorkTable(kTable);
    gdbTemp.Execute(QStringLiteral("INSERT INTO ＳＣＭＳＹＳ出 (選手番号, 特殊) VALUES ('   12', 1)"));

    openWorkDatabase();  // the same file again: its table and rows are there
    EXPECT_EQ(gdbTemp.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ＳＣＭＳＹＳ出"), dbOpenSnapshot)
                  .Fields(0).Value().toInt(),
              1);
}

// A job that finds TEMP.MDB open on the same file goes on with that connection; another
// program folder, or the file gone, gets its own file opened (or made) anew.
TEST_F(WorkDatabaseTest, StaysOpenFromJobToJobOnTheSameFileOnly) {
    openWorkDatabase();
    const Database first = gdbTemp;
    recreateWorkTable(kTable);
    gdbTemp.Execute(QStringLiteral("INSERT INTO ＳＣＭＳＹＳ出 (選手番号) VALUES ('    1')"));
    openWorkDatabase();
    EXPECT_TRUE(gdbTemp == first);
    EXPECT_EQ(gdbTemp.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ＳＣＭＳＹＳ出"), dbOpenSnapshot)
                  .Fields(0).Value().toInt(),
              1);

    const QString path = meet.folder().file(QStringLiteral("TEMP.MDB"));
    {
        TempProgramFolder other;
        openWorkDatabase();
        EXPECT_EQ(gdbTemp.Name(), other.file(QStringLiteral("TEMP.MDB")));
        EXPECT_FALSE(gdbTemp.TableExists(kTable));
        gdbTemp.Close();
    }
    openWorkDatabase();
    EXPECT_EQ(gdbTemp.Name(), path);
    EXPECT_TRUE(gdbTemp.TableExists(kTable));

    const Database before = gdbTemp;
    ASSERT_TRUE(QFile::remove(path));
    openWorkDatabase();
    EXPECT_FALSE(gdbTemp == before);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(gdbTemp.TableExists(kTable));
}

// Another terminal of the same program folder made TEMP.MDB anew (a new file renamed over
// it): the next job works in the file that is there now, not in the one that is gone.
TEST_F(WorkDatabaseTest, AFileRenamedOverTheOpenOneIsOpenedAnew) {
    openWorkDatabase();
    recreateWorkTable(kTable);
    const Database before = gdbTemp;
    const QString path = meet.folder().file(QStringLiteral("TEMP.MDB"));
    const QString made = path + QStringLiteral(".new");
    {
        Workspace ws;
        Database other = ws.CreateDatabase(made);
        other.Execute(QStringLiteral("CREATE TABLE 印 (番号 INTEGER)"), dbSQLPassThrough);
        other.Close();
    }
    ASSERT_EQ(std::rename(QFile::encodeName(made).constData(), QFile::encodeName(path).constData()), 0);

    openWorkDatabase();
    EXPECT_FALSE(gdbTemp == before);
    EXPECT_TRUE(gdbTemp.TableExists(QStringLiteral("印")));
    EXPECT_FALSE(gdbTemp.TableExists(kTable));
    recreateWorkTable(kTable);
    EXPECT_TRUE(gdbTemp.TableExists(kTable));
}

TEST_F(WorkDatabaseTest, AWorkTableIsMadeAnewEmptyWithTheSchemaColumnsAndItsIndex) {
    openWorkDatabase();
    recreateWorkTable(kTable);
    gdbTemp.Execute(QStringLiteral("INSERT INTO ＳＣＭＳＹＳ出 (選手番号) VALUES ('   12')"));
    recreateWorkTable(kTable);
    EXPECT_EQ(gdbTemp.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ＳＣＭＳＹＳ出"), dbOpenSnapshot)
                  .Fields(0).Value().toInt(),
              0);
    EXPECT_EQ(gdbTemp.FieldNames(kTable), schema::findTable(kTable)->columnNames());
    const TableDef def = gdbTemp.TableDefs(kTable);
    ASSERT_EQ(def.Indexes.size(), 1);
    EXPECT_EQ(def.Indexes[0].Name, QStringLiteral("メインキー"));
    EXPECT_EQ(def.Indexes[0].Fields.size(), 7);
    EXPECT_FALSE(def.Indexes[0].Unique);
    // The other work tables of the file are left alone.
    recreateWorkTable(QStringLiteral("システム間出"));
    recreateWorkTable(kTable);
    EXPECT_TRUE(gdbTemp.TableExists(QStringLiteral("システム間出")));
}

TEST_F(WorkDatabaseTest, OnlyWorkTablesOfTheSchemaAreMade) {
    openWorkDatabase();
    EXPECT_THROW(recreateWorkTable(QStringLiteral("選手マスター")), DbError);
    EXPECT_THROW(recreateWorkTable(QStringLiteral("無い表")), DbError);
}

TEST_F(WorkDatabaseTest, ADamagedWorkFileIsReportedNotReplaced) {
    QFile bad(meet.folder().file(QStringLiteral("TEMP.MDB")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();
    EXPECT_THROW(
        {
            openWorkDatabase();
            recreateWorkTable(kTable);
        },
        DbError);
    EXPECT_EQ(QFile(meet.folder().file(QStringLiteral("TEMP.MDB"))).size(), 4096);
}

}  // namespace
