// A terminal backing up a meet, or restoring one, is killed (SIGKILL) at random points
// of its run, again and again: the meet file is always whole and holds every row it held
// (the old file or its compacted copy); a restored meet number has no file or the whole
// restored meet, never part of one. MIORA_KILL_BACKUP_ROUNDS sets a longer run.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <random>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "maintenance/DataBackup.h"
#include "maintenance/DataRestore.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "shell/MeetFiles.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/MaintenanceMeet.h"
#include "support/PrintedBoxes.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

const char* const kVariable = "MIORA_KILL_BACKUP";
const char* const kFolderVariable = "MIORA_KILL_BACKUP_FOLDER";
const char* const kSetVariable = "MIORA_KILL_BACKUP_SET";
const QString kBackup = QStringLiteral("backup");
const QString kRestore = QStringLiteral("restore");

// The terminal: backs the meet up into the set folder over and over, or restores the
// set into the meet path once.
int backupTerminalMain() {
    PrintedBoxes boxes;
    MsgBoxService* previous = setMsgBoxService(&boxes);
    gsAppPath = qEnvironmentVariable(kFolderVariable);
    const QString path = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    const QString set = qEnvironmentVariable(kSetVariable);
    const bool backup = qEnvironmentVariable(kVariable) == kBackup;
    std::printf("READY\n");
    std::fflush(stdout);
    if (backup) {
        BackupRequest r;
        r.databaseFolder = QFileInfo(path).absolutePath();
        r.meetNumber = QFileInfo(path).completeBaseName().mid(4).toInt();
        r.meetName = QStringLiteral("耐久");
        r.targetFolder = set;
        r.when = QDateTime::currentDateTime();
        for (int run = 1;; ++run) {
            const int result = funBackUp(r, [](const QString&) {});
            std::printf("%s %d\n", result == kBackupComplete ? "BACKED-UP" : "FAILED", run);
            std::fflush(stdout);
        }
    }
    const int result = funBackupRestore(set, path, false);
    std::printf("%s\n", result == kRestoreInstalled ? "RESTORED" : "FAILED");
    std::fflush(stdout);
    setMsgBoxService(previous);
    return 0;
}

const bool kRegistered = registerChildProcessMain(kVariable, backupTerminalMain);

QStringList contentOf(const QString& path) {
    Workspace ws;
    Database db = ws.OpenDatabase(path);  // read-write: a journal left by the kill is rolled back
    if (db.OpenRecordset(QStringLiteral("PRAGMA integrity_check"), dbOpenSnapshot).Fields(0).Value().toString() != u"ok")
        return {QStringLiteral("the integrity check fails")};
    QStringList tables = db.TableNames();
    tables.sort();
    QStringList content;
    for (const QString& table : tables)
        if (table.compare(QStringLiteral("ACCESS_TABLE"), Qt::CaseInsensitive) != 0)
            content << table + QStringLiteral(": ") + tableRows(db, table).join(QStringLiteral(" / "));
    db.Close();
    return content;
}

int rounds() {
    const int asked = qEnvironmentVariableIntValue("MIORA_KILL_BACKUP_ROUNDS");
    return asked > 0 ? asked : 10;
}

class BackupKill : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir built(SmallMeet::builtProgramFolder());
        for (const QString& name : {QStringLiteral("ReviVor5.xxx"), QStringLiteral("OldReviVor5.xxx"), QStringLiteral("DBCheck.ini")})
            ASSERT_TRUE(QFile::copy(built.filePath(name), program.file(name)));
        meet = dir.filePath(meetFileName(4));
        ASSERT_TRUE(QFile::copy(program.file(QStringLiteral("ReviVor5.xxx")), meet));
        QFile::setPermissions(meet, QFile::ReadOwner | QFile::WriteOwner);
        {
            Workspace ws;
            Database db = ws.OpenDatabase(meet);
            fillMaintenanceMeet(db, QStringLiteral("耐久試験大会"), {10, 3, 8, 120});
            db.Close();
        }
        set = dir.filePath(QStringLiteral("set"));
        QDir().mkpath(set);
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", temp.path().toUtf8());
        qputenv(kFolderVariable, program.path().toUtf8());
        qputenv(kSetVariable, set.toUtf8());
        before = contentOf(meet);
    }
    void TearDown() override {
        qunsetenv(kFolderVariable);
        qunsetenv(kSetVariable);
        if (m_oldTemp.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", m_oldTemp);
    }
    // How long one whole run of the scenario takes here, in microseconds.
    unsigned runMicroseconds(const QString& scenario, const QString& path) {
        ChildTerminal child(scenario, path, kVariable);
        EXPECT_TRUE(child.waitReady());
        QElapsedTimer clock;
        clock.start();
        const QString done = scenario == kBackup ? QStringLiteral("BACKED-UP 2") : QStringLiteral("RESTORED");
        while (!child.output().contains(done) && clock.elapsed() < 60000) child.waitFinished(20);
        const qint64 us = clock.nsecsElapsed() / 1000 / (scenario == kBackup ? 2 : 1);
        EXPECT_FALSE(child.output().contains(QLatin1String("FAILED"))) << child.output().toStdString();
        child.kill();
        return unsigned(std::max<qint64>(us, 1000));
    }

    TempProgramFolder program;
    QTemporaryDir dir;
    QTemporaryDir temp;
    QString meet;
    QString set;
    QStringList before;

private:
    QByteArray m_oldTemp;
};

TEST_F(BackupKill, AKilledBackupLeavesTheMeetWholeWithEveryRow) {
    const unsigned run = runMicroseconds(kBackup, meet);
    std::mt19937 random(53);
    std::uniform_int_distribution<unsigned> pause(0, run * 5 / 4);
    for (int round = 1; round <= rounds(); ++round) {
        SCOPED_TRACE(round);
        {
            ChildTerminal child(kBackup, meet, kVariable);
            ASSERT_TRUE(child.waitReady());
            QThread::usleep(pause(random));
            child.kill();
            EXPECT_FALSE(child.output().contains(QLatin1String("FAILED"))) << child.output().toStdString();
        }
        const QStringList after = contentOf(meet);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], before[i]) << "round " << round;
    }
}

TEST_F(BackupKill, AKilledRestoreLeavesNoFileOrTheWholeMeet) {
    {
        BackupRequest r;
        r.databaseFolder = dir.path();
        r.meetNumber = 4;
        r.meetName = QStringLiteral("耐久");
        r.targetFolder = set;
        r.when = QDateTime::currentDateTime();
        ASSERT_EQ(funBackUp(r, [](const QString&) {}), kBackupComplete);
    }
    const QString target = dir.filePath(meetFileName(9));
    const unsigned run = runMicroseconds(kRestore, target);
    std::mt19937 random(5353);
    std::uniform_int_distribution<unsigned> pause(0, run * 5 / 4);
    int installed = 0;
    for (int round = 1; round <= rounds(); ++round) {
        SCOPED_TRACE(round);
        QFile::remove(target);
        {
            ChildTerminal child(kRestore, target, kVariable);
            ASSERT_TRUE(child.waitReady());
            QThread::usleep(pause(random));
            child.kill();
            EXPECT_FALSE(child.output().contains(QLatin1String("FAILED"))) << child.output().toStdString();
        }
        if (!QFileInfo::exists(target)) continue;
        ++installed;
        const QStringList after = contentOf(target);
        ASSERT_EQ(after.size(), before.size());
        for (qsizetype i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], before[i]) << "round " << round;
    }
    std::printf("restores killed after the install: %d of %d\n", installed, rounds());
}

}  // namespace
