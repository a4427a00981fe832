// The backup set and the restore, end to end and step by step: sets written over fake
// diskettes of chosen sizes, over a hard disk folder, in both layouts, stored and
// compressed; restored into another folder and compared row by row; damaged, short and
// foreign volumes, full and write-protected diskettes, a meet in use.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "common/WorkDatabase.h"
#include "maintenance/BackupSet.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DataBackup.h"
#include "maintenance/DataRestore.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "shell/AppGlobals.h"
#include "shell/MeetFiles.h"
#include "support/DisketteDrive.h"
#include "support/ExternalTool.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

// Texts in failures as text.
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QString kMeetName = QStringLiteral("秋季記録会");

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every row of every table of a meet file, table by table.
QMap<QString, QStringList> everyRow(const QString& path) {
    Workspace ws;
    Database db = ws.OpenDatabase(path, false, true);
    QMap<QString, QStringList> rows;
    for (const QString& table : db.TableNames()) rows[table] = tableRows(db, table);
    db.Close();
    return rows;
}

int checkOf(const QString& path) {
    Workspace ws;
    Database db = ws.OpenDatabase(path, false, true);
    const int check = checkDatabase(db);
    db.Close();
    return check;
}

// A filled meet Riri03.mdb in its database folder, a temporary folder of its own
// (TMPDIR) for the archive, and an empty database folder to restore into.
class DataBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toUtf8());
        fillMaintenanceMeet(gdbMain, kMeetName, {4, 2, 8, 40});
        gdbMain.Close();
        meetPath = QDir(QFileInfo(meet.path()).absolutePath()).filePath(meetFileName(3));
        ASSERT_TRUE(QFile::rename(meet.path(), meetPath));
        before = everyRow(meetPath);
        ASSERT_FALSE(before.value(QStringLiteral("選手マスター")).isEmpty());
    }
    void TearDown() override {
        if (m_oldTemp.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", m_oldTemp);
    }

    BackupRequest request(const QString& target, bool removable, lha::Method method = lha::Method::Compressed) {
        BackupRequest r;
        r.databaseFolder = QFileInfo(meetPath).absolutePath();
        r.meetNumber = 3;
        r.meetName = kMeetName;
        r.targetFolder = target;
        r.removable = removable;
        r.when = QDateTime(QDate(2026, 12, 10), QTime(21, 5, 3));
        r.method = method;
        return r;
    }
    int backUp(const BackupRequest& r) {
        return funBackUp(r, [this](const QString& text) { statuses << text; });
    }
    QString archive() const { return m_temp.filePath(QStringLiteral("BupRiri.LZH")); }
    QString restoredPath(int number = 7) const { return QDir(restoreFolder.path()).filePath(meetFileName(number)); }
    QString hardDiskFolder() const { return m_target.filePath(QStringLiteral("backup")); }
    QStringList filesIn(const QString& folder) const {
        return QDir(folder).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.MDB")}, QDir::Files);
    }
    // The set written to a hard disk folder: its archive size.
    qint64 archiveSizeOnHardDisk(bool olderLayout = false) {
        QDir().mkpath(hardDiskFolder());
        ScriptedMsgBox quiet;
        BackupRequest r = request(hardDiskFolder(), false);
        r.olderLayout = olderLayout;
        EXPECT_EQ(backUp(r), kBackupComplete) << (statuses + quiet.prompts()).join(u'\n').toStdString();
        return backupSetKey(funBupIniPath(hardDiskFolder()), QStringLiteral("FileSize")).toLongLong();
    }

    MeetFixture meet;
    QString meetPath;
    QMap<QString, QStringList> before;
    QStringList statuses;
    QTemporaryDir restoreFolder;

private:
    QTemporaryDir m_temp;
    QTemporaryDir m_target;
    QByteArray m_oldTemp;
};

