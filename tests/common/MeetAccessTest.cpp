/*
 * Checks the shared helpers that open a meet database, read its settings row, count rows and empty
 * tables. They work on the globals gdbMain and gwsMain, which the fixture has ready before a test
 * begins, while a second Workspace plays another terminal whenever locks or committed data matter.
 * How failures surface is a main subject: some helpers show a box and return false, the counts
 * give -1 silently, and subTableDelete throws to its caller. After a failure the tests also check
 * that the open meet, the caller's variable or a running transaction is as it was.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QCursor>
#include <QGuiApplication>

#include "common/DbErrors.h"
#include "common/MeetAccess.h"
#include "platform/db/DbError.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/LockFile.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// The meet Riri01.mdb open as gdbMain, and a second meet file Riri02.mdb beside it.
class MeetAccess : public ::testing::Test {
protected:
    // The copy is taken before any test changes the meet, so both files start alike and are
    // independent from then on. If copying fails, gtest skips the test body.
    void SetUp() override { ASSERT_TRUE(QFile::copy(meet.path(), otherPath())); }
    QString otherPath() const { return meet.folder().file("Riri02.mdb"); }

    MeetFixture meet;
    ScriptedMsgBox boxes;
};

// ---- funMDBOpen ---------------------------------------------------------------------

TEST_F(MeetAccess, OpeningWhereNoFileIsReturnsFalseSilently) {
    // Keeps a handle to the open meet, so that the comparison at the end shows gdbMain was not
    // replaced.
    const Database before = gdbMain;
    EXPECT_FALSE(funMDBOpen(meet.folder().file("Riri03.mdb")));
    EXPECT_FALSE(funMDBOpen(meet.folder().path()));  // a folder is no file
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(gdbMain == before);
}

TEST_F(MeetAccess, OpeningAnotherMeetSharesItsLockFileAndReleasesThePreviousMeet) {
    const Database previous = gdbMain;  // a screen may still hold the meet it worked on
    ASSERT_TRUE(funMDBOpen(otherPath()));
    // The old handle must report closed even though this variable still refers to it. Dropping
    // only the global's reference would keep the first meet locked.
    EXPECT_FALSE(previous.isOpen());
    EXPECT_EQ(gdbMain.Name(), otherPath());
    EXPECT_FALSE(gdbMain.isExclusive());

    // While a terminal has a meet open, nobody can take it exclusively (delete,
    // restore, upgrade); another terminal can still open it shared.
    LockFile other(otherPath());
    EXPECT_NE(other.probe(LockFile::kOpenByte, true), LockFile::Result::Taken);
    Workspace ws2;
    EXPECT_TRUE(ws2.OpenDatabase(otherPath()).isOpen());

    // The same probe now succeeds on the first meet, which shows that its lock went away with the
    // switch.
    LockFile first(meet.path());
    EXPECT_EQ(first.probe(LockFile::kOpenByte, true), LockFile::Result::Taken);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MeetAccess, AMeetHeldExclusivelyByAnotherTerminalShowsTheErrorAndKeepsTheOpenMeet) {
    Workspace ws2;
    // The second argument asks for exclusive use, which makes the shared open below fail.
    Database held = ws2.OpenDatabase(otherPath(), true);
    const Database before = gdbMain;

    EXPECT_FALSE(funMDBOpen(otherPath()));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[funMDBOpen:3356]ほかのユーザーが排他的に開いている")))
        << boxes.last().prompt.toStdString();
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    // The open meet may be given up only after the new one has opened. Closing first would leave
    // the program without a database here.
    EXPECT_TRUE(gdbMain == before);
    EXPECT_EQ(gdbMain.Name(), meet.path());
    EXPECT_TRUE(gdbMain.isOpen());
}

TEST_F(MeetAccess, AFileThatIsNoDatabaseShowsTheError) {
    const QString junk = meet.folder().file("Riri04.mdb");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists, so the silent check for a missing file passes and the error comes from the
    // attempt to open it.
    f.write(QByteArray(4096, 'x'));
    // Closed here so that the bytes are on disk before the open below reads them.
    f.close();
    EXPECT_FALSE(funMDBOpen(junk));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[funMDBOpen:3343]"))) << boxes.last().prompt.toStdString();
    EXPECT_EQ(gdbMain.Name(), meet.path());
}

// ---- funTaikaiGetValue ----------------------------------------------------------------

TEST_F(MeetAccess, ReadsAColumnOfTheMeetSettingsRowUnderEitherSpelling) {
    meet.setting("大会名1", "春季大会").setting("開催地", QVariant()).setting("クラス分け", true);
    QVariant v;
    EXPECT_TRUE(funTaikaiGetValue("大会名１", v));  // full-width digit, the table spells it half-width
    EXPECT_EQ(v, QVariant(QStringLiteral("春季大会")));
    EXPECT_TRUE(funTaikaiGetValue("開催地", v));
    EXPECT_EQ(v, QVariant(QString()));  // Null reads ""
    EXPECT_TRUE(funTaikaiGetValue("ｸﾗｽ分け", v));
    EXPECT_EQ(v, QVariant(true));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MeetAccess, AnEmptyMeetSettingsTableIsReportedByName) {
    meet.exec("DELETE FROM 大会設定");
    // A recognizable starting value shows that a failed read does not assign to the caller's
    // variable.
    QVariant v = QStringLiteral("元の値");
    EXPECT_FALSE(funTaikaiGetValue("大会名1", v));
    EXPECT_EQ(v, QVariant(QStringLiteral("元の値")));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("[funTaikaiGetValue:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"));
    EXPECT_EQ(boxes.last().icon(), vbCritical);
}

TEST_F(MeetAccess, AFailedReadInsideAnotherScreensTransactionLeavesThatTransactionAlone) {
    Transaction tx(gwsMain);  // another screen is saving
    gdbMain.Execute("UPDATE 大会設定 SET 大会名1 = ?", {QStringLiteral("保存中")});

    QVariant v = QStringLiteral("元の値");
    // The column does not exist, so the read fails while the transaction above is still open.
    EXPECT_FALSE(funTaikaiGetValue("無い列", v));
    EXPECT_EQ(v, QVariant(QStringLiteral("元の値")));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[funTaikaiGetValue:3265]")))
        << boxes.last().prompt.toStdString();

    // Still one level: the failed read must neither roll back nor commit what the other screen has
    // begun.
    EXPECT_EQ(gwsMain.transactionLevel(), 1);
    EXPECT_TRUE(funTaikaiGetValue("大会名1", v));  // reads the pending change
    EXPECT_EQ(v, QVariant(QStringLiteral("保存中")));
    EXPECT_EQ(gwsMain.transactionLevel(), 1);
    tx.Commit();

    Workspace ws2;
    // Read through a second connection, because the first would show the change even before it was
    // committed.
    Database other = meet.openSecondTerminal(ws2);
    Recordset rs = other.OpenRecordset("SELECT 大会名1 FROM 大会設定", dbOpenSnapshot);
    EXPECT_EQ(rs.value("大会名1"), QVariant(QStringLiteral("保存中")));
}

// ---- funRecCount ----------------------------------------------------------------------

TEST_F(MeetAccess, CountsTheRowsOfARecordsetAndKeepsItsPosition) {
    for (int n = 1; n <= 7; ++n) meet.addSwimmer({.number = n});
    Recordset rs = gdbMain.OpenRecordset("SELECT * FROM 選手マスター ORDER BY 選手番号", dbOpenDynaset);
    rs.MoveFirst();
    // Four rows on from the first is swimmer 5. The count must leave the recordset there, whatever
    // moving about it needs.
    rs.Move(4);
    EXPECT_EQ(funRecCount(rs), 7);
    EXPECT_EQ(rs.value("選手番号").toInt(), 5);

    Recordset empty = gdbMain.OpenRecordset("SELECT * FROM エントリー", dbOpenSnapshot);
    EXPECT_EQ(funRecCount(empty), 0);
    // A forward-only recordset cannot go back after counting, so it gives -1, as does a recordset
    // that was never opened.
    Recordset forward = gdbMain.OpenRecordset("SELECT * FROM 選手マスター", dbOpenForwardOnly);
    EXPECT_EQ(funRecCount(forward), -1);
    EXPECT_EQ(funRecCount(Recordset()), -1);
}

TEST_F(MeetAccess, CountsPastTheSixteenBitLimit) {
    {
        Transaction tx(gwsMain);
        // 40000 is above 32767, the largest signed 16-bit value. One transaction around the
        // inserts avoids a commit for each row, and it ends before the counting starts.
        for (int n = 1; n <= 40000; ++n) gdbMain.Execute("INSERT INTO エントリー (選手番号) VALUES (?)", {n});
        tx.Commit();
    }
    Recordset rs = gdbMain.OpenRecordset("エントリー", dbOpenTable);
    EXPECT_EQ(funRecCount(rs), 40000);
    EXPECT_EQ(funRecCount("エントリー"), 40000);
    // The value is bound to the placeholder, and 40000 - 32767 leaves 7233 rows.
    EXPECT_EQ(funRecCount("SELECT * FROM エントリー WHERE 選手番号 > ?", {32767}), 40000 - 32767);
}

TEST_F(MeetAccess, CountingByTheDatabaseGivesMinusOneOnFailure) {
    meet.addSwimmer({.number = 1, .name = "O'Brien"});
    EXPECT_EQ(funRecCount("選手マスター"), 1);
    // The apostrophe in the name needs no escaping, because the value travels as a parameter and
    // not within the SQL text.
    EXPECT_EQ(funRecCount("SELECT * FROM 選手マスター WHERE 氏名 = ?", {"O'Brien"}), 1);
    EXPECT_EQ(funRecCount("無い表"), -1);
    EXPECT_TRUE(boxes.shown().empty());
}

// ---- funClassUse --------------------------------------------------------------------

TEST_F(MeetAccess, TellsWhetherTheMeetUsesClasses) {
    meet.setting("クラス分け", true);
    EXPECT_TRUE(funClassUse());
    meet.setting("クラス分け", false);
    EXPECT_FALSE(funClassUse());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(MeetAccess, ClassUseWhileAnotherTerminalHoldsTheSettingsShowsTheLockOverTheTarget) {
    meet.setting("クラス分け", true);
    Workspace ws2;
    Database other = meet.openSecondTerminal(ws2);
    // The other terminal opens the settings table denying reads, so the read in funClassUse meets
    // a lock.
    Recordset held = other.OpenRecordset("大会設定", dbOpenTable, dbDenyRead);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

    EXPECT_FALSE(funClassUse());
    // The wait cursor set above must be gone, since the user now has a box to answer.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("テーブル '大会設定' は、ほかのユーザーによって排他的に開かれています。(3008)\r(対象：大会設定データ)"));
    EXPECT_EQ(boxes.last().icon(), vbExclamation);
    EXPECT_EQ(boxes.last().title, QStringLiteral("クラス有無取得"));
    EXPECT_EQ(gsErrTarget, QStringLiteral("(対象：大会設定データ)"));
    // The helper leaves its target text in a global, so it is cleared here to keep it out of later
    // tests.
    gsErrTarget.clear();
}

TEST_F(MeetAccess, ClassUseWithoutASettingsRowShowsTheErrorText) {
    meet.exec("DELETE FROM 大会設定");
    EXPECT_FALSE(funClassUse());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("カレント レコードがありません。"));
    // A missing row is shown as critical, while the lock above gets the exclamation icon.
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    EXPECT_EQ(boxes.last().title, QStringLiteral("クラス有無取得"));
}

// ---- subTableDelete -------------------------------------------------------------------

TEST_F(MeetAccess, TableDeleteEmptiesTheTableAndLeavesFailuresToTheCaller) {
    meet.addSwimmer({.number = 1}).addSwimmer({.number = 2});
    subTableDelete("選手マスター");
    EXPECT_EQ(meet.count("選手マスター"), 0);
    // Both swimmers share one affiliation, and emptying the swimmer table must not remove it.
    EXPECT_EQ(meet.count("所属"), 1);
    try {
        subTableDelete("無い表");
        // Reached only if the call returned normally, which would hide the failure from the
        // caller.
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), 3078);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// A name is a name, whatever its characters: it is quoted, never read as SQL.
TEST_F(MeetAccess, CountAndTableDeleteTakeAnyTableNameAsOneName) {
    meet.addSwimmer({.number = 1});  // and its affiliation
    // The name contains both kinds of closing quote, a semicolon and a comment sign. If any of
    // them ended the name early, the DELETE inside it would empty the affiliation table, whose
    // count is checked below.
    const QString odd = QStringLiteral("作業]\"; DELETE FROM 所属; --");
    meet.exec(QStringLiteral("CREATE TABLE %1 (x LONG)").arg(quoteIdentifier(odd)));
    meet.exec(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(quoteIdentifier(odd)));
    EXPECT_EQ(funRecCount(odd), 1);
    subTableDelete(odd);
    EXPECT_EQ(funRecCount(odd), 0);
    EXPECT_EQ(meet.count("所属"), 1);
    // No table has this whole text as its name, so the count fails with -1 and the affiliation row
    // stays.
    EXPECT_EQ(funRecCount("所属] ; DELETE FROM [所属"), -1);
    EXPECT_EQ(meet.count("所属"), 1);
}

}  // namespace
