// A terminal restoring a meet from an old-system set is killed at a random point of
// the restore; the meet must then hold either what it held before or the whole
// restored meet, never part of a restore.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "common/WorkDatabase.h"
#include "exchange/oldset/OldSetDisks.h"
#include "exchange/oldset/OldSetTransfer.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Workspace.h"
#include "shell/AppGlobals.h"
#include "support/ChildProcessMain.h"
#include "support/DisketteDrive.h"
#include "support/KilledTerminal.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"

namespace {

// The name under which the child's main is registered and by which the test starts it.
const char* const kScenario = "MIORA_KILL_OLDSET_RESTORE";
const char* const kSetVariable = "MIORA_KILL_OLDSET_SET";      // a folder per diskette of the set
const char* const kDriveVariable = "MIORA_KILL_OLDSET_DRIVE";  // the drive the diskettes go into
const char* const kFolderVariable = "MIORA_KILL_OLDSET_FOLDER";

// Copies a folder with its subfolders. QFile::copy does not overwrite, so a file already in the
// target keeps its old content; callers need an empty target.
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(f.fileName());
        if (f.isDir()) copyTree(f.filePath(), target);
        else QFile::copy(f.filePath(), target);
    }
}

// The operator of the killed terminal: a prompt for a diskette puts it into the drive,
// every question is answered Yes.
class SetOperator final : public MsgBoxService {
public:
    // Runs in the child and also in the test's own reference restore, so both answer the prompts
    // alike.
    int show(const MsgBoxRequest& request) override {
        const QString& p = request.prompt;
        if (p.endsWith(QStringLiteral("フロッピーをドライブに挿入してください。"))) {
            const QString drive = qEnvironmentVariable(kDriveVariable);
            // Changing a diskette means emptying the drive first: files of the previous one would
            // otherwise stay, and same-named ones would block the copy. This also clears what a
            // killed round left behind.
            QDir(drive).removeRecursively();
            // The prompt's text before フロッピー is the diskette's name and the folder's name in the
            // set: "大会１フロッピーをドライブに…" takes the folder 大会１.
            copyTree(QDir(qEnvironmentVariable(kSetVariable)).filePath(p.left(p.indexOf(QStringLiteral("フロッピー")))),
                     drive);
            return vbOK;
        }
        return request.buttons() == vbYesNo ? vbYes : request.defaultResult();
    }
};

// One whole restore into the meet at the path, from opening it to closing it. It works through the
// program's global databases, so nothing else may be using them meanwhile.
void restoreMeet(const QString& path) {
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(path);
    gsMdbPath = path;
    gsTaikaiNo = QStringLiteral("01");
    bool skip = false;
    QuietTransferStatus status;
    runOldSetRestore(qEnvironmentVariable(kDriveVariable), false, skip, status, QStringLiteral("復元"));
    // The restore can leave the work database open; it is closed here so that the next run starts
    // afresh.
    if (gdbTemp.isOpen()) gdbTemp.Close();
    gdbMain.Close();
    gdbMain = Database();
}