TEST_F(DataBackupTest, ASetOverThreeDiskettesIsRestoredIntoAnotherFolderWithEveryRow) {
    const qint64 size = archiveSizeOnHardDisk();
    const QString drive = restoreFolder.filePath(QStringLiteral("../a_drive_") + QFileInfo(restoreFolder.path()).fileName());
    QTemporaryDir driveDir;
    const QString a = driveDir.filePath(QStringLiteral("A"));
    // Room for about 40 % of the archive per diskette, less the information file on the first.
    const qint64 capacity = size * 2 / 5 + 200;
    DisketteDrive disk(a, capacity);
    writeBytes(QDir(a).filePath(QStringLiteral("old.txt")), "an earlier file");
    ASSERT_EQ(backUp(request(a, true)), kBackupComplete);
    EXPECT_EQ(disk.diskettePrompts(), (QStringList{QStringLiteral("No. 2のディスケットを挿入してください。"),
                                           QStringLiteral("No. 3のディスケットを挿入してください。")}));
    EXPECT_EQ(statuses.last(), kBackupDone);
    EXPECT_FALSE(QFileInfo::exists(archive()));

    const auto d1 = disk.files(1), d2 = disk.files(2), d3 = disk.files(3);
    EXPECT_EQ(d1.keys(), (QStringList{QStringLiteral("BupRiri.INI"), QStringLiteral("BupVer5.001")}));
    EXPECT_EQ(d2.keys(), QStringList{QStringLiteral("BupVer5.002")});
    EXPECT_EQ(d3.keys(), QStringList{QStringLiteral("BupVer5.003")});
    const qint64 iniBytes = d1.value(QStringLiteral("BupRiri.INI")).size();
    EXPECT_EQ(d1.value(QStringLiteral("BupVer5.001")).size(), capacity - iniBytes);
    EXPECT_EQ(d2.value(QStringLiteral("BupVer5.002")).size(), capacity);
    EXPECT_EQ(d1.value(QStringLiteral("BupVer5.001")).size() + capacity + d3.value(QStringLiteral("BupVer5.003")).size(),
              size);
    const QString ini = QString::fromLatin1(d1.value(QStringLiteral("BupRiri.INI")));
    for (const char* key : {"Date=12-10-2026", "Time=21:05:03", "Compress=1", "DataBase=3", "VeRSion=5"})
        EXPECT_TRUE(ini.contains(QLatin1String(key))) << key;
    EXPECT_TRUE(ini.contains(QStringLiteral("FileSize=%1").arg(size)));

    // The restore reads diskette 1 without asking, then asks for 2 and 3.
    disk.insert(1);
    const int promptsBefore = disk.diskettePrompts().size();
    ASSERT_EQ(funBackupRestore(a, restoredPath(), true), kRestoreInstalled) << disk.messages().join(u'\n').toStdString();
    EXPECT_EQ(disk.diskettePrompts().mid(promptsBefore),
              (QStringList{QStringLiteral("No. 2のディスケットを挿入してください。"),
                           QStringLiteral("No. 3のディスケットを挿入してください。")}));
    EXPECT_EQ(everyRow(restoredPath()), before);
    EXPECT_EQ(checkOf(restoredPath()), kDBCheckCurrent);
    EXPECT_EQ(filesIn(restoreFolder.path()).join(u' ').toStdString(), meetFileName(7).toStdString());
    EXPECT_FALSE(QFileInfo::exists(archive()));
}

TEST_F(DataBackupTest, ADamagedOrForeignVolumeIsToldAndNothingIsInstalled) {
    archiveSizeOnHardDisk();
    const QString set = hardDiskFolder();
    const QString volume = funBupVolName(set, 1, kCurrentLayoutVolumes);
    const QByteArray good = bytesOf(volume);
    QByteArray damaged = good;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5a);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"a byte changed", damaged, "復元データベースのオープンに失敗しました。\r復元を中断しました。\rバックアップファイルが壊れています。"},
        {"a volume of another backup", good + QByteArray(300, 'x'), "結合ファイルサイズが一致しません。"},
        {"no archive at all", QByteArray(good.size(), 'z'), "復元データベースのオープンに失敗しました。\r復元を中断しました。\rバックアップファイルが壊れています。"},
        {"cut short (no further volume)", good.left(good.size() - 10), "バックアップファイル展開中にファイルＩ／Ｏエラーが発生しました。"},
    };
    // A meet under the number restored into stays as it is.
    writeBytes(restoredPath(8), "another meet");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(volume, c.bytes);
        ScriptedMsgBox boxes;
        EXPECT_EQ(funBackupRestore(set, restoredPath(), false), kRestoreFailed);
        ASSERT_FALSE(boxes.prompts().isEmpty());
        EXPECT_TRUE(boxes.prompts().last().startsWith(QString::fromUtf8(c.message))) << boxes.prompts().last().toStdString();
        EXPECT_EQ(filesIn(restoreFolder.path()).join(u' ').toStdString(), meetFileName(8).toStdString());
        EXPECT_EQ(bytesOf(restoredPath(8)), QByteArray("another meet"));
        EXPECT_FALSE(QFileInfo::exists(archive()));
    }
}

