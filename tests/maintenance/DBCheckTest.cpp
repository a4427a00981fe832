/*
 * Exercises funDBCheck, which sorts the meet open in gdbMain into result codes such as current,
 * outdated, in use or damaged, and the making of ACCESS_TABLE in a meet that passes. Templates and
 * DBCheck.ini are generated once for the suite and copied into a fresh program folder before each
 * test. A test typically opens a meet there, changes the file or the list, then compares the
 * result code and looks whether ACCESS_TABLE appeared. The last test needs a user without write
 * permission, so it starts this same test program again as a child process and reads the result
 * line the child prints.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <unistd.h>

#include "common/ProgramFolder.h"
#include "maintenance/DBCheck.h"
#include "maintenance/MeetTemplates.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "shell/AccessTable.h"
#include "support/ChildProcessMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/SpoiledPage.h"
#include "support/TempProgramFolder.h"

namespace {

// A program folder with freshly generated templates and DBCheck.ini, and a meet
// file Riri01.mdb open in gdbMain.
class DBCheckTest : public ::testing::Test {
protected:
    // Generated once because the tests only copy from this folder. A test that wrote into it would
    // change the starting point of those after it.
    static void SetUpTestSuite() {
        generated = new QTemporaryDir;
        QString error;
        ASSERT_TRUE(writeProgramFolderFiles(generated->path(), &error)) << error.toStdString();
    }
    static void TearDownTestSuite() {
        delete generated;
        generated = nullptr;
    }
    void SetUp() override {
        for (const QString& name : {kMeetTemplateName, kOldMeetTemplateName, QString("DBCheck.ini")})
            ASSERT_TRUE(QFile::copy(QDir(generated->path()).filePath(name), home.file(name)));
    }
    // gdbMain is a global and outlives the fixture. It is closed while the program folder still
    // exists, and the empty Database leaves the next test with nothing open, which
    // AClosedDatabaseIsOutdated relies on.
    void TearDown() override {
        if (gdbMain.isOpen()) gdbMain.Close();
        gdbMain = Database();
    }

    // Copies a template to the meet file and opens it shared.
    void openCopyOf(const QString& templateName, bool readOnly = false) {
        // QFile::copy does not overwrite, so a test can call this once only. A failed ASSERT here
        // leaves this helper, not the calling test.
        ASSERT_TRUE(QFile::copy(home.file(templateName), meetPath()));
        gdbMain = gwsMain.OpenDatabase(meetPath(), false, readOnly);
    }
    QString meetPath() const { return home.file("Riri01.mdb"); }
    // The text is appended unquoted after FROM, so a caller may add a condition: "ACCESS_TABLE
    // WHERE 組 = 2" counts just those rows.
    int rowCount(const QString& table) {
        Recordset rs = gdbMain.OpenRecordset("SELECT COUNT(*) FROM " + table, dbOpenSnapshot);
        return rs.Fields(0).Value().toInt();
    }

    static inline QTemporaryDir* generated = nullptr;
    TempProgramFolder home;
    ScriptedMsgBox boxes;
};

TEST_F(DBCheckTest, AMeetCopiedFromTheTemplateIsCurrentAndGetsItsWriteMarkTable) {
    openCopyOf(kMeetTemplateName);
    // The template comes without the table, so finding it after the check shows that the check
    // made it.
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
    EXPECT_EQ(funDBCheck(), kDBCheckCurrent);
    EXPECT_EQ(gsDBCheckIni, QDir(home.path()).filePath("DBCheck.ini"));
    EXPECT_EQ(giDBCheckTables, 28);
    ASSERT_TRUE(gdbMain.TableExists("ACCESS_TABLE"));
    const TableDef def = gdbMain.TableDefs("ACCESS_TABLE");
    ASSERT_EQ(def.Fields.size(), 5);
    EXPECT_EQ(def.Fields[0].Name, "番号");
    EXPECT_EQ(def.Fields[3].Type, dbBoolean);
    const IndexDef* ix = def.index("メインキー");
    ASSERT_TRUE(ix);
    EXPECT_EQ(ix->Fields, QStringList({"番号", "lUID", "組"}));
    EXPECT_TRUE(ix->Unique);  // one row per mark
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(DBCheckTest, ASecondCheckLeavesTheWriteMarksAsTheyWere) {
    openCopyOf(kMeetTemplateName);
    ASSERT_EQ(funDBCheck(), kDBCheckCurrent);
    // The two rows differ only in 組 (2 and 3), which is enough under the unique three-column key.
    // A second check that made the table anew would lose them and the count of 2 would fail.
    gdbMain.Execute("INSERT INTO ACCESS_TABLE (番号, lUID, 組, フラグ) VALUES (?, ?, ?, ?)", {1016, 5, 2, true});
    gdbMain.Execute("INSERT INTO ACCESS_TABLE (番号, lUID, 組, フラグ) VALUES (?, ?, ?, ?)", {1016, 5, 3, false});
    EXPECT_EQ(funDBCheck(), kDBCheckCurrent);
    EXPECT_EQ(rowCount("ACCESS_TABLE"), 2);
    EXPECT_EQ(rowCount("ACCESS_TABLE WHERE 組 = 2 AND フラグ <> 0"), 1);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(DBCheckTest, TheOlderLayoutsAreOutdatedAndGetNoWriteMarkTable) {
    openCopyOf(kOldMeetTemplateName);
    EXPECT_EQ(funDBCheck(), kDBCheckOutdated);
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
    // The presence of this table, even with a single column, moves the result from
    // kDBCheckOutdated to kDBCheckOutdatedLater.
    gdbMain.Execute("CREATE TABLE 複数クラス指定 (番号 LONG)");
    EXPECT_EQ(funDBCheck(), kDBCheckOutdatedLater);
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
}

TEST_F(DBCheckTest, AMissingTableOrColumnMakesTheFileOutdated) {
    openCopyOf(kMeetTemplateName);
    gdbMain.Execute("DROP TABLE 所属");
    gdbMain.Execute("CREATE TABLE 所属 (所属番号 LONG, 所属名 TEXT(32))");  // ヨミガナ missing
    EXPECT_EQ(funDBCheck(), kDBCheckOutdatedLater);
    // With one column missing but 複数クラス指定 still there, the file counted as the later of the old
    // layouts. Dropping that table as well turns the same file into the earlier one.
    gdbMain.Execute("DROP TABLE 複数クラス指定");
    EXPECT_EQ(funDBCheck(), kDBCheckOutdated);
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
}

TEST_F(DBCheckTest, ATableHeldByAnotherTerminalIsNotTakenForAnOlderLayout) {
    openCopyOf(kMeetTemplateName);
    // A separate Workspace plays the other terminal, so its locks work against gdbMain as a second
    // connection.
    Workspace other;
    Database otherDb = other.OpenDatabase(meetPath());
    Recordset held = otherDb.OpenRecordset("記録マスター", dbOpenTable, dbDenyRead);
    EXPECT_EQ(funDBCheck(), kDBCheckInUse);
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
    held.Close();
    EXPECT_EQ(funDBCheck(), kDBCheckCurrent);
    otherDb.Close();
}

TEST_F(DBCheckTest, TheCheckLeavesTheFileFreeForOtherTerminalsWhateverItFinds) {
    openCopyOf(kMeetTemplateName);
    Workspace other;
    // Kept short so that a lock left behind by the check makes the insert below fail soon instead
    // of being waited out.
    other.setBusyTimeout(30);
    Database otherDb = other.OpenDatabase(meetPath());
    // The other terminal commits at once after each check: the check holds nothing.
    int written = 0;
    const auto otherWrites = [&] {
        ++written;
        otherDb.Execute("INSERT INTO クラス (番号, クラス名称) VALUES (?, ?)", {100 + written, "他端末"});
    };
    EXPECT_EQ(funDBCheck(), kDBCheckCurrent);
    otherWrites();
    {
        // The hold lasts until the block ends. The later check has to get past this table again to
        // give its outdated result.
        Recordset held = otherDb.OpenRecordset("記録マスター", dbOpenTable, dbDenyRead);
        EXPECT_EQ(funDBCheck(), kDBCheckInUse);
    }
    otherWrites();
    gdbMain.Execute("DROP TABLE 所属");
    EXPECT_EQ(funDBCheck(), kDBCheckOutdatedLater);
    otherWrites();
    // One row for each check that was followed by a write: 101 after current, 102 after in use,
    // 103 after outdated.
    EXPECT_EQ(rowCount("クラス WHERE クラス名称 = '他端末'"), 3);
    otherDb.Close();
}

TEST_F(DBCheckTest, WithoutDBCheckIniNoFileIsCalledCurrent) {
    openCopyOf(kMeetTemplateName);
    ASSERT_TRUE(QFile::remove(home.file("DBCheck.ini")));
    EXPECT_EQ(funDBCheck(), kDBCheckNoList);
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
}

TEST_F(DBCheckTest, AClosedDatabaseIsOutdated) {
    EXPECT_EQ(funDBCheck(), kDBCheckOutdated);
    EXPECT_EQ(giDBCheckTables, 28);  // the upgrade reads the count the check left
}

TEST_F(DBCheckTest, AWriteMarkTableThatCannotBeMadeIsReported) {
    // Opened read-only and created directly, because funDBCheck answers an unwritable meet with a
    // result of its own and no box, as the last test expects.
    openCopyOf(kMeetTemplateName, true);
    subAccessTableCreate();
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].endsWith("(3027)")) << boxes.prompts()[0].toStdString();
    EXPECT_EQ(boxes.last().style, vbOKOnly);
}

TEST_F(DBCheckTest, AnEmptyFileIsNoMeetAndIsNotOfferedTheUpgrade) {
    QFile empty(meetPath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    gdbMain = gwsMain.OpenDatabase(meetPath());
    EXPECT_EQ(funDBCheck(), kDBCheckDamaged);
    EXPECT_EQ(QFileInfo(meetPath()).size(), 0);  // nothing written into it
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(DBCheckTest, ADatabaseWithoutTheMeetTablesIsNoMeet) {
    gdbMain = gwsMain.CreateDatabase(meetPath());
    // A readable database with only a foreign table counts as damaged, not outdated, so it is kept
    // apart from a meet that lacks some of its tables.
    gdbMain.Execute("CREATE TABLE よその表 (番号 LONG)");
    EXPECT_EQ(funDBCheck(), kDBCheckDamaged);
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
}

TEST_F(DBCheckTest, GarbagePagesAreDamageNotAnOlderLayout) {
    ASSERT_TRUE(QFile::copy(home.file(kMeetTemplateName), meetPath()));
    // QFile::copy carries the permissions over, so the owner's write permission is set explicitly
    // before the page is spoiled. The spoiling comes before the open, so the connection starts on
    // the bad page.
    QFile::setPermissions(meetPath(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(spoilTablePage(meetPath(), "エントリー"));
    gdbMain = gwsMain.OpenDatabase(meetPath());
    EXPECT_EQ(funDBCheck(), kDBCheckDamaged);
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(DBCheckTest, ATableCountBeyondTheListIsADamagedListCheckedAtOnce) {
    openCopyOf(kMeetTemplateName);
    QFile ini(home.file("DBCheck.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    const qsizetype at = text.indexOf("TableCount=");
    ASSERT_GE(at, 0);
    // Only the value up to the line end is replaced, so the rest of the list stays valid. The new
    // count is the largest 32-bit int: a check that looped up to it would run on and on.
    const qsizetype end = text.indexOf("\r\n", at);
    text.replace(at, end - at, "TableCount=2147483647");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();
    EXPECT_EQ(funDBCheck(), kDBCheckBadList);
    EXPECT_FALSE(gdbMain.TableExists("ACCESS_TABLE"));
}

// The child: checks a meet it may not write, as a user without write permission.
int readOnlyChildMain() {
    initProgramFolder();
    ScriptedMsgBox boxes;
    // Stays -1 when the open throws, so the parent's comparison fails and the printed error number
    // tells why.
    int result = -1;
    try {
        gdbMain = gwsMain.OpenDatabase(qEnvironmentVariable("MIORA_DBCHECK_CHILD"));
        result = funDBCheck();
        gdbMain.Close();
    } catch (const DbError& e) {
        std::printf("open failed %d\n", e.number());
    }
    // The parent searches for this exact wording, "result=<n> boxes=0", so both places must change
    // together. The box count proves that the result was not also told in a message box.
    std::printf("result=%d boxes=%lld\n", result, static_cast<long long>(boxes.prompts().size()));
    std::fflush(stdout);
    return 0;
}

// The initialiser registers the child entry point before main runs, under the variable that the
// test below sets.
const bool kReadOnlyChildRegistered = registerChildProcessMain("MIORA_DBCHECK_CHILD", readOnlyChildMain);

// A meet file this user may not write is reported as such, once and by its own result,
// never as a 3027 box followed by "current". Root writes any file, so then the check
// runs as another user.
TEST_F(DBCheckTest, AMeetThatCannotBeWrittenIsToldOnce) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(home.file(kMeetTemplateName), folder.filePath("Riri01.mdb")));
    const QString path = folder.filePath("Riri01.mdb");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    // QTemporaryDir makes folders that only their owner can enter. Without these permissions the
    // other user could not reach the program folder.
    QFile::setPermissions(home.path(), open);
    // The folder stays writable for the lock file: only the meet file is read-only.
    QFile::setPermissions(folder.path(), open | QFile::WriteGroup | QFile::WriteOther);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MIORA_DBCHECK_CHILD", path);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Clearing the supplementary groups matters as much as the new user and group: a group kept
    // from root could still give access that an ordinary user lacks.
    if (::geteuid() == 0)
        child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", QCoreApplication::applicationFilePath()});
    else
        child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QString("result=%1 boxes=0").arg(kDBCheckReadOnly))) << output.toStdString();
}

}  // namespace
