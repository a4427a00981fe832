// The backup set and the restore, end to end and step by step: sets written over fake
// diskettes of chosen sizes, over a hard disk folder, in both layouts, stored and
// compressed; restored into another folder and compared row by row; damaged, short and
// foreign volumes, full and write-protected diskettes, a meet in use.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/resource.h>

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "common/WorkDatabase.h"
#include "maintenance/BackupSet.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DataBackup.h"
#include "maintenance/DataRestore.h"
#include "maintenance/MeetFileWork.h"
#include "platform/db/LockFile.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "platform/file/WholeFile.h"
#include "platform/file/WritingMark.h"
#include "shell/AppGlobals.h"
#include "shell/MeetFiles.h"
#include "support/AtARepaint.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/DisketteDrive.h"
#include "support/ExternalTool.h"
#include "support/FakeVolume.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"
#include "support/PrintedBoxes.h"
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

// The files of a folder, by name.
QMap<QString, QByteArray> filesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) files[name] = bytesOf(QDir(folder).filePath(name));
    return files;
}

QString diskettePrompt(int n) { return QStringLiteral("No. %1のディスケットを挿入してください。").arg(n); }

// While it lives, no file of this process grows beyond `bytes`: a write past that fails
// (the disk filling up under a run).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int);
};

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
    // What the runs left in the temporary folder ("" when nothing: each run's work
    // folder goes with it).
    std::string leftInTemp() const {
        return QDir(m_temp.path())
            .entryList({kBackupWorkStem + u'*'}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            .join(u' ')
            .toStdString();
    }
    QString tempFolder() const { return m_temp.path(); }
    // The meet changes, and its set is made in the folder `elsewhere`, where its one
    // volume is its archive.
    void changeTheMeetAndBackItUpElsewhere() {
        changeTheMeet();
        ScriptedMsgBox quiet;
        ASSERT_EQ(backUp(request(elsewhere.path(), false)), kBackupComplete);
    }
    // The meet changes: its name and a third of its swimmers.
    void changeTheMeet() {
        Workspace ws;
        Database db = ws.OpenDatabase(meetPath);
        db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名１ = ?"), {QStringLiteral("冬季記録会")});
        db.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 % 3 = 0"));
        db.Close();
        changed = everyRow(meetPath);
        ASSERT_NE(changed, before);
    }
    // What the set in the folder restores (as meet number 7, taken away again); empty when
    // it restores nothing.
    QMap<QString, QStringList> restoredFrom(const QString& set) {
        ScriptedMsgBox quiet;
        if (funBackupRestore(set, restoredPath(), false) != kRestoreInstalled) {
            ADD_FAILURE() << quiet.prompts().join(u'\n').toStdString();
            return {};
        }
        const auto rows = everyRow(restoredPath());
        QFile::remove(restoredPath());
        return rows;
    }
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
    QMap<QString, QStringList> changed;
    QStringList statuses;
    QTemporaryDir restoreFolder;
    QTemporaryDir elsewhere;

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
    EXPECT_EQ(leftInTemp(), "");

    // Each diskette carries the mark of the set and its volume, written first; the first
    // one the information file as well.
    const auto d1 = disk.files(1), d2 = disk.files(2), d3 = disk.files(3);
    const QString mark = QStringLiteral("BupMark.INI");
    EXPECT_EQ(d1.keys(), (QStringList{mark, QStringLiteral("BupRiri.INI"), QStringLiteral("BupVer5.001")}));
    EXPECT_EQ(d2.keys(), (QStringList{mark, QStringLiteral("BupVer5.002")}));
    EXPECT_EQ(d3.keys(), (QStringList{mark, QStringLiteral("BupVer5.003")}));
    const qint64 iniBytes = d1.value(QStringLiteral("BupRiri.INI")).size();
    EXPECT_EQ(d1.value(QStringLiteral("BupVer5.001")).size(), capacity - iniBytes - d1.value(mark).size());
    EXPECT_EQ(d2.value(QStringLiteral("BupVer5.002")).size(), capacity - d2.value(mark).size());
    EXPECT_EQ(d1.value(QStringLiteral("BupVer5.001")).size() + d2.value(QStringLiteral("BupVer5.002")).size() +
                  d3.value(QStringLiteral("BupVer5.003")).size(),
              size);
    const QString ini = QString::fromLatin1(d1.value(QStringLiteral("BupRiri.INI")));
    EXPECT_TRUE(ini.startsWith(QStringLiteral("[Backup]\r\nTitle=")));
    for (const char* key : {"\r\nDate=12-10-2026\r\nTime=21:05:03\r\nCompress=1\r\n", "\r\nDataBase=3\r\nVeRSion=5\r\nSetID="})
        EXPECT_TRUE(ini.contains(QLatin1String(key))) << key;
    EXPECT_TRUE(ini.contains(QStringLiteral("FileSize=%1").arg(size)));
    const QString setId = backupSetKey(QDir(disk.diskFolder(QStringLiteral("1"))).filePath(QStringLiteral("BupRiri.INI")),
                                       QStringLiteral("SetID"));
    EXPECT_EQ(setId.size(), 16);
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(QString::fromLatin1(disk.files(d).value(mark)),
                  QStringLiteral("[Backup]\r\nSetID=%1\r\nVolume=%2\r\n").arg(setId).arg(d));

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
    EXPECT_EQ(leftInTemp(), "");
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
        EXPECT_EQ(leftInTemp(), "");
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

// Two terminals back the meet up into one folder at one instant: both were asked while
// the folder held no set; one writes its set, then the other. The restore reads only the
// set's own names, so the second never writes "(2)" names: it asks before it replaces
// the first's set, naming its files. No writes nothing (the first's set stays whole and
// restores); Yes replaces it with the second's set, whole, under the set's names.
TEST_F(DataBackupTest, TwoBackupsStartedAtOneInstantAskBeforeTheSecondReplacesTheFirstsSet) {
    const QString question = QStringLiteral("次のファイルは、バックアップ先を選んだ後に他の処理で作成されています。\r"
                                            "置き換えるバックアップ：大会名 [秋季記録会]  日付 [12-10-2026]  時刻 [21:05:03]\r"
                                            "BupRiri.INI\rBupVer5.001\r作成を続けると、これらのファイルは置き換えられます。"
                                            "\r処理を続けますか？");
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        QDir(hardDiskFolder()).removeRecursively();
        QDir().mkpath(hardDiskFolder());
        BackupRequest first = request(hardDiskFolder(), false);
        first.found.emplace(foundBackupTarget(hardDiskFolder(), QString()));
        BackupRequest second = request(hardDiskFolder(), false);
        second.when = second.when.addSecs(1);
        second.found.emplace(foundBackupTarget(hardDiskFolder(), QString()));
        ScriptedMsgBox boxes;
        ASSERT_EQ(funBackUp(first, [](const QString&) {}), kBackupComplete) << boxes.prompts().join(u'|').toStdString();
        const auto firstSet = filesOf(hardDiskFolder());
        ASSERT_EQ(firstSet.keys(), (QStringList{"BupRiri.INI", "BupVer5.001"}));
        ASSERT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
        boxes.answer(answer);
        QStringList secondStatuses;
        EXPECT_EQ(funBackUp(second, [&](const QString& text) { secondStatuses << text; }),
                  answer == vbYes ? kBackupComplete : kBackupCancelled);
        EXPECT_EQ(boxes.prompts(), QStringList{question});
        EXPECT_EQ(QDir(hardDiskFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{"BupRiri.INI", "BupVer5.001"}));
        if (answer == vbNo) {
            EXPECT_EQ(secondStatuses.last(), kBackupInterrupted);
            EXPECT_EQ(filesOf(hardDiskFolder()), firstSet);
        } else {
            EXPECT_EQ(secondStatuses.last(), kBackupDone);
            EXPECT_EQ(backupSetKey(funBupIniPath(hardDiskFolder()), QStringLiteral("Time")), QStringLiteral("21:05:04"));
        }
        EXPECT_TRUE(restoredFrom(hardDiskFolder()) == before);
        EXPECT_EQ(leftInTemp(), "");
    }
}

