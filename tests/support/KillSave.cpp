/*
 * Kills a child process that rewrites one heat without end, then judges the heat on disk by its
 * generation number. Goal and lap values are computed from that number, so heatFault can work out
 * what a whole save looks like and spot a row from another one. The child prints a generation only
 * after its commit, which tells the parent the least the file must hold. One meet file goes
 * through all the rounds, and lastSaved carries the generation from each round to the next.
 */
#include "support/KillSave.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <random>

#include "common/ProgramFolder.h"
#include "maintenance/DBCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "shell/MeetDatabase.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/CommitStall.h"

namespace {

const QString kMeetName = QStringLiteral("耐久試験大会");
constexpr int kLanes = 10;
constexpr int kLongestPauseMs = 50;

// Generation 1, lane 3 gives 3000 + (37 + 33) % 6000 = 3070, stored as "   30.70". The remainder
// keeps values between 30.00 and 89.99, and a lane's value changes with each generation.
QString goalOf(int generation, int lane) {
    const int hundredths = 3000 + (generation * 37 + lane * 11) % 6000;
    return QStringLiteral("%1.%2").arg(hundredths / 100, 5).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Generation 7 becomes eight spaces and a 7, repeated 20 times: 180 characters, the same for each
// lane of a save.
QString lapsOf(int generation) { return QStringLiteral("%1").arg(generation, 9).repeated(20); }

// The order matters: reading a value from a fresh recordset gives that of the lowest lane, which
// stands for the whole heat.
const QString kHeatSql = QStringLiteral("SELECT * FROM 記録マスター WHERE UID = 1 AND 組 = 1 ORDER BY 水路");

// The saving terminal: the heat, again and again, each save one transaction.
int savingTerminalMain() {
    Workspace ws;
    Database db = ws.OpenDatabase(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
    // Each round starts a new process, so the count goes on from the file: if it holds 12, the
    // first save is 13.
    int generation = db.OpenRecordset(kHeatSql, dbOpenSnapshot).value(QStringLiteral("予備")).toInt();
    std::printf("READY\n");
    std::fflush(stdout);
    for (;;) {
        ++generation;
        // Created anew in each pass, so the ten row updates up to Commit stand or fall together.
        Transaction tx(ws);
        Recordset rs = db.OpenRecordset(kHeatSql, dbOpenDynaset);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int lane = rs.value(QStringLiteral("水路")).toInt();
            rs.Edit();
            rs.setValue(QStringLiteral("ゴール"), goalOf(generation, lane));
            rs.setValue(QStringLiteral("ラップ１"), lapsOf(generation));
            rs.setValue(QStringLiteral("予備"), QString::number(generation));
            rs.Update();
        }
        rs.Close();
        tx.Commit();
        // Printed only once Commit has returned. A kill between the two leaves a save in the file
        // that was never reported, which is why heatFault accepts one generation more.
        std::printf("SAVED %d\n", generation);
        std::fflush(stdout);
    }
}

const bool kRegistered = registerChildProcessMain("MIORA_KILL_SAVE", savingTerminalMain);

QString makeMeet(const QString& programFolder, const QString& path) {
    if (!QFile::copy(QDir(programFolder).filePath(QStringLiteral("ReviVor5.xxx")), path))
        return QStringLiteral("the template ReviVor5.xxx is missing in ") + programFolder;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Workspace ws;
    Database db = ws.OpenDatabase(path);
    Transaction tx(ws);
    db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?"), {kMeetName});
    // The rows are written as a valid save 0, so a terminal killed before its first commit still
    // leaves a heat that passes.
    for (int lane = 1; lane <= kLanes; ++lane)
        db.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, ゴール, ラップ１, 予備) "
                                  "VALUES (1, 1, ?, 1, ?, ?, ?, '0')"),
                   {lane, 100 + lane, goalOf(0, lane), lapsOf(0)});
    tx.Commit();
    db.Close();
    return QString();
}

// What is wrong with the heat as stored ("" when nothing): every lane of one save,
// the last one reported saved or the one that was being committed.
QString heatFault(Database& db, int lastSaved) {
    if (db.OpenRecordset(QStringLiteral("PRAGMA integrity_check"), dbOpenSnapshot).Fields(0).Value().toString() != u"ok")
        return QStringLiteral("the integrity check fails");
    Recordset rs = db.OpenRecordset(kHeatSql, dbOpenSnapshot);
    // Checked before the first row is read, so an empty heat becomes a fault line and not a read
    // without a row.
    if (rs.RecordCount() != kLanes) return QStringLiteral("the heat has %1 lanes").arg(rs.RecordCount());
    const int generation = rs.value(QStringLiteral("予備")).toInt();
    // With 41 reported, 41 and 42 pass. 40 would mean a reported save was lost, and 43 cannot
    // occur because the child reports 42 before it starts 43.
    if (generation != lastSaved && generation != lastSaved + 1)
        return QStringLiteral("save %1 found, %2 was reported saved").arg(generation).arg(lastSaved);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int lane = rs.value(QStringLiteral("水路")).toInt();
        if (rs.value(QStringLiteral("予備")).toInt() != generation ||
            rs.value(QStringLiteral("ゴール")).toString() != goalOf(generation, lane) ||
            rs.value(QStringLiteral("ラップ１")).toString() != lapsOf(generation))
            return QStringLiteral("lane %1 is not of save %2: half a heat").arg(lane).arg(generation);
    }
    return QString();
}

