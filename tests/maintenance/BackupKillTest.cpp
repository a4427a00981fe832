// A terminal backing up a meet, or restoring one, is killed (SIGKILL) at random points
// of its run, again and again: the meet file is always whole and holds every row it held
// (the old file or its compacted copy); a restored meet number has no file or the whole
// restored meet, never part of one. MIORA_KILL_BACKUP_ROUNDS sets a longer run.
//
// A terminal backing a changed meet up over the set made before is stopped and killed at
// every point where its run lets the window repaint, one after the other: between any two
// steps of the compaction, the archive and the set, and between the blocks of each file.
// At every one of them the folder's set restores, as the meet was before or as it is now.
// So too when another terminal backs another meet up into the folder over this one's
// set and is killed at any such point while this one ends its run: the folder restores
// one of the two meets whole, never a mixture of the sets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>
#include <unistd.h>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "maintenance/BackupSet.h"
#include "maintenance/DataBackup.h"
#include "maintenance/DataRestore.h"
#include "platform/db/DbError.h"
#include "platform/db/LockFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "shell/MeetFiles.h"
#include "support/AtARepaint.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/MaintenanceMeet.h"
#include "support/PrintedBoxes.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

const char* const kVariable = "MIORA_KILL_BACKUP";
const char* const kFolderVariable = "MIORA_KILL_BACKUP_FOLDER";
const char* const kSetVariable = "MIORA_KILL_BACKUP_SET";
const QString kBackup = QStringLiteral("backup");
const QString kRestore = QStringLiteral("restore");
const QString kReplace = QStringLiteral("replace");
const char* const kStallVariable = "MIORA_KILL_BACKUP_STALL";

// Counts the times the run lets the window repaint: each time delivers one posted event,
// which posts the next. At the `stallAt`-th time (none when 0) it prints "STALLED" and
// waits there to be killed.
class RepaintCounter final : public QObject {
public:
    explicit RepaintCounter(int stallAt) : m_stallAt(stallAt) { post(); }
    int count() const { return m_count; }

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (++m_count == m_stallAt) {
            std::printf("STALLED %d\n", m_count);
            std::fflush(stdout);
            for (;;) ::pause();
        }
        post();
        return true;
    }

private:
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    int m_stallAt = 0;
    int m_count = 0;
};

BackupRequest requestFor(const QString& meet, const QString& set) {
    BackupRequest r;
    r.databaseFolder = QFileInfo(meet).absolutePath();
    r.meetNumber = QFileInfo(meet).completeBaseName().mid(4).toInt();
    r.meetName = QStringLiteral("耐久");
    r.targetFolder = set;
    r.when = QDateTime::currentDateTime();
    r.method = backupMethodFor(false);
    return r;
}

// Another terminal backs the meet up over the set once (kReplace), stalled and killed at
// the `stallAt`-th time its run lets the window repaint (run to its end when 0); what it
// printed.
QString backUpStalledAt(const QString& meet, int stallAt) {
    qputenv(kStallVariable, QByteArray::number(stallAt));
    ChildTerminal child(kReplace, meet, kVariable);
    qunsetenv(kStallVariable);
    if (!child.waitReady()) return child.output();
    QElapsedTimer clock;
    clock.start();
    while (!child.output().contains(QLatin1String("STALLED")) && clock.elapsed() < 60000)
        if (child.waitFinished(20) != -1) break;
    child.kill();
    return child.output();
}