// The other terminal of the tests below: it backs up the meet of MIORA_DB_CHILD_PATH
// (meet 1 of its folder) into the folder MIORA_BACKUP_CHILD names, with a program folder
// and a temporary folder of its own, as another machine would (or, when
// MIORA_BACKUP_CHILD_TEMP names one, with that temporary folder, as another terminal of
// the same machine). It says READY and starts on a line of its input; once its pending
// information file stands in the folder, as it is about to write its volume, it says
// WRITING and waits for a line (or, when MIORA_BACKUP_CHILD_NAMED is set, once its
// information file has its name and no backup holds the folder, it says NAMED and waits
// for a line); at the end it says "RESULT <n>". Its boxes are printed and answered with
// their default button.
constexpr const char* kBackupChild = "MIORA_BACKUP_CHILD";
constexpr const char* kBackupChildTemp = "MIORA_BACKUP_CHILD_TEMP";
constexpr const char* kBackupChildNamed = "MIORA_BACKUP_CHILD_NAMED";
const QString kOtherMeetName = QStringLiteral("冬季記録会");

// Whether the folder's information file names a set of that meet, and no backup is
// giving a set's files their names there (none holds the folder's claim).
bool setOfMeetStands(const QString& folder, const QString& meetName) {
    return backupSetKey(funBupIniPath(folder), QStringLiteral("Title")) == meetName &&
           !QFileInfo::exists(LockFile::pathFor(funBupIniPath(folder)));
}

class PauseOnceThePendingInformationStands final : public VolumeQuery {
public:
    explicit PauseOnceThePendingInformationStands(QString target)
        : m_target(std::move(target)), m_previous(setVolumeQuery(this)) {}
    ~PauseOnceThePendingInformationStands() override { setVolumeQuery(m_previous); }
    VolumeInfo volumeOf(const QString& path) override {
        if (!m_paused && path.startsWith(m_target) &&
            !QDir(m_target).entryList({QStringLiteral("BupRiri.INI.*")}, QDir::Files).isEmpty()) {
            m_paused = true;
            std::printf("WRITING\n");
            std::fflush(stdout);
            std::string line;
            std::getline(std::cin, line);
        }
        return m_previous->volumeOf(path);
    }

private:
    QString m_target;
    VolumeQuery* m_previous;
    bool m_paused = false;
};

