// The write-mark table: created with a unique key, and an older meet's table, whose
// key allowed copies of a mark's row, given the unique key when the meet is opened
// and found current, without the meet ever looking outdated.
#include <gtest/gtest.h>

#include "common/MeetSchema.h"
#include "common/SchemaSql.h"
#include "common/VbText.h"
#include "maintenance/DBCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "shell/AccessTable.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

const WriteMarkHolder kOther{writeMarkHostKey("other"), 202, 7002, 0, {}};

class AccessTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        setWriteMarkHolderAlive([](const WriteMarkHolder&) { return true; });
        setWriteMarkWaitUnit(0.001);
    }
    void TearDown() override {
        setWriteMarkHolderAlive({});
        setWriteMarkWaitUnit(0);
    }

    // ACCESS_TABLE as older versions made it: the key メインキー neither primary nor
    // unique.
    void makeOlderTable() {
        gdbMain.DeleteTable("ACCESS_TABLE");
        TableDef older = schema::tableDef(*schema::findTable(schema::kAccessTable));
        for (IndexDef& index : older.Indexes) index.Unique = false;
        gdbMain.CreateTable(older);
        ASSERT_FALSE(keyIsUnique());
    }
    bool keyIsUnique() {
        const TableDef stored = gdbMain.TableDefs("ACCESS_TABLE");
        const IndexDef* key = stored.index("メインキー");
        return key && key->Unique && key->Fields == QStringList({"番号", "lUID", "組"});
    }
    void addRow(int TB, int uid, int kumi, bool held, const QVariant& holder = {}) {
        gdbMain.Execute("INSERT INTO ACCESS_TABLE VALUES (?, ?, ?, ?, ?)", {TB, uid, kumi, held, holder});
    }
    // The rows of a mark in stored order: "1 holder" for held, "0" for free.
    QStringList rowsOf(int TB, int uid = 0, int kumi = 0) {
        Recordset rs = gdbMain.OpenRecordset(
            "SELECT フラグ, 予備 FROM ACCESS_TABLE WHERE 番号 = ? AND lUID = ? AND 組 = ? ORDER BY rowid",
            {TB, uid, kumi}, dbOpenSnapshot);
        QStringList rows;
        for (; !rs.Eof(); rs.MoveNext())
            rows << (rs.value("フラグ").toBool() ? "1 " + vbCStr(rs.value("予備")) : QString("0"));
        return rows;
    }
    qint64 rowCount() { return meet.count("ACCESS_TABLE"); }

    ScriptedMsgBox boxes;
    MeetFixture meet;
};

