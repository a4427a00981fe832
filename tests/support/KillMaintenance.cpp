/*
 * Lets a child process initialise or upgrade a meet, kills it after a random pause and compares
 * the file, table by table, with two contents recorded beforehand. prepare makes those references
 * by running the same initialise and upgrade functions undisturbed in this process, and times them
 * to set the range of the pauses. It must therefore succeed before the first round. The child
 * learns its job, the meet and the program folder from environment variables. Parent and child
 * both work through the shell's globals, which runKillMaintenance borrows and puts back at the
 * end.
 */
#include "support/KillMaintenance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <random>

#include "common/MeetSchema.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "maintenance/DBCheck.h"
#include "maintenance/DataInitialisation.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/MeetUpgrade.h"
#include "maintenance/OldLayoutExport.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "shell/AppGlobals.h"
#include "shell/MeetDatabase.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/CommitStall.h"
#include "support/MaintenanceMeet.h"
#include "support/PrintedBoxes.h"
#include "support/SmallMeet.h"

namespace {

const QString kMeetName = QStringLiteral("保守耐久試験大会");
const char* const kScenarioVariable = "MIORA_KILL_MAINTENANCE";
const char* const kFolderVariable = "MIORA_KILL_MAINTENANCE_FOLDER";
// These names serve twice: as the value of the scenario variable by which the child picks its job,
// and as the label of the kind in fault lines.
const QString kInit = QStringLiteral("init");
const QString kUpgrade = QStringLiteral("upgrade");

DataInitChoice allData() {
    DataInitChoice c;
    c.mode = DataInitChoice::AllData;
    c.classAri = true;
    return c;
}

// The initialisation of the meet as the window runs it: the meet open shared before.
void initialise(const QString& path) {
    // runDataInit is given no path, so the globals must point at the meet before it is called.
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(path);
    gsMdbPath = path;
    gsTaikaiNo = QStringLiteral("01");
    runDataInit(allData(), kMeetName);
}

// The upgrade as the upgrade window runs it: the run, the new file opened and checked,
// the kept file dropped.
void upgrade(const QString& path) {
    MeetUpgrade job(path, QDir(gsAppPath).filePath(kMeetTemplateName));
    // Any other outcome returns silently with the meet as the job left it; prepare notices this
    // for the reference run because the content has not changed.
    if (job.run({}).result != UpgradeOutcome::Upgraded) return;
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(path);
    const bool passed = funDBCheck() == kDBCheckCurrent;
    // The meet is closed and the global handle emptied before finish gets the verdict, so this
    // function's opening is over when the kept file is dealt with.
    gdbMain.Close();
    gdbMain = Database();
    job.finish(passed, nullptr);
}

// The maintaining terminal.
int maintainingTerminalMain() {
    PrintedBoxes boxes;
    // boxes lives in this stack frame, so the earlier service has to be put back before the
    // function returns.
    MsgBoxService* previous = setMsgBoxService(&boxes);
    gsAppPath = qEnvironmentVariable(kFolderVariable);
    const QString path = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    const bool init = qEnvironmentVariable(kScenarioVariable) == kInit;
    if (init) {
        gwsMain = Workspace();
        gdbMain = gwsMain.OpenDatabase(path);
    }
    std::printf("READY\n");
    // Output to a pipe is buffered; without the flush READY could stay in the child while the
    // parent waits for it.
    std::fflush(stdout);
    if (init)
        initialise(path);
    else
        upgrade(path);
    std::printf("DONE\n");
    std::fflush(stdout);
    setMsgBoxService(previous);
    return 0;
}

// The initialiser runs at program start for its side effect, tying the variable to the function
// above before a child is asked to act on it.
const bool kRegistered = registerChildProcessMain(kScenarioVariable, maintainingTerminalMain);

// Every table of the file but those an opening of the meet makes (the write marks, the
// meet's identity, new in every run), row by row: what the file holds.
QStringList contentOf(const QString& path) {
    Workspace ws;
    Database db = ws.OpenDatabase(path, false, true);
    QStringList tables = db.TableNames();
    // Sorted names make two files comparable position by position, whatever order their tables
    // were created in.
    tables.sort();
    QStringList content;
    // Each table gives one string, even when it has no rows, so a missing table shortens the list
    // and an emptied one changes its entry.
    for (const QString& table : tables)
        if (table.compare(schema::kAccessTable, Qt::CaseInsensitive) != 0 && table != schema::kMeetIdentityTable)
            content << table + QStringLiteral(": ") + tableRows(db, table).join(QStringLiteral(" / "));
    db.Close();
    return content;
}

// The first table whose rows differ, for the fault's line.
QString firstDifference(const QStringList& have, const QStringList& want) {
    // With "A: 1", "B: 2" against "A: 1", "B: 3" the result is "B", the part before the first
    // colon. If all shared positions agree, only the lengths can differ; equal lists give "".
    for (qsizetype i = 0; i < std::min(have.size(), want.size()); ++i)
        if (have[i] != want[i]) return have[i].section(QLatin1Char(':'), 0, 0);
    return have.size() == want.size() ? QString() : QStringLiteral("(the list of tables)");
}

// prepare fills one of these for each job; the rounds then only read it, apart from the counts
// reached through runs.
struct Kind {
    QString name;
    QString pristine;     // the file each round starts from
    QStringList before;   // its content
    QStringList after;    // the content a whole run gives
    int checkBefore = 0;  // the structure check of the file before the run
    // Points into the caller's result and must be set before prepare, which stores the measured
    // time through it.
    KillMaintenanceResult::Runs* runs = nullptr;
};

QString copyOver(const QString& from, const QString& to) {
    // QFile::copy refuses to overwrite, so the old file goes first; if it cannot be removed, the
    // copy fails and reports it.
    QFile::remove(to);
    if (!QFile::copy(from, to)) return QStringLiteral("cannot copy %1 to %2").arg(from, to);
    // The copy takes over the source's permissions, and a read-only template would give a meet
    // that cannot be written.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    return QString();
}

// Makes the two kinds of run and their references in `folder`; "" or what went wrong.
QString prepare(const QString& programFolder, const QString& folder, int events, Kind& init, Kind& up) {
    const QDir dir(folder);
    const QString filled = dir.filePath(QStringLiteral("Filled.mdb"));
    QString fault = copyOver(QDir(programFolder).filePath(kMeetTemplateName), filled);
    if (!fault.isEmpty()) return fault;
    {
        Workspace ws;
        Database db = ws.OpenDatabase(filled);
        // With 30 events this is {30, 4, 8, 300}, which makes 30 x 4 x 8 = 960 lane places.
        fillMaintenanceMeet(db, kMeetName, {events, 4, 8, events * 10});
        db.Close();
    }
    QDir().mkpath(dir.filePath(QStringLiteral("Ref")));
    const QString ref = dir.filePath(QStringLiteral("Ref/Riri01.mdb"));

    init.name = kInit;
    init.pristine = filled;
    init.before = contentOf(filled);
    init.checkBefore = kDBCheckCurrent;
    if (!(fault = copyOver(filled, ref)).isEmpty()) return fault;
    QElapsedTimer timer;
    timer.start();
    initialise(ref);
    init.runs->ms = double(timer.elapsed());
    // The reference is closed before its content is read and before the upgrade's copy replaces
    // the same file.
    gdbMain.Close();
    gdbMain = Database();
    init.after = contentOf(ref);
    // If both references were equal, each round would count as "before" and the test could not
    // tell a finished run from one that never began.
    if (init.after == init.before) return QStringLiteral("the initialisation changed nothing");

    const ExportOutcome exported =
        subOldFileConvert(filled, QDir(programFolder).filePath(kOldMeetTemplateName), {});
    if (!exported.ok()) return QStringLiteral("the export fails: ") + exported.error;
    const QString old = dir.filePath(QStringLiteral("Old.mdb"));
    if (!(fault = copyOver(exported.path, old)).isEmpty()) return fault;
    up.name = kUpgrade;
    up.pristine = old;
    up.before = contentOf(old);
    up.checkBefore = kDBCheckOutdated;
    if (!(fault = copyOver(old, ref)).isEmpty()) return fault;
    timer.restart();
    upgrade(ref);
    up.runs->ms = double(timer.elapsed());
    up.after = contentOf(ref);
    if (up.after == up.before) return QStringLiteral("the upgrade changed nothing");
    return QString();
}

// The meet after the kill, as the next terminal meets it: listed, its content whole,
// opened and checked.
QStringList checkAfterKill(const QString& meet, const Kind& kind, KillMaintenanceResult& result) {
    KillMaintenanceResult::Runs& runs = *kind.runs;
    QStringList faults;
    const MeetSummary listed = readMeetSummary(meet);
    if (listed.state != MeetSummary::Ok || listed.name != kMeetName)
        faults << QStringLiteral("listed as unusable: ") + listed.error;
    // Stays false when the content matches neither reference or cannot be read; the structure
    // check below then expects the value from before the run.
    bool after = false;
    try {
        const QStringList content = contentOf(meet);
        if (content == kind.before) {
            ++runs.asBefore;
        } else if (content == kind.after) {
            ++runs.asAfter;
            after = true;
        } else {
            // The difference is named against the reference with the same number of tables,
            // preferring the finished one, so that the positions line up.
            faults << QStringLiteral("half-done: %1 is neither as before nor as after the run")
                          .arg(firstDifference(content, kind.after.size() == content.size() ? kind.after : kind.before));
        }
    } catch (const DbError& e) {
        faults << QStringLiteral("reading fails: (%1) %2").arg(e.number()).arg(e.description());
    }
    // A kill between the job's run and its finish leaves the new content with the old file still
    // beside it; this is counted, not reported as a fault.
    if (after && kind.name == kUpgrade &&
        QFile::exists(QFileInfo(meet).absoluteDir().filePath(kUpgradeKeptName)))
        ++result.keptFiles;
    // A separate try block, so the opening is tested even when reading the content has failed.
    try {
        gwsMain = Workspace();
        gdbMain = gwsMain.OpenDatabase(meet);
        const int check = funDBCheck();
        // An upgrade found undone must still check as kDBCheckOutdated and a finished one as
        // kDBCheckCurrent; for the initialisation both cases expect kDBCheckCurrent.
        const int expected = after ? kDBCheckCurrent : kind.checkBefore;
        if (check != expected)
            faults << QStringLiteral("the structure check gives %1, not %2").arg(check).arg(expected);
        if (scalarOf(gdbMain, QStringLiteral("PRAGMA integrity_check")).toString() != u"ok")
            faults << QStringLiteral("the integrity check fails");
        gdbMain.Close();
    } catch (const DbError& e) {
        faults << QStringLiteral("opening fails: (%1) %2").arg(e.number()).arg(e.description());
    }
    // Reached after an error too, where Close was skipped, so the next round does not start with
    // this meet still in the globals.
    gdbMain = Database();
    gwsMain = Workspace();
    return faults;
}

}  // namespace