int restoringTerminalMain() {
    SetOperator boxes;
    MsgBoxService* previous = setMsgBoxService(&boxes);
    gsAppPath = qEnvironmentVariable(kFolderVariable);
    std::printf("READY\n");
    // Flushed at once, because a killed process loses whatever its output buffer still holds.
    std::fflush(stdout);
    restoreMeet(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
    std::printf("DONE\n");
    std::fflush(stdout);
    setMsgBoxService(previous);
    return 0;
}

// Registers while static objects are initialised, so the scenario is known before main picks what
// to run.
const bool kRegistered = registerChildProcessMain(kScenario, restoringTerminalMain);

// The meet as text, one entry per table in a fixed order, so that two meets can be compared with
// ==. A table missing from this list would go unchecked.
QStringList contentOf(Database& db) {
    QStringList content;
    for (const QString table : {"大会設定", "新記録名称", "レーンボックス", "選手マスター", "エントリー", "プログラム",
                                 "記録マスター", "チームマスター", "所属", "新記録", "プールコンディション"})
        content << table + QStringLiteral(": ") + tableRows(db, table).join(QStringLiteral(" / "));
    return content;
}

// Opens the file read-only, in a workspace of its own, apart from the global gdbMain.
QStringList contentOf(const QString& path) {
    Workspace ws;
    Database db = ws.OpenDatabase(path, false, true);
    const QStringList content = contentOf(db);
    db.Close();
    return content;
}

TEST(OldSetRestoreKillTest, AKilledRestoreLeavesTheMeetAsBeforeOrWhollyRestored) {
    ScopedProgramState state;
    // Puts the program folder back on every way out, also when an ASSERT leaves the test early.
    struct KeepProgramFolder {
        QString path = gsAppPath;
        ~KeepProgramFolder() { gsAppPath = path; }
    } keepProgramFolder;
    QTemporaryDir work;
    const QDir dir(work.path());
    const QString set = dir.filePath(QStringLiteral("set"));
    QString pristine;
    {
        MeetFixture meet;
        fillMaintenanceMeet(gdbMain, QStringLiteral("耐久大会"), {12, 4, 8, 200});
        gsMdbPath = meet.path();
        {
            DisketteDrive drive;
            CopyTarget target(drive.root(), QStringLiteral("複製"));
            QuietTransferStatus status;
            ASSERT_TRUE(runOldSetCopy(target, false, status, QStringLiteral("複製")).done);
            // The diskettes are copied out while the drive object still exists; the set must
            // outlive this block.
            for (const QString disk : {"大会１", "大会２", "競技１"}) copyTree(drive.diskFolder(disk), QDir(set).filePath(disk));
        }
        if (gdbTemp.isOpen()) gdbTemp.Close();
        // Renamed after the set was made: the set still carries 耐久大会, so the meets before and
        // after a restore are sure to differ.
        meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '復元前の大会'"));
        // Closed before the file is copied, so that the copy is a finished database.
        gdbMain.Close();
        gdbMain = Database();
        pristine = dir.filePath(QStringLiteral("Pristine.mdb"));
        ASSERT_TRUE(QFile::copy(meet.path(), pristine));
    }
    QDir().mkpath(dir.filePath(QStringLiteral("program")));
    // Passed through the environment because the child inherits it; SetOperator reads the same
    // variables in this process, so they must be set before the reference restore.
    qputenv(kSetVariable, set.toUtf8());
    qputenv(kDriveVariable, dir.filePath(QStringLiteral("drive")).toUtf8());
    qputenv(kFolderVariable, dir.filePath(QStringLiteral("program")).toUtf8());

    const QStringList before = contentOf(pristine);
    const QString ref = dir.filePath(QStringLiteral("Ref.mdb"));
    ASSERT_TRUE(QFile::copy(pristine, ref));
    // QFile::copy carries the permissions over too, so the copy is made writable explicitly.
    QFile::setPermissions(ref, QFile::ReadOwner | QFile::WriteOwner);
    gsAppPath = dir.filePath(QStringLiteral("program"));
    // Scales the kill times below: a restore of 400 ms gives pauses from 0 to 500000 microseconds,
    // so some kills may come after the restore has ended.
    qint64 restoreMs = 0;
    {
        SetOperator boxes;
        MsgBoxService* previous = setMsgBoxService(&boxes);
        QElapsedTimer timer;
        timer.start();
        restoreMeet(ref);
        restoreMs = timer.elapsed();
        setMsgBoxService(previous);
    }
    const QStringList after = contentOf(ref);
    // If both states were equal, the rounds could not tell an untouched meet from a restored one.
    ASSERT_NE(after, before);

    // The seed is fixed, but the pauses also depend on the measured time, so the kill points still
    // vary from run to run.
    std::mt19937 random(20261212u);
    int asBefore = 0, asAfter = 0;
    for (int round = 0; round < 6; ++round) {
        const QString meet = dir.filePath(QStringLiteral("Round%1.mdb").arg(round));
        ASSERT_TRUE(QFile::copy(pristine, meet));
        QFile::setPermissions(meet, QFile::ReadOwner | QFile::WriteOwner);
        // Each kill falls within 1.25 times a whole restore (the start of the child aside).
        const unsigned pause = std::uniform_int_distribution<unsigned>(0, unsigned(restoreMs * 1250))(random);
        // The check gets the meet after the kill and must match one of the two states in full;
        // anything between them is returned as a fault.
        const KilledTerminal killed = killTerminalAfter(kScenario, QStringLiteral("restore"), meet, pause, [&](Database& db) {
            const QStringList content = contentOf(db);
            if (content == before) ++asBefore;
            else if (content == after) ++asAfter;
            else return QStringList{QStringLiteral("round %1: the meet holds part of a restore").arg(round)};
            return QStringList();
        });
        EXPECT_TRUE(killed.faults.isEmpty()) << killed.faults.join("\n").toStdString() << killed.output.toStdString();
    }
    // Also fails if a round's check never ran, since each check that passes counts exactly once.
    EXPECT_EQ(asBefore + asAfter, 6);
    // How the rounds split is printed and not asserted, as it depends on timing.
    std::printf("restore %lld ms; killed rounds: %d as before, %d restored\n", restoreMs, asBefore, asAfter);
    qunsetenv(kSetVariable);
    qunsetenv(kDriveVariable);
    qunsetenv(kFolderVariable);
}

}  // namespace