int backupChildMain() {
    const QString target = qEnvironmentVariable(kBackupChild);
    const QString meet = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    QTemporaryDir own;
    QDir(own.path()).mkpath(QStringLiteral("temp"));
    const QString sharedTemp = qEnvironmentVariable(kBackupChildTemp);
    qputenv("TMPDIR", (sharedTemp.isEmpty() ? QDir(own.path()).filePath(QStringLiteral("temp")) : sharedTemp).toUtf8());
    gsAppPath = own.path();
    PrintedBoxes boxes;
    MsgBoxService* previous = setMsgBoxService(&boxes);
    std::printf("READY\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    BackupRequest r;
    r.databaseFolder = QFileInfo(meet).absolutePath();
    r.meetNumber = 1;
    r.meetName = kOtherMeetName;
    r.targetFolder = target;
    r.when = QDateTime(QDate(2026, 12, 10), QTime(21, 5, 3));
    r.method = lha::Method::Stored;
    r.found.emplace(foundBackupTarget(target, QString()));
    int result = 0;
    if (qEnvironmentVariableIsSet(kBackupChildNamed)) {
        const AtARepaint pause([&] { return setOfMeetStands(target, kOtherMeetName); },
                               [] {
                                   std::printf("NAMED\n");
                                   std::fflush(stdout);
                                   std::string named;
                                   std::getline(std::cin, named);
                               });
        result = funBackUp(r, [](const QString&) {});
    } else {
        FakeVolume disk;  // beneath the pause, which asks it
        disk.add(target, 1LL << 40, VolumeKind::Fixed);
        PauseOnceThePendingInformationStands pause(target);
        result = funBackUp(r, [](const QString&) {});
    }
    std::printf("RESULT %d\n", result);
    std::fflush(stdout);
    setMsgBoxService(previous);
    return 0;
}
const bool kBackupChildRegistered = registerChildProcessMain(kBackupChild, backupChildMain);

// Another meet file, 01, for another terminal's backup: this meet under another name.
QString otherMeetFile(const QString& meetPath, const QTemporaryDir& folder) {
    const QString other = QDir(folder.path()).filePath(meetFileName(1));
    EXPECT_TRUE(QFile::copy(meetPath, other));
    Workspace ws;
    Database db = ws.OpenDatabase(other);
    db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名１ = ?"), {kOtherMeetName});
    db.Close();
    return other;
}

// Two terminals back up meets 1 and 3 into one folder at one instant: while the other
// terminal writes its set (its information file pending, its volume about to be
// written), this one writes its set whole. Clearing away what killed backups left takes
// nothing of the other's set, which goes on; as it is about to name its files, the other
// asks before it replaces this one's set, naming its files, and on No (its default
// button) writes nothing: it removes its own pending files, and this set stays whole.
TEST_F(DataBackupTest, ABackupNeverRemovesTheFilesOfASetAnotherBackupIsWriting) {
    QDir().mkpath(hardDiskFolder());
    QTemporaryDir otherFolder;
    const QString otherMeet = otherMeetFile(meetPath, otherFolder);
    ASSERT_NE(everyRow(otherMeet), before);

    ChildTerminal other(hardDiskFolder(), otherMeet, kBackupChild);
    ASSERT_TRUE(other.waitReady()) << other.output().toStdString();
    other.tell("go");
    ASSERT_TRUE(other.waitForOutput(QStringLiteral("WRITING"))) << other.output().toStdString();
    {
        ScriptedMsgBox quiet;
        BackupRequest mine = request(hardDiskFolder(), false, lha::Method::Stored);
        mine.found.emplace(foundBackupTarget(hardDiskFolder(), QString()));
        ASSERT_EQ(backUp(mine), kBackupComplete) << quiet.prompts().join(u'|').toStdString();
        // The other's pending files stayed while this set was written.
        EXPECT_EQ(QDir(hardDiskFolder()).entryList({QStringLiteral("BupRiri.INI.*")}, QDir::Files | QDir::Hidden).size(), 1);
    }
    auto mySet = filesOf(hardDiskFolder());
    for (const QString& name : mySet.keys())
        if (!isBackupSetFile(name)) mySet.remove(name);  // the other's pending file
    ASSERT_EQ(mySet.keys(), (QStringList{"BupRiri.INI", "BupVer5.001"}));
    other.tell("on");
    ASSERT_EQ(other.waitFinished(), 0) << other.output().toStdString();
    EXPECT_TRUE(other.output().contains(QStringLiteral("RESULT %1\n").arg(kBackupCancelled))) << other.output().toStdString();
    EXPECT_TRUE(other.output().contains(QStringLiteral("BOX 次のファイルは、バックアップ先を選んだ後に他の処理で作成されています。\r"
                                                       "置き換えるバックアップ：大会名 [秋季記録会]  日付 [12-10-2026]  時刻 [21:05:03]\r"
                                                       "BupRiri.INI\rBupVer5.001\r作成を続けると")))
        << other.output().toStdString();

    EXPECT_EQ(QDir(hardDiskFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"BupRiri.INI", "BupVer5.001"}));
    EXPECT_EQ(filesOf(hardDiskFolder()), mySet);
    EXPECT_TRUE(restoredFrom(hardDiskFolder()) == before);
}