TEST_F(DataBackupTest, ARestoreNeverReplacesAMeetFile) {
    archiveSizeOnHardDisk();
    writeBytes(restoredPath(), "a meet that came meanwhile");
    ScriptedMsgBox boxes;
    EXPECT_EQ(funBackupRestore(hardDiskFolder(), restoredPath(), false), kRestoreFailed);
    EXPECT_EQ(bytesOf(restoredPath()), QByteArray("a meet that came meanwhile"));
    EXPECT_TRUE(boxes.prompts().last().startsWith(QStringLiteral("[CmdExit_Click:58]")));
    EXPECT_EQ(filesIn(restoreFolder.path()).join(u' ').toStdString(), meetFileName(7).toStdString());
}

TEST_F(DataBackupTest, InformationKeysThatAreNoNumbersInstallNothing) {
    archiveSizeOnHardDisk();
    const QString ini = funBupIniPath(hardDiskFolder());
    for (const char* key : {"Compress", "FileSize"}) {
        SCOPED_TRACE(key);
        const QByteArray kept = bytesOf(ini);
        WriteProfileEx(ini, kBackupSection, QString::fromLatin1(key), QStringLiteral("abc"));
        ScriptedMsgBox boxes;
        EXPECT_EQ(funBackupRestore(hardDiskFolder(), restoredPath(), false), kRestoreFailed);
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("[CmdExit_Click:13]型が一致しません。")});
        EXPECT_FALSE(QFileInfo::exists(restoredPath()));
        writeBytes(ini, kept);
    }
}

TEST_F(DataBackupTest, AHardDiskTargetGetsOneVolumeAndKeepsItsOtherFiles) {
    QDir().mkpath(hardDiskFolder());
    writeBytes(QDir(hardDiskFolder()).filePath(QStringLiteral("memo.txt")), "keep me");
    // An earlier, larger volume of that name is replaced, not overwritten in part.
    writeBytes(funBupVolName(hardDiskFolder(), 1, kCurrentLayoutVolumes), QByteArray(4 << 20, 'q'));
    const qint64 size = archiveSizeOnHardDisk();
    EXPECT_EQ(QFileInfo(funBupVolName(hardDiskFolder(), 1, kCurrentLayoutVolumes)).size(), size);
    EXPECT_EQ(bytesOf(QDir(hardDiskFolder()).filePath(QStringLiteral("memo.txt"))), QByteArray("keep me"));
    EXPECT_EQ(statuses, (QStringList{kBackupCompressing, kBackupSaving, kBackupDone}));
    // The meet file is the archived database itself, compacted; no work file is left.
    EXPECT_EQ(everyRow(meetPath), before);
    EXPECT_EQ(filesIn(QFileInfo(meetPath).absolutePath()).join(u' ').toStdString(), meetFileName(3).toStdString());
}

TEST_F(DataBackupTest, TheLhasaToolExtractsEverySetToTheMeetFile) {
    for (const lha::Method method : {lha::Method::Stored, lha::Method::Compressed}) {
        SCOPED_TRACE(lha::methodName(method).toStdString());
        QTemporaryDir driveDir;
        const QString a = driveDir.filePath(QStringLiteral("A"));
        QDir().mkpath(hardDiskFolder());
        {
            ScriptedMsgBox quiet;
            ASSERT_EQ(backUp(request(hardDiskFolder(), false, method)), kBackupComplete);
        }
        const qint64 size = backupSetKey(funBupIniPath(hardDiskFolder()), QStringLiteral("FileSize")).toLongLong();
        DisketteDrive disk(a, size / 2 + 100);
        ASSERT_EQ(backUp(request(a, true, method)), kBackupComplete);
        QByteArray joined;
        for (int d = 1; d <= disk.inDrive(); ++d)
            for (const QByteArray& bytes : disk.files(d)) if (!bytes.startsWith("[Backup]")) joined += bytes;
        const QString whole = driveDir.filePath(QStringLiteral("joined.lzh"));
        writeBytes(whole, joined);
        const QString out = driveDir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        QString output;
        ASSERT_EQ(runToolStatus(QStringLiteral("lhasa"), {QStringLiteral("xw=") + out, whole}, &output), 0)
            << output.toStdString();
        EXPECT_EQ(bytesOf(QDir(out).filePath(QStringLiteral("BupRiri.MDB"))), bytesOf(meetPath));
    }
}