KillMaintenanceResult runKillMaintenance(const QString& programFolder, int rounds, unsigned seed, int events,
                                         const std::function<void(int, const KillMaintenanceResult&)>& progress) {
    KillMaintenanceResult result;
    QTemporaryDir dir;
    const QString appPath = gsAppPath;
    const QString mdbPath = gsMdbPath;
    const QString taikaiNo = gsTaikaiNo;
    Workspace previousWs = gwsMain;
    Database previousDb = gdbMain;
    PrintedBoxes boxes;
    MsgBoxService* previousBoxes = setMsgBoxService(&boxes);
    // Must come before prepare, because upgrade looks for the template in this folder.
    gsAppPath = programFolder;

    Kind init;
    Kind up;
    init.runs = &result.initialisations;
    up.runs = &result.upgrades;
    const QString fault = prepare(programFolder, dir.path(), events, init, up);
    if (!fault.isEmpty()) result.faults << fault;
    const QString meetFolder = dir.filePath(QStringLiteral("DB"));
    QDir().mkpath(meetFolder);
    const QString meet = QDir(meetFolder).filePath(QStringLiteral("Riri01.mdb"));
    const QByteArray previousFolderVariable = qgetenv(kFolderVariable);
    qputenv(kFolderVariable, QFile::encodeName(programFolder));
    // The seed fixes the random sequence, but the pauses also depend on the measured times, so the
    // same seed need not kill at the same points.
    std::mt19937 random(seed);
    // A failed preparation runs no round, yet control still reaches the lines that restore the
    // globals.
    for (int round = 1; round <= rounds && fault.isEmpty(); ++round) {
        const Kind& kind = round % 2 ? init : up;
        const QString copied = copyOver(kind.pristine, meet);
        if (!copied.isEmpty()) {
            result.faults << QStringLiteral("round %1: %2").arg(round).arg(copied);
            break;
        }
        ChildTerminal child(kind.name, meet, kScenarioVariable);
        if (!child.waitReady()) {
            result.faults << QStringLiteral("round %1: the %2 terminal did not start: %3").arg(round).arg(kind.name, child.output());
            break;
        }
        // Anywhere in the run, and a quarter of it beyond (microseconds).
        std::uniform_int_distribution<int> pause(0, int(kind.runs->ms * 1250));
        QThread::usleep(unsigned(pause(random)));
        child.kill();
        // Asked before checkAfterKill, whose opening of the meet would roll the journal back.
        if (hasHotJournal(meet)) ++result.hotJournals;
        for (const QString& f : checkAfterKill(meet, kind, result))
            result.faults << QStringLiteral("round %1 (%2): %3").arg(round).arg(kind.name, f);
        result.rounds = round;
        if (progress) progress(round, result);
    }
    qputenv(kFolderVariable, previousFolderVariable);
    setMsgBoxService(previousBoxes);
    gwsMain = previousWs;
    gdbMain = previousDb;
    gsAppPath = appPath;
    gsMdbPath = mdbPath;
    gsTaikaiNo = taikaiNo;
    return result;
}