// Two terminals back up meets 1 and 3 into one folder at once, both asked while it held
// no set. The other terminal's set takes the folder (its backup done): as this backup
// begins (in the road where the other's volume took its name only after this one's
// information file had), or while this backup writes its volume. This backup, before it
// puts anything in place, asks once, naming the other's set by its meet, date and time,
// and its files. Yes (the later answer, about a second file, is never asked for): the
// folder holds exactly this set, which restores this meet, and the backup is done. No:
// nothing is written, the other's set stays whole and restores the other meet, and the
// backup says it was interrupted.
TEST_F(DataBackupTest, ASetAnotherTerminalWroteMeanwhileIsAskedAboutOnceAndReplacedWholeOrNotAtAll) {
    QTemporaryDir otherFolder;
    const QString otherMeet = otherMeetFile(meetPath, otherFolder);
    const auto otherRows = everyRow(otherMeet);
    const QString question = QStringLiteral("次のファイルは、バックアップ先を選んだ後に他の処理で作成されています。\r"
                                            "置き換えるバックアップ：大会名 [冬季記録会]  日付 [12-10-2026]  時刻 [21:05:03]\r"
                                            "BupRiri.INI\rBupVer5.001\r作成を続けると、これらのファイルは置き換えられます。"
                                            "\r処理を続けますか？");
    const QString set = hardDiskFolder();
    // This backup's volume, whole under its pending name.
    const auto thisVolumeWritten = [&] {
        static const QRegularExpression pending(QStringLiteral("^BupVer5\\.001\\.[0-9a-f]{16}$"));
        for (const QString& name : QDir(set).entryList(QDir::Files))
            if (pending.match(name).hasMatch()) return true;
        return false;
    };
    const struct {
        const char* when;
        const char* otherWaits;            // where the other terminal waits: NAMED or WRITING
        std::function<bool()> otherGoesOn;  // the point of this backup where the other goes on to its end
    } roads[] = {
        {"as this backup begins", "NAMED", [&] { return setOfMeetStands(set, kMeetName); }},
        {"while this backup writes its volume", "WRITING", thisVolumeWritten},
    };
    const std::vector<int> answers[] = {{vbYes, vbNo}, {vbNo}};
    for (const auto& road : roads) {
        for (const auto& answered : answers) {
            SCOPED_TRACE(testing::Message() << road.when << (answered.front() == vbYes ? ", Yes" : ", No"));
            QDir(set).removeRecursively();
            QDir().mkpath(set);
            BackupRequest mine = request(set, false, lha::Method::Stored);
            mine.when = mine.when.addSecs(1);
            mine.found.emplace(foundBackupTarget(set, QString()));
            if (QLatin1String(road.otherWaits) == QLatin1String("NAMED")) qputenv(kBackupChildNamed, "1");
            ChildTerminal other(set, otherMeet, kBackupChild);
            qunsetenv(kBackupChildNamed);
            ASSERT_TRUE(other.waitReady()) << other.output().toStdString();
            other.tell("go");
            ASSERT_TRUE(other.waitForOutput(QLatin1String(road.otherWaits))) << other.output().toStdString();
            bool toldOn = false;
            const auto goOn = [&] {
                if (std::exchange(toldOn, true)) return;
                other.tell("on");
                EXPECT_TRUE(other.waitForOutput(QStringLiteral("RESULT"))) << other.output().toStdString();
            };
            const AtARepaint otherGoesOn(road.otherGoesOn, goOn);
            ScriptedMsgBox boxes;
            for (const int answer : answered) boxes.answer(answer);
            QMap<QString, QByteArray> asked;  // the set in the folder as the question was asked
            boxes.whileShown([&](const MsgBoxRequest&) {
                if (!asked.isEmpty()) return;
                asked = filesOf(set);
                for (const QString& name : asked.keys())
                    if (!isBackupSetFile(name)) asked.remove(name);  // this backup's pending files
            });
            statuses.clear();
            const int result = backUp(mine);
            goOn();
            ASSERT_EQ(other.waitFinished(), 0) << other.output().toStdString();
            EXPECT_TRUE(other.output().contains(QStringLiteral("RESULT %1\n").arg(kBackupComplete))) << other.output().toStdString();
            EXPECT_FALSE(other.output().contains(QStringLiteral("BOX "))) << other.output().toStdString();
            EXPECT_EQ(boxes.prompts(), QStringList{question});
            EXPECT_EQ(QDir(set).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"BupRiri.INI", "BupVer5.001"}));
            if (answered.front() == vbYes) {
                EXPECT_EQ(result, kBackupComplete);
                EXPECT_EQ(statuses.last(), kBackupDone);
                EXPECT_EQ(backupSetKey(funBupIniPath(set), QStringLiteral("Time")), QStringLiteral("21:05:04"));
                EXPECT_TRUE(restoredFrom(set) == before) << "the folder does not restore this meet";
            } else {
                EXPECT_EQ(result, kBackupCancelled);
                EXPECT_EQ(statuses.last(), kBackupInterrupted);
                EXPECT_EQ(asked.keys(), (QStringList{"BupRiri.INI", "BupVer5.001"}));
                EXPECT_EQ(filesOf(set), asked);
                EXPECT_TRUE(restoredFrom(set) == otherRows) << "the folder does not restore the other meet";
            }
            EXPECT_EQ(leftInTemp(), "");
        }
    }
}