TEST_F(DataBackupTest, AFullOrWriteProtectedDisketteIsAskedForAgain) {
    const qint64 size = archiveSizeOnHardDisk();
    QTemporaryDir driveDir;
    const QString a = driveDir.filePath(QStringLiteral("A"));
    DisketteDrive disk(a, size / 2 + 400);
    disk.setFree(2, 0);     // the diskette first put in as No. 2 is full
    disk.protect(3);        // and the next one write-protected
    disk.cancelAt(0);
    // Diskette 2 full: the box, then the prompt for No. 2 again. The test swaps in a
    // good one by giving the next prompt a fresh diskette number.
    int asked = 0;
    class Swapper final : public MsgBoxService {
    public:
        Swapper(DisketteDrive& d, int& asked) : m_d(d), m_asked(asked) { m_previous = setMsgBoxService(this); }
        ~Swapper() override { setMsgBoxService(m_previous); }
        int show(const MsgBoxRequest& r) override {
            seen << r.prompt;
            if (!r.prompt.startsWith(QStringLiteral("No. "))) return r.defaultResult();
            ++m_asked;
            // The operator puts in diskettes 2 (full), 3 (protected), then 4 (good) for No. 2.
            m_d.insert(m_asked + 1);
            return vbOK;
        }
        QStringList seen;

    private:
        DisketteDrive& m_d;
        int& m_asked;
        MsgBoxService* m_previous = nullptr;
    } swapper(disk, asked);
    ASSERT_EQ(backUp(request(a, true)), kBackupComplete);
    EXPECT_EQ(swapper.seen, (QStringList{QStringLiteral("No. 2のディスケットを挿入してください。"),
                                         QStringLiteral("ディスクの空き容量が不足しています。"),
                                         QStringLiteral("No. 2のディスケットを挿入してください。"),
                                         QStringLiteral("ディスクへの書き込みができません。"),
                                         QStringLiteral("No. 2のディスケットを挿入してください。")}));
    EXPECT_TRUE(disk.files(2).isEmpty());
    EXPECT_TRUE(disk.files(3).isEmpty());
    EXPECT_EQ(disk.files(4).keys(), QStringList{QStringLiteral("BupVer5.002")});
    EXPECT_EQ(disk.files(1).value(QStringLiteral("BupVer5.001")).size() + disk.files(4).value(QStringLiteral("BupVer5.002")).size(),
              size);
}

TEST_F(DataBackupTest, CancelAtTheThirdDisketteKeepsTheFirstTwo) {
    const qint64 size = archiveSizeOnHardDisk();
    QTemporaryDir driveDir;
    const QString a = driveDir.filePath(QStringLiteral("A"));
    DisketteDrive disk(a, size / 3 + 100);
    disk.cancelAt(3);
    EXPECT_EQ(backUp(request(a, true)), kBackupCancelled);
    EXPECT_EQ(statuses.last(), kBackupInterrupted);
    EXPECT_EQ(disk.files(1).size(), 2);
    EXPECT_EQ(disk.files(2).keys(), QStringList{QStringLiteral("BupVer5.002")});
    EXPECT_TRUE(QFileInfo::exists(archive()));  // left for the next run to delete
    EXPECT_EQ(everyRow(meetPath), before);
    // And a restore of the unfinished set, cancelled at the missing diskette, installs nothing.
    disk.insert(1);
    EXPECT_EQ(funBackupRestore(a, restoredPath(), true), kRestoreCancelled);
    EXPECT_FALSE(QFileInfo::exists(restoredPath()));
}

TEST_F(DataBackupTest, ASetOfTheOlderLayoutIsRestoredAsAnOlderMeet) {
    archiveSizeOnHardDisk(true);
    const QString set = hardDiskFolder();
    EXPECT_TRUE(QFileInfo::exists(funBupVolName(set, 1, kOlderLayoutVolumes)));
    EXPECT_EQ(backupSetKey(funBupIniPath(set), QStringLiteral("VeRSion")), QStringLiteral("4.6"));
    EXPECT_FALSE(QFileInfo::exists(QDir(QFileInfo(meetPath).absolutePath()).filePath(QStringLiteral("OldReRiri.mdb"))));
    EXPECT_EQ(funBupVersion(set), QStringLiteral("4.6"));
    ScriptedMsgBox boxes;
    ASSERT_EQ(funBackupRestore(set, restoredPath(), false), kRestoreInstalled) << boxes.prompts().join(u'\n').toStdString();
    const int check = checkOf(restoredPath());
    EXPECT_TRUE(check == kDBCheckOutdated || check == kDBCheckOutdatedLater) << check;
}

TEST_F(DataBackupTest, ASetWithoutCompressionIsTheDatabaseItself) {
    QDir().mkpath(hardDiskFolder());
    QFile::copy(meetPath, funBupVolName(hardDiskFolder(), 1, kCurrentLayoutVolumes));
    BackupSetInfo info;
    info.title = kMeetName;
    info.compress = QStringLiteral("0");
    info.fileSize = QFileInfo(meetPath).size();
    ASSERT_TRUE(writeBackupSetInfo(funBupIniPath(hardDiskFolder()), info));
    ScriptedMsgBox boxes;
    ASSERT_EQ(funBackupRestore(hardDiskFolder(), restoredPath(), false), kRestoreInstalled);
    EXPECT_EQ(everyRow(restoredPath()), before);
}