// The terminal: backs the meet up into the set folder over and over, or restores the
// set into the meet path once.
int backupTerminalMain() {
    PrintedBoxes boxes;
    MsgBoxService* previous = setMsgBoxService(&boxes);
    gsAppPath = qEnvironmentVariable(kFolderVariable);
    const QString path = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    const QString set = qEnvironmentVariable(kSetVariable);
    const QString scenario = qEnvironmentVariable(kVariable);
    std::printf("READY\n");
    std::fflush(stdout);
    if (scenario == kReplace) {
        RepaintCounter repaints(qEnvironmentVariableIntValue(kStallVariable));
        const int result = funBackUp(requestFor(path, set), [](const QString&) {});
        std::printf("REPAINTS %d\n%s\n", repaints.count(), result == kBackupComplete ? "BACKED-UP" : "FAILED");
        std::fflush(stdout);
        setMsgBoxService(previous);
        return 0;
    }
    if (scenario == kBackup) {
        const BackupRequest r = requestFor(path, set);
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
        meet = makeMeet(4, {10, 3, 8, 120});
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
    // A filled meet of that number in the folder; its path.
    QString makeMeet(int number, const MaintenanceMeetSize& size) {
        const QString path = dir.filePath(meetFileName(number));
        EXPECT_TRUE(QFile::copy(program.file(QStringLiteral("ReviVor5.xxx")), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        Workspace ws;
        Database db = ws.OpenDatabase(path);
        fillMaintenanceMeet(db, QStringLiteral("耐久試験大会"), size);
        db.Close();
        return path;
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

    // What the set in the folder restores: the name of the meet whose rows it holds among
    // `known`, "nothing restored", or "a mixture".
    QString restoredSet(const std::vector<std::pair<QString, QStringList>>& known) {
        const QString restored = dir.filePath(meetFileName(9));
        QFile::remove(restored);
        PrintedBoxes boxes;
        MsgBoxService* previous = setMsgBoxService(&boxes);
        const int result = funBackupRestore(set, restored, false);
        setMsgBoxService(previous);
        if (result != kRestoreInstalled) return QStringLiteral("nothing restored");
        const QStringList content = contentOf(restored);
        QFile::remove(restored);
        for (const auto& [name, rows] : known)
            if (content == rows) return name;
        return QStringLiteral("a mixture");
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

TEST_F(BackupKill, ABackupKilledAtAnyStepLeavesTheSetBeforeOrTheNewOneToRestore) {
    // A meet of some megabytes, so that its files take several blocks each.
    const QString bigMeet = makeMeet(5, {100, 4, 8, 400});
    const QStringList bigBefore = contentOf(bigMeet);
    // The set of the meet as it is, then the meet changes: its rows before and now.
    ASSERT_EQ(funBackUp(requestFor(bigMeet, set), [](const QString&) {}), kBackupComplete);
    ASSERT_GT(QFileInfo(funBupVolName(set, 1, kCurrentLayoutVolumes)).size(), 2 << 20);
    {
        Workspace ws;
        Database db = ws.OpenDatabase(bigMeet);
        db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名１ = ?"), {QStringLiteral("耐久試験大会（二日目）")});
        db.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 % 4 = 0"));
        db.Close();
    }
    const QStringList now = contentOf(bigMeet);
    ASSERT_NE(now, bigBefore);
    // What each round starts from: the changed meet, and the folder holding the set before.
    const QString pristineMeet = dir.filePath(QStringLiteral("pristine.mdb"));
    ASSERT_TRUE(QFile::copy(bigMeet, pristineMeet));
    const QString pristineSet = dir.filePath(QStringLiteral("pristine-set"));
    QDir().mkpath(pristineSet);
    for (const QString& name : QDir(set).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(set).filePath(name), QDir(pristineSet).filePath(name)));
    const auto reset = [&] {
        QFile::remove(bigMeet);
        QFile::copy(pristineMeet, bigMeet);
        QFile::setPermissions(bigMeet, QFile::ReadOwner | QFile::WriteOwner);
        QDir(set).removeRecursively();
        QDir().mkpath(set);
        for (const QString& name : QDir(pristineSet).entryList(QDir::Files))
            QFile::copy(QDir(pristineSet).filePath(name), QDir(set).filePath(name));
    };
    // What the set in the folder restores: "before", "now", or what went wrong.
    const auto restoredSet = [&] { return this->restoredSet({{QStringLiteral("before"), bigBefore}, {QStringLiteral("now"), now}}); };

    // A whole run, to count the points.
    reset();
    const QString whole = backUpStalledAt(bigMeet, 0);
    ASSERT_TRUE(whole.contains(QLatin1String("BACKED-UP"))) << whole.toStdString();
    const int points = lastCountPrinted(whole, QStringLiteral("REPAINTS"));
    EXPECT_EQ(restoredSet(), QStringLiteral("now"));
    ASSERT_GT(points, 12);

    QStringList found;
    for (int point = 1; point <= points; ++point) {
        SCOPED_TRACE(point);
        reset();
        const QString printed = backUpStalledAt(bigMeet, point);
        ASSERT_TRUE(printed.contains(QStringLiteral("STALLED %1").arg(point))) << printed.toStdString();
        EXPECT_EQ(contentOf(bigMeet), now);
        found << restoredSet();
    }
    // The set before, up to the moment the new one takes over; from then on the new one.
    const qsizetype firstNew = found.indexOf(QStringLiteral("now"));
    ASSERT_GT(firstNew, 0) << found.join(u' ').toStdString();
    EXPECT_EQ(found, QStringList(firstNew, QStringLiteral("before")) + QStringList(found.size() - firstNew, QStringLiteral("now")))
        << found.join(u' ').toStdString();
    std::printf("%lld points, the set before restored at the first %lld\n", static_cast<long long>(points),
                static_cast<long long>(firstNew));
}

// Two terminals back up meets 4 and 6 into one folder. Once this terminal's set has taken
// the folder over, the other starts and replaces it (the set it found there), and is
// killed at every point where its run lets the window repaint, while this one ends its
// run. At every point the folder restores one set whole, this meet or the other, never a
// mixture: this backup's last step takes nothing that the other's set needs.
TEST_F(BackupKill, AnotherBackupKilledAtAnyStepAsThisOneEndsLeavesOneWholeSet) {
    const QString otherMeet = makeMeet(6, {14, 3, 8, 160});
    const QStringList otherRows = contentOf(otherMeet);
    ASSERT_NE(otherRows, before);
    const QString ini = funBupIniPath(set);
    // This terminal's backup, during which the other runs (stalled and killed at its point
    // `stallAt`; to its end when 0) as soon as this set stands in the folder; what the
    // other printed.
    const auto race = [&](int stallAt) {
        QDir(set).removeRecursively();
        QDir().mkpath(set);
        QString printed;
        const AtARepaint thisSetStands(
            [&] {
                return backupSetKey(ini, QStringLiteral("DataBase")) == u"4" && !QFileInfo::exists(LockFile::pathFor(ini));
            },
            [&] { printed = backUpStalledAt(otherMeet, stallAt); });
        ScriptedMsgBox boxes;
        EXPECT_EQ(funBackUp(requestFor(meet, set), [](const QString&) {}), kBackupComplete)
            << boxes.prompts().join(u'|').toStdString();
        EXPECT_TRUE(thisSetStands.acted());
        return printed;
    };
    const std::vector<std::pair<QString, QStringList>> meets{{QStringLiteral("this"), before},
                                                            {QStringLiteral("other"), otherRows}};
    const QString whole = race(0);
    ASSERT_TRUE(whole.contains(QLatin1String("BACKED-UP"))) << whole.toStdString();
    EXPECT_EQ(restoredSet(meets), QStringLiteral("other"));
    const int points = lastCountPrinted(whole, QStringLiteral("REPAINTS"));
    ASSERT_GT(points, 6);

    QStringList found;
    for (int point = 1; point <= points; ++point) {
        SCOPED_TRACE(point);
        const QString printed = race(point);
        ASSERT_TRUE(printed.contains(QStringLiteral("STALLED %1").arg(point))) << printed.toStdString();
        found << restoredSet(meets);
    }
    // This set, up to the moment the other's takes over; from then on the other's.
    const qsizetype firstOther = found.indexOf(QStringLiteral("other"));
    ASSERT_GT(firstOther, 0) << found.join(u' ').toStdString();
    EXPECT_EQ(found, QStringList(firstOther, QStringLiteral("this")) + QStringList(found.size() - firstOther, QStringLiteral("other")))
        << found.join(u' ').toStdString();
}

}  // namespace