// As this backup is about to end, its set whole in the folder, another terminal leaves a
// file there. The backup's last step takes nothing of it: neither the volume of a set
// another backup put in place since, which has not taken its name yet (that backup was
// killed), nor a volume another backup is writing. The folder restores the set its
// information file names, whole.
TEST_F(DataBackupTest, ABackupNeverRemovesAFileOfASetItDoesNotReplace) {
    QTemporaryDir otherFolder;
    const QString otherMeet = otherMeetFile(meetPath, otherFolder);
    const auto otherRows = everyRow(otherMeet);
    {
        ScriptedMsgBox quiet;
        BackupRequest other = request(elsewhere.path(), false);
        other.databaseFolder = otherFolder.path();
        other.meetNumber = 1;
        other.meetName = kOtherMeetName;
        ASSERT_EQ(backUp(other), kBackupComplete);
    }
    const auto otherSet = filesOf(elsewhere.path());
    const QString otherId = backupSetKey(funBupIniPath(elsewhere.path()), QStringLiteral("SetID"));
    const QString ini = QStringLiteral("BupRiri.INI");
    const QString volume = QStringLiteral("BupVer5.001");
    const QString set = hardDiskFolder();
    WritingMark beingWritten;
    const QString written = QDir(set).filePath(volume + QStringLiteral(".0123456789abcdef"));
    const struct {
        const char* what;
        std::function<void()> leave;
        QString stays;
        bool restoresOther;
    } cases[] = {
        {"the set of a backup killed before its volume took its name",
         [&] {
             writeBytes(QDir(set).filePath(volume + u'.' + otherId), otherSet.value(volume));
             writeBytes(QDir(set).filePath(ini), otherSet.value(ini));
         },
         QDir(set).filePath(volume + u'.' + otherId), true},
        {"a volume another backup is writing",
         [&] { ASSERT_TRUE(writeWholeFile(ChosenFileName(written), "being written", nullptr, nullptr, &beingWritten)); },
         written, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(set).removeRecursively();
        QDir().mkpath(set);
        const AtARepaint thisSetStands(
            [&] { return setOfMeetStands(set, kMeetName) && QFileInfo::exists(QDir(set).filePath(volume)); }, c.leave);
        ScriptedMsgBox quiet;
        statuses.clear();
        ASSERT_EQ(backUp(request(set, false)), kBackupComplete) << quiet.prompts().join(u'|').toStdString();
        EXPECT_TRUE(thisSetStands.acted());
        EXPECT_EQ(statuses.last(), kBackupDone);
        EXPECT_TRUE(QFileInfo::exists(c.stays));
        EXPECT_TRUE(restoredFrom(set) == (c.restoresOther ? otherRows : before)) << "the folder does not restore the set it names";
    }
}

// Two terminals of one machine (one temporary folder) back up meets 1 and 3 at one
// instant, into folders of their own: while the other has made its archive and is about
// to write its set, this one makes its own and writes its set whole. Each backup has a
// work folder of its own, so neither is refused, nor takes the other's archive: both end
// complete, each set restoring its own meet, and the temporary folder is left empty.
TEST_F(DataBackupTest, TwoBackupsOnOneMachineAtOneInstantEachHaveTheirOwnWorkFile) {
    QDir().mkpath(hardDiskFolder());
    QTemporaryDir otherFolder;
    const QString otherMeet = otherMeetFile(meetPath, otherFolder);
    const auto otherRows = everyRow(otherMeet);
    QTemporaryDir otherTarget;
    qputenv(kBackupChildTemp, tempFolder().toUtf8());
    ChildTerminal other(otherTarget.path(), otherMeet, kBackupChild);
    qunsetenv(kBackupChildTemp);
    ASSERT_TRUE(other.waitReady()) << other.output().toStdString();
    other.tell("go");
    ASSERT_TRUE(other.waitForOutput(QStringLiteral("WRITING"))) << other.output().toStdString();
    {
        ScriptedMsgBox boxes;
        ASSERT_EQ(backUp(request(hardDiskFolder(), false)), kBackupComplete) << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    }
    other.tell("on");
    ASSERT_EQ(other.waitFinished(), 0) << other.output().toStdString();
    EXPECT_TRUE(other.output().contains(QStringLiteral("RESULT %1\n").arg(kBackupComplete))) << other.output().toStdString();
    EXPECT_FALSE(other.output().contains(QStringLiteral("BOX "))) << other.output().toStdString();
    EXPECT_TRUE(restoredFrom(hardDiskFolder()) == before);
    EXPECT_TRUE(restoredFrom(otherTarget.path()) == otherRows);
    EXPECT_EQ(leftInTemp(), "");
}

// Two terminals restore sets into meets 7 and 8 of one database folder at one instant
// (the other holds the work file of its restore into meet 8): each restore or
// conversion has a work file of its own meet, so neither is refused as though its meet
// were being maintained.
TEST_F(DataBackupTest, RestoresIntoTwoMeetsOfOneFolderAtOneInstantEachHaveTheirOwnWorkFile) {
    archiveSizeOnHardDisk();
    QTemporaryDir older;
    ASSERT_TRUE(QFile::copy(meetPath, older.filePath(QStringLiteral("RIRI.MDB"))));
    const WorkFileClaim other(restoreWorkFile(restoredPath(8)));
    ASSERT_TRUE(other.taken());
    ScriptedMsgBox boxes;
    EXPECT_EQ(funBackupRestore(hardDiskFolder(), restoredPath(7), false), kRestoreInstalled) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(convertOlderFile(older.path(), restoredPath(9)), kRestoreInstalled) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(everyRow(restoredPath(7)), before);
    EXPECT_EQ(filesIn(restoreFolder.path()), (QStringList{meetFileName(7), meetFileName(9)}));
}

// A hard disk's set of one volume is read where it lies: the volume stays as it was
// written, restores again, and no joined copy is left in the temporary folder.
TEST_F(DataBackupTest, ASetOfOneVolumeIsRestoredWhereItLiesAndStaysWhole) {
    for (const lha::Method method : {lha::Method::Stored, lha::Method::Compressed}) {
        SCOPED_TRACE(int(method));
        QDir(hardDiskFolder()).removeRecursively();
        QDir().mkpath(hardDiskFolder());
        {
            ScriptedMsgBox quiet;
            ASSERT_EQ(backUp(request(hardDiskFolder(), false, method)), kBackupComplete);
        }
        const QString volume = funBupVolName(hardDiskFolder(), 1, kCurrentLayoutVolumes);
        const QByteArray written = bytesOf(volume);
        ASSERT_FALSE(written.isEmpty());
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            EXPECT_EQ(restoredFrom(hardDiskFolder()), before);
            EXPECT_EQ(bytesOf(volume), written);
            EXPECT_EQ(leftInTemp(), "");
        }
    }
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
    // The full diskette keeps no mark: put in again later, it is no diskette of the set.
    EXPECT_TRUE(disk.files(2).isEmpty());
    EXPECT_TRUE(disk.files(3).isEmpty());
    EXPECT_EQ(disk.files(4).keys(), (QStringList{QStringLiteral("BupMark.INI"), QStringLiteral("BupVer5.002")}));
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
    EXPECT_EQ(disk.files(1).size(), 3);
    EXPECT_EQ(disk.files(2).keys(), (QStringList{QStringLiteral("BupMark.INI"), QStringLiteral("BupVer5.002")}));
    EXPECT_EQ(leftInTemp(), "");  // the archive goes with the run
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
    EXPECT_EQ(bytesOf(funBupVolName(hardDiskFolder(), 1, kCurrentLayoutVolumes)), bytesOf(meetPath));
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

// No job leaves a lock file of a file it made: beside the meets stay only those of the
// meet files (which the other terminals use), and the temporary folder keeps none.
TEST_F(DataBackupTest, NoJobLeavesALockFileOfTheFilesItMade) {
    const auto locksIn = [](const QString& folder) {
        return QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString();
    };
    const QString meets = QFileInfo(meetPath).absolutePath();
    const std::string meetsOwn = locksIn(meets);
    ASSERT_NE(meetsOwn.find(meetFileName(3).toStdString() + ".lock"), std::string::npos) << meetsOwn;
    QDir().mkpath(hardDiskFolder());
    QTemporaryDir older;
    ASSERT_TRUE(QFile::copy(meetPath, older.filePath(QStringLiteral("RIRI.MDB"))));
    const struct {
        const char* what;
        std::function<int()> run;
        int result;
    } jobs[] = {
        {"backup", [&] { return backUp(request(hardDiskFolder(), false)); }, kBackupComplete},
        {"restore", [&] { return funBackupRestore(hardDiskFolder(), restoredPath(7), false); }, kRestoreInstalled},
        {"backup in the older layout",
         [&] {
             BackupRequest r = request(hardDiskFolder(), false);
             r.olderLayout = true;
             return backUp(r);
         },
         kBackupComplete},
        {"restore of the older layout", [&] { return funBackupRestore(hardDiskFolder(), restoredPath(8), false); },
         kRestoreInstalled},
        {"older system file", [&] { return convertOlderFile(older.path(), restoredPath(9)); }, kRestoreInstalled},
    };
    for (const auto& job : jobs) {
        SCOPED_TRACE(job.what);
        ScriptedMsgBox boxes;
        ASSERT_EQ(job.run(), job.result) << boxes.prompts().join(u'\n').toStdString();
        EXPECT_EQ(locksIn(meets), meetsOwn);
        EXPECT_EQ(locksIn(restoreFolder.path()), "");
        EXPECT_EQ(locksIn(tempFolder()), "");
    }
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

TEST_F(DataBackupTest, AnEarlierDisketteOfTheSetPutInAgainIsRefusedAndKeepsItsVolume) {
    const qint64 size = archiveSizeOnHardDisk();
    // Over three diskettes; the operator puts in (or leaves in) an earlier one of the set
    // at a prompt, then a new one at the prompt that comes again.
    const struct {
        int asked;
        int instead;
    } cases[] = {{2, 1}, {3, 1}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "No. " << c.instead << " at the prompt for No. " << c.asked);
        QTemporaryDir driveDir;
        const QString a = driveDir.filePath(QStringLiteral("A"));
        DisketteDrive disk(a, size / 3 + 400);
        disk.wrongOnce(c.asked, c.instead);
        ASSERT_EQ(backUp(request(a, true)), kBackupComplete) << disk.prompts().join(u'\n').toStdString();
        EXPECT_EQ(disk.messages(),
                  QStringList{QStringLiteral("このディスケットには作成中のバックアップのNo. %1が入っています。\r"
                                             "No. %2には新しいディスケットを挿入してください。")
                                  .arg(c.instead)
                                  .arg(c.asked)});
        QStringList prompts;
        for (int n = 2; n <= 3; ++n) prompts << diskettePrompt(n) << (n == c.asked ? QStringList{diskettePrompt(n)} : QStringList{});
        EXPECT_EQ(disk.diskettePrompts(), prompts);
        EXPECT_EQ(statuses.last(), kBackupDone);
        for (int d = 1; d <= 3; ++d)
            EXPECT_TRUE(disk.files(d).contains(QStringLiteral("BupVer5.00%1").arg(d))) << "diskette " << d;
        disk.insert(1);
        ASSERT_EQ(funBackupRestore(a, restoredPath(), true), kRestoreInstalled) << disk.messages().join(u'\n').toStdString();
        EXPECT_EQ(everyRow(restoredPath()), before);
        QFile::remove(restoredPath());
    }
}

TEST_F(DataBackupTest, AFolderHoldingMeetsTakesNoSetAndTheMeetsStay) {
    const QString dbFolder = QFileInfo(meetPath).absolutePath();
    QDir().mkpath(QDir(dbFolder).filePath(QStringLiteral("sets")));
    QTemporaryDir other;
    writeBytes(other.filePath(QStringLiteral("rIRI09.MDB")), "a meet copied here");
    const QString keptDbPath = gsDbPath;
    gsDbPath = dbFolder;
    const QString check = QStringLiteral("バックアップ先を確認してください。");
    const struct {
        const char* what;
        QString folder;
        QString message;
    } cases[] = {
        {"the database folder", dbFolder, check + QStringLiteral("大会データのフォルダにはバックアップできません。")},
        {"a folder in it", QDir(dbFolder).filePath(QStringLiteral("sets")), check + QStringLiteral("大会データのフォルダにはバックアップできません。")},
        {"a folder holding a meet file", other.path(), check + QStringLiteral("大会データ（rIRI09.MDB）のあるフォルダにはバックアップできません。")},
        {"the program folder", gsAppPath, check + QStringLiteral("ミオラ内にはバックアップできません。")},
    };
    const QByteArray meetBytes = bytesOf(meetPath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool removable : {true, false}) {
            ScriptedMsgBox boxes;
            statuses.clear();
            EXPECT_EQ(backUp(request(c.folder, removable)), kBackupRefused);
            EXPECT_EQ(boxes.prompts(), QStringList{c.message});
            EXPECT_TRUE(statuses.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(funBupIniPath(c.folder)));
        }
    }
    gsDbPath = keptDbPath;
    EXPECT_EQ(bytesOf(meetPath), meetBytes);
    EXPECT_EQ(bytesOf(other.filePath(QStringLiteral("rIRI09.MDB"))), QByteArray("a meet copied here"));
}