TEST_F(AccessTableTest, ANewTableHasAUniqueKey) {
    EXPECT_TRUE(keyIsUnique());
    subAccessTableCreate();  // an existing table: nothing happens
    EXPECT_TRUE(keyIsUnique());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// Copies of a mark's row: the first is the mark as the older versions read it, and
// stays with its state and holder; the others go. Marks without copies are kept.
TEST_F(AccessTableTest, AnOlderTableKeepsTheFirstRowOfEachMarkAndGetsTheUniqueKey) {
    makeOlderTable();
    addRow(1021, 0, 0, true, kOther.text());
    addRow(1016, 5, 2, false);
    addRow(1021, 0, 0, false);
    addRow(1016, 5, 2, true, kOther.text());
    addRow(1016, 5, 2, false);
    addRow(1010, 0, 0, false);
    addRow(1016, 5, 3, true, kOther.text());

    EXPECT_EQ(funDBCheck(), kDBCheckCurrent);  // the index is no matter of the structure check
    EXPECT_TRUE(keyIsUnique());
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(rowsOf(1021), QStringList{"1 " + kOther.text()});
    EXPECT_EQ(rowsOf(1016, 5, 2), QStringList{"0"});
    EXPECT_EQ(rowsOf(1010), QStringList{"0"});
    EXPECT_EQ(rowsOf(1016, 5, 3), QStringList{"1 " + kOther.text()});
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // The marks work on as they were.
    EXPECT_FALSE(DBWrite_Check(1021, true));
    EXPECT_TRUE(DBWrite_Check(1016, true, 5, 2));
    EXPECT_FALSE(DBWrite_Check(1016, true, 5, 3));
    EXPECT_EQ(rowCount(), 4);
}

// Whether an older version named the key with or without the table's name, or left it
// out, the opening finds what the table has: a unique key is left as it is, the table
// without one gets it.
TEST_F(AccessTableTest, TheKeyIsFoundUnderEitherNameAndMadeWhereItIsMissing) {
    struct Case {
        const char* what;
        const char* index;  // "" for none
        bool uniqueAfter;
        int indexesAfter;
    };
    const Case cases[] = {
        {"a unique key under its bare name", "CREATE UNIQUE INDEX メインキー ON ACCESS_TABLE (番号, lUID, 組)", true, 1},
        {"a unique key under the table's name in other letters",
         "CREATE UNIQUE INDEX \"access_table_メインキー\" ON ACCESS_TABLE (番号, lUID, 組)", true, 1},
        {"a key that is not unique", "CREATE INDEX \"ACCESS_TABLE_メインキー\" ON ACCESS_TABLE (番号, lUID, 組)", true, 1},
        {"no key", "", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gdbMain.DeleteTable("ACCESS_TABLE");
        TableDef bare = schema::tableDef(*schema::findTable(schema::kAccessTable));
        bare.Indexes.clear();
        gdbMain.CreateTable(bare);
        if (*c.index) gdbMain.Execute(QString::fromUtf8(c.index));
        addRow(1021, 0, 0, true, kOther.text());
        subAccessTableCreate();
        EXPECT_EQ(keyIsUnique(), c.uniqueAfter);
        EXPECT_EQ(gdbMain.TableDefs("ACCESS_TABLE").Indexes.size(), c.indexesAfter);
        EXPECT_EQ(rowsOf(1021), QStringList{"1 " + kOther.text()});
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A meet without the table gets it, with its unique key.
TEST_F(AccessTableTest, AMeetWithoutTheTableGetsIt) {
    gdbMain.DeleteTable("ACCESS_TABLE");
    subAccessTableCreate();
    EXPECT_TRUE(keyIsUnique());
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// While another terminal holds the table (taking a mark), the key is left for a later
// opening, without a message; meanwhile a mark with copies is the first of its rows.
TEST_F(AccessTableTest, WhileAnotherTerminalHoldsTheTableTheKeyWaits) {
    makeOlderTable();
    addRow(1021, 0, 0, true, kOther.text());
    addRow(1021, 0, 0, false);
    addRow(1020, 0, 0, false);
    addRow(1020, 0, 0, true, kOther.text());

    Workspace ws2;
    Database db2 = meet.openSecondTerminal(ws2);
    ws2.BeginTrans();
    Recordset held = db2.OpenRecordset("ACCESS_TABLE", dbOpenDynaset, dbDenyRead | dbDenyWrite);
    EXPECT_EQ(funDBCheck(), kDBCheckCurrent);
    held.Close();
    ws2.Rollback();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_FALSE(keyIsUnique());
    EXPECT_EQ(rowCount(), 4);

    EXPECT_FALSE(DBWrite_Check(1021, true));
    EXPECT_TRUE(DBWrite_Check(1020, true));
    const QStringList taken = rowsOf(1020);
    ASSERT_EQ(taken.size(), 2);
    EXPECT_TRUE(WriteMarkHolder::parse(taken[0].mid(2)).sameHolder(currentWriteMarkHolder()));
    EXPECT_EQ(taken[1], "1 " + kOther.text());
    EXPECT_TRUE(DBWrite_Check(1020, false));
    EXPECT_EQ(rowsOf(1020), QStringList({"0", "1 " + kOther.text()}));

    // The next opening finds the table free and makes the key unique.
    EXPECT_EQ(funDBCheck(), kDBCheckCurrent);
    EXPECT_TRUE(keyIsUnique());
    EXPECT_EQ(rowsOf(1021), QStringList{"1 " + kOther.text()});
    EXPECT_EQ(rowsOf(1020), QStringList{"0"});
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

}  // namespace