// The meet after the kill, as the next terminal meets it: listed, compacted, opened and checked.
QStringList checkAfterKill(const QString& meet, const QString& compacted, int lastSaved) {
    QStringList faults;
    const MeetSummary listed = readMeetSummary(meet);
    if (listed.state != MeetSummary::Ok || listed.name != kMeetName)
        faults << QStringLiteral("listed as unusable: ") + listed.error;
    try {
        // Compacting comes before the ordinary opening of the meet, so that opening has not yet
        // put the file in order for it.
        Workspace::CompactDatabase(meet, compacted);
        Workspace ws;
        Database copy = ws.OpenDatabase(compacted, false, true);
        const QString fault = heatFault(copy, lastSaved);
        if (!fault.isEmpty()) faults << QStringLiteral("compacted copy: ") + fault;
        copy.Close();
    } catch (const DbError& e) {
        faults << QStringLiteral("compacting fails: (%1) %2").arg(e.number()).arg(e.description());
    }
    // Outside the try block, so the name is free for the next round even after a failure.
    QFile::remove(compacted);
    try {
        gwsMain = Workspace();
        gdbMain = gwsMain.OpenDatabase(meet);
        const int check = funDBCheck();
        if (check != kDBCheckCurrent) faults << QStringLiteral("the structure check gives %1").arg(check);
        const QString fault = heatFault(gdbMain, lastSaved);
        if (!fault.isEmpty()) faults << fault;
        gdbMain.Close();
    } catch (const DbError& e) {
        faults << QStringLiteral("opening fails: (%1) %2").arg(e.number()).arg(e.description());
    }
    gdbMain = Database();
    gwsMain = Workspace();
    return faults;
}

}  // namespace

KillSaveResult runKillSave(const QString& programFolder, int rounds, unsigned seed,
                           const std::function<void(int, const KillSaveResult&)>& progress) {
    KillSaveResult result;
    QTemporaryDir dir;
    const QString meet = dir.filePath(QStringLiteral("Riri01.mdb"));
    const QString compacted = dir.filePath(QStringLiteral("Compacted.mdb"));
    // Done before the globals are borrowed, so the early return has nothing to restore.
    const QString fault = makeMeet(programFolder, meet);
    if (!fault.isEmpty()) {
        result.faults << fault;
        return result;
    }
    const QString appPath = gsAppPath;
    gsAppPath = programFolder;
    Workspace previousWs = gwsMain;
    Database previousDb = gdbMain;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, kLongestPauseMs * 1000);
    int lastSaved = 0;
    for (int round = 1; round <= rounds; ++round) {
        ChildTerminal child(QStringLiteral("save"), meet, "MIORA_KILL_SAVE");
        if (!child.waitReady()) {
            result.faults << QStringLiteral("round %1: the saving terminal did not start: %2").arg(round).arg(child.output());
            break;
        }
        QThread::usleep(unsigned(pause(random)));
        child.kill();
        const int saved = lastCountPrinted(child.output(), QStringLiteral("SAVED"));
        // A terminal killed before its first report leaves lastSaved as it was.
        if (saved > 0) {
            // With 12 carried over and 20 the last number printed, 8 saves are added.
            result.saves += saved - lastSaved;
            lastSaved = saved;
        }
        if (hasHotJournal(meet)) ++result.hotJournals;
        for (const QString& f : checkAfterKill(meet, compacted, lastSaved))
            result.faults << QStringLiteral("round %1: %2").arg(round).arg(f);
        // The next round goes on from what was found (the save being committed may have stayed).
        result.rounds = round;
        try {
            Workspace ws;
            Database db = ws.OpenDatabase(meet, false, true);
            // If 20 was reported but 21 is found, 21 is carried on. Otherwise an unreported 22 in
            // the next round would be taken for a fault, since only 20 and 21 would pass.
            lastSaved = db.OpenRecordset(kHeatSql, dbOpenSnapshot).value(QStringLiteral("予備")).toInt();
            db.Close();
        } catch (const DbError& e) {
            result.faults << QStringLiteral("round %1: reading fails: (%2) %3").arg(round).arg(e.number()).arg(e.description());
            break;
        }
        if (progress) progress(round, result);
    }
    // Both breaks out of the loop also end here, so the globals are restored after a failed round.
    gwsMain = previousWs;
    gdbMain = previousDb;
    gsAppPath = appPath;
    return result;
}