TEST_F(DataBackupTest, ADisketteHoldingAMeetIsRefusedAtItsPromptAndKeepsIt) {
    const qint64 size = archiveSizeOnHardDisk();
    QTemporaryDir driveDir;
    const QString a = driveDir.filePath(QStringLiteral("A"));
    DisketteDrive disk(a, size / 2 + 400);
    disk.setFiles(5, {{QStringLiteral("Riri05.mdb"), QByteArray("another terminal's meet")}});
    disk.wrongOnce(2, 5);
    ASSERT_EQ(backUp(request(a, true)), kBackupComplete);
    EXPECT_EQ(disk.messages(), QStringList{QStringLiteral("バックアップ先を確認してください。大会データ（Riri05.mdb）のあるフォルダにはバックアップできません。")});
    EXPECT_EQ(disk.diskettePrompts(), (QStringList{diskettePrompt(2), diskettePrompt(2)}));
    EXPECT_EQ(disk.files(5), (QMap<QString, QByteArray>{{QStringLiteral("Riri05.mdb"), QByteArray("another terminal's meet")}}));
    disk.insert(1);
    ASSERT_EQ(funBackupRestore(a, restoredPath(), true), kRestoreInstalled);
    EXPECT_EQ(everyRow(restoredPath()), before);
}