TEST_F(DataBackupTest, TheWorkDatabaseIsCompactedWithItsRowsUnlessAnotherJobHasIt) {
    openWorkDatabase();
    gdbTemp.Execute(QStringLiteral("CREATE TABLE 作業 (番号 INTEGER, 名前 TEXT)"));
    gdbTemp.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
                                   "INSERT INTO 作業 SELECT i, ? FROM n"),
                    {QString(200, u'あ')});
    gdbTemp.Execute(QStringLiteral("DELETE FROM 作業 WHERE 番号 >= 10"));
    const QString path = workDatabasePath();
    const qint64 before = QFileInfo(path).size();
    // Another job of this machine holds the work database: it is left as it is.
    {
        Workspace other;
        Database held = other.OpenDatabase(path);
        compactWorkDatabase();
        EXPECT_EQ(QFileInfo(path).size(), before);
        held.Close();
    }
    compactWorkDatabase();
    EXPECT_FALSE(gdbTemp.isOpen());
    EXPECT_LT(QFileInfo(path).size(), before / 2);
    Workspace ws;
    Database db = ws.OpenDatabase(path, false, true);
    EXPECT_EQ(scalarOf(db, QStringLiteral("SELECT COUNT(*) FROM 作業")).toInt(), 10);
    db.Close();
    EXPECT_FALSE(QFileInfo::exists(QDir(gsAppPath).filePath(QStringLiteral("WK.MDB"))));
}

TEST_F(DataBackupTest, ADisketteWithoutTheVolumeAskedForIsAskedForAgain) {
    const qint64 size = archiveSizeOnHardDisk();
    QTemporaryDir driveDir;
    const QString a = driveDir.filePath(QStringLiteral("A"));
    DisketteDrive disk(a, size / 2 + 400);
    ASSERT_EQ(backUp(request(a, true)), kBackupComplete);
    ASSERT_EQ(disk.inDrive(), 2);
    // The operator puts diskette 1 back in when asked for No. 2 the first time.
    disk.insert(1);
    disk.wrongOnce(2, 1);
    ASSERT_EQ(funBackupRestore(a, restoredPath(), true), kRestoreInstalled);
    EXPECT_EQ(disk.diskettePrompts().mid(1), (QStringList{QStringLiteral("No. 2のディスケットを挿入してください。"),
                                                   QStringLiteral("No. 2のディスケットを挿入してください。")}));
    EXPECT_EQ(everyRow(restoredPath()), before);
}

TEST_F(DataBackupTest, AMeetInUseElsewhereIsNotBackedUp) {
    Workspace other;
    Database db = other.OpenDatabase(meetPath);
    ScriptedMsgBox boxes;
    const QByteArray kept = bytesOf(meetPath);
    EXPECT_EQ(backUp(request(hardDiskFolder(), false)), kBackupRefused);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[cmdStart:3045]"))) << boxes.prompts()[0].toStdString();
    EXPECT_FALSE(QDir(hardDiskFolder()).exists());
    EXPECT_EQ(bytesOf(meetPath), kept);
    db.Close();
}

TEST_F(DataBackupTest, AnOlderSystemFileIsConvertedUnderTheNumberWhateverItsLetterCase) {
    QTemporaryDir source;
    QFile::copy(meetPath, source.filePath(QStringLiteral("RIRI.MDB")));
    ScriptedMsgBox boxes;
    ASSERT_EQ(convertOlderFile(source.path(), restoredPath()), kRestoreInstalled);
    EXPECT_EQ(everyRow(restoredPath()), before);
    EXPECT_EQ(convertOlderFile(restoreFolder.path() + QStringLiteral("/none"), restoredPath(9)), kRestoreFailed);
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("[CmdExit_Click:53]ファイルが見つかりません。"));
    // A file that is no database is refused, and nothing is installed.
    writeBytes(source.filePath(QStringLiteral("RIRI.MDB")), QByteArray(8192, 'n'));
    EXPECT_EQ(convertOlderFile(source.path(), restoredPath(9)), kRestoreFailed);
    EXPECT_TRUE(boxes.prompts().last().startsWith(QStringLiteral("復元データベースのオープンに失敗しました。")));
    EXPECT_FALSE(QFileInfo::exists(restoredPath(9)));
}

}  // namespace