TEST_F(DataBackupTest, AVolumeThatFailsLeavesTheSetBeforeRestorable) {
    archiveSizeOnHardDisk();
    const QString set = hardDiskFolder();
    const auto setBefore = filesOf(set);
    changeTheMeetAndBackItUpElsewhere();
    const QString archiveB = funBupVolName(elsewhere.path(), 1, kCurrentLayoutVolumes);
    BackupSetInfo info;
    info.title = kMeetName;
    info.fileSize = QFileInfo(archiveB).size();
    info.database = 3;
    info.setId = newBackupSetId();
    const auto write = [&] { return writeBackupVolumes(request(set, false), archiveB, info, [](const QString&) {}); };
    {
        SCOPED_TRACE("the disk fills up while the volume is written");
        ScriptedMsgBox boxes;
        int result = 0;
        {
            FileSizeLimit full(rlim_t(info.fileSize / 2));
            result = write();
        }
        EXPECT_EQ(result, kBackupFailed);
        ASSERT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("バックアップファイル生成中にファイルＩ／Ｏエラーが発生しました。\r")));
        EXPECT_EQ(filesOf(set), setBefore);
        EXPECT_TRUE(restoredFrom(set) == before) << "the set does not restore the meet as it was when the set was made";
    }
    {
        SCOPED_TRACE("the folder cannot be written");
        FakeVolume volume;
        volume.add(set, 1 << 30, VolumeKind::Fixed).setReadOnly(set);
        ScriptedMsgBox boxes;
        boxes.answer(vbCancel);
        EXPECT_EQ(write(), kBackupFailed);
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("書き込みできません。(Err= 70)\r続行しますか？")});
        EXPECT_EQ(filesOf(set), setBefore);
        EXPECT_TRUE(restoredFrom(set) == before) << "the set does not restore the meet as it was when the set was made";
    }
    // Written whole, the new set replaces the one before.
    ScriptedMsgBox quiet;
    ASSERT_EQ(write(), kBackupComplete);
    EXPECT_EQ(filesOf(set).keys(), setBefore.keys());
    EXPECT_TRUE(restoredFrom(set) == changed) << "the set does not restore the meet as it was when the set was made";
}

TEST_F(DataBackupTest, ARestoreTakesTheVolumesOfTheSetItsInformationFileNames) {
    archiveSizeOnHardDisk();
    const QString set = hardDiskFolder();
    const auto setA = filesOf(set);
    changeTheMeetAndBackItUpElsewhere();
    const auto setB = filesOf(elsewhere.path());
    const QString idB = backupSetKey(funBupIniPath(elsewhere.path()), QStringLiteral("SetID"));
    ASSERT_FALSE(idB.isEmpty());
    const QString volume = QStringLiteral("BupVer5.001");
    const QString ini = QStringLiteral("BupRiri.INI");
    // Set B's volume written under its pending name beside set A: A's information file
    // still names A, so A restores; once B's information file has taken its name, B does,
    // its volume found under the pending name.
    writeBytes(QDir(set).filePath(volume + u'.' + idB), setB.value(volume));
    EXPECT_TRUE(restoredFrom(set) == before) << "the set does not restore the meet as it was when the set was made";
    writeBytes(QDir(set).filePath(ini), setB.value(ini));
    EXPECT_TRUE(restoredFrom(set) == changed) << "the set does not restore the meet as it was when the set was made";
    // The next backup into the folder leaves no pending file of another set.
    writeBytes(QDir(set).filePath(volume + QStringLiteral(".0123456789abcdef")), "left by a killed backup");
    ScriptedMsgBox quiet;
    ASSERT_EQ(backUp(request(set, false)), kBackupComplete);
    EXPECT_EQ(filesOf(set).keys(), setA.keys());
    EXPECT_TRUE(restoredFrom(set) == changed) << "the set does not restore the meet as it was when the set was made";
}

TEST_F(DataBackupTest, AnArchiveThatCannotBeWrittenSaysWhereAndWhatRoomItTakes) {
    // The meet compacted as a backup makes it: the room the archive takes.
    archiveSizeOnHardDisk();
    const qint64 needed = QFileInfo(meetPath).size();
    const QByteArray kept = bytesOf(meetPath);
    FakeVolume volume;
    volume.add(tempFolder(), 1 << 20, VolumeKind::Fixed).setFree(tempFolder(), 4096);
    statuses.clear();
    QString prompt;
    {
        // Every file may grow to the compacted meet, and a little beyond, but no more: the
        // archive, a header longer than that little before the meet's bytes, fails as on a
        // full disk.
        const FileSizeLimit full(rlim_t(needed + 16));
        ScriptedMsgBox boxes;
        EXPECT_EQ(backUp(request(hardDiskFolder(), false, lha::Method::Stored)), kBackupCancelled);
        ASSERT_EQ(boxes.prompts().size(), 1);
        prompt = boxes.prompts()[0];
    }
    EXPECT_EQ(statuses, QStringList{kBackupCompressing});  // the window then shows "バックアップを中断しました。"
    EXPECT_EQ(bytesOf(meetPath), kept);
    EXPECT_EQ(leftInTemp(), "");
    const QString head = QStringLiteral("バックアップファイルを作成できませんでした。\r作業フォルダ %1 に約 %2 バイトの空きが必要です"
                                        "（空き 4,096 バイト）。\r")
                             .arg(QDir::toNativeSeparators(tempFolder()), QLocale(QLocale::Japanese).toString(needed));
    EXPECT_TRUE(prompt.startsWith(head)) << prompt.toStdString();
    EXPECT_TRUE(prompt.mid(head.size()).contains(QStringLiteral("/BupRiri.LZH.part: "))) << prompt.toStdString();
}

}  // namespace
