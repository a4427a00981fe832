// The kill test of the result intake: a terminal (a child process) takes the records a
// simulated timing unit reports for eight lanes (laps and goals), and is killed at a
// random point after it has received some of them: while it applies them, saves goals,
// or waits. Another terminal then starts, takes what is left and the unit's remaining
// records, and saves. Every record the unit sent must be stored exactly once: the laps
// in their slots (a lap applied twice shifts the laps after it), the goal, the lap
// counter; and the journal must hold each record once, every one done.
//
// A second run kills the terminal in the step between a save's commit on the meet and
// the journal's word that its records are done: the next terminal must take them as
// saved, not apply them again.
//
// A third test kills a terminal while records of the race it took wait in its queue, and
// starts the intake again on another heat: the records are still known as their race's
// heat's (RaceKill).
//
// The short runs are part of the tests; MIORA_INTAKE_KILL_ROUNDS sets the number of
// rounds for a long run (MIORA_INTAKE_KILL_SEED its seed):
//   MIORA_INTAKE_KILL_ROUNDS=200 build/bin/test_online --gtest_filter='IntakeKill*'
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <unistd.h>

#include "common/IniFile.h"
#include "common/MeetSchema.h"
#include "common/ProgramFolder.h"
#include "online/screens/OnlineBar.h"
#include "online/screens/OnlineScreens.h"
#include "online/races/TimingJournal.h"
#include "online/link/clsTBX.h"
#include "online/screens/frmKSetOnline.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "shell/AppGlobals.h"
#include "shell/MeetDatabase.h"
#include "shell/frmMain.h"
#include "online/IntakeScreenFixture.h"
#include "online/races/TimingRaces.h"
#include "support/ChildProcessMain.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/StatementTrap.h"
#include "support/TbxSimulator.h"
#include "support/WaitFor.h"

namespace {

constexpr int kLanes = 8;
constexpr int kHeatsPerEvent = 99;  // the heat box takes two digits
constexpr int kLaps = 4;  // 200 m in a 50 m pool: three laps and the goal
const char* const kChildVariable = "MIORA_INTAKE_KILL_CHILD";

// A time text as stored: " 1:02.34", "   30.53".
QString timeText(int hundredths) {
    if (hundredths < 6000) return QStringLiteral("%1.%2").arg(hundredths / 100, 5).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2.%3")
        .arg(hundredths / 6000, 2)
        .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}
// The 14 characters of a record.
QByteArray record(int lane, int place, int hundredths, char kind) {
    return QByteArray("  ") + char('0' + lane) + char('0' + place) + ' ' + timeText(hundredths).toLatin1() + kind;
}
// The time of a lane's lap in a round: every round and lane its own.
int lapTime(int round, int lane, int lap) { return lap * 3000 + lane * 50 + round % 47; }

// A message box in a terminal nobody watches: each is written out, and a question is
// answered Yes, as the operator taking over after a crash does ("書込み情報を引き継いで
// 登録しますか？" for the heat mark the killed terminal left).
class LoggedBoxes final : public MsgBoxService {
public:
    LoggedBoxes() : m_previous(setMsgBoxService(this)) {}
    ~LoggedBoxes() override { setMsgBoxService(m_previous); }
    int show(const MsgBoxRequest& request) override {
        QString prompt = request.prompt;
        std::printf("BOX %s\n", prompt.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).toUtf8().constData());
        std::fflush(stdout);
        return request.buttons() == vbYesNo ? vbYes : request.defaultResult();
    }

private:
    MsgBoxService* m_previous;
};

// The event and heat of a round: 99 heats to an event.
std::pair<int, int> heatOf(int round) { return {(round - 1) / kHeatsPerEvent + 1, (round - 1) % kHeatsPerEvent + 1}; }

// The terminal: the main window online to the unit, the intake screen on the event and
// heat the scenario names ("take:1:5", "finish:1:5"); "J n" after each record received,
// "READY" once the screen is open; ends on a line on its input. "die:1:5" takes as
// "take" does and kills itself at the first record marked done in the journal, which
// comes right after the first save's commit.
int intakeKillChild() {
    const QStringList scenario = qEnvironmentVariable(kChildVariable).split(u':');
    // Set before the journal is opened, so that its connection is trapped.
    std::unique_ptr<StatementTrap> dying;
    if (scenario.value(0) == QStringLiteral("die"))
        dying = std::make_unique<StatementTrap>(QStringLiteral("UPDATE 受信記録 SET 状態 = CASE"), [] {
            std::printf("DIES\n");
            std::fflush(stdout);
            ::kill(::getpid(), SIGKILL);
        });
    initProgramFolder();
    LoggedBoxes boxes;
    registerOnlineScreens();
    // As a person starts the program: the main window first (its link polls the unit at
    // once), then the meet chosen from the list.
    auto* main = new frmMain;
    if (!openMeet(qEnvironmentVariable("MIORA_DB_CHILD_PATH"))) {
        std::printf("NO MEET\n");
        return 5;
    }
    gsMdbPath = gdbMain.Name();
    main->GetMenuSet(true);
    OnlineBar* bar = OnlineBar::of(main);
    if (!bar->link()) {
        std::printf("NO LINK\n");
        return 2;
    }
    bar->link()->FrameGap(5);
    int received = 0;
    QObject::connect(bar->link(), &clsTBX::ReceiveData, main, [&received] {
        std::printf("J %d\n", ++received);
        std::fflush(stdout);
    });
    main->txtEvNo->setText(scenario.value(1));
    main->txtKumi->setText(scenario.value(2));
    main->subOnlineFormShow();
    auto* screen = qobject_cast<frmKSetOnline*>(main->findForm(QStringLiteral("frmKSetOnline")));
    if (!screen) {
        std::printf("NO SCREEN\n");
        return 3;
    }
    screen->timGetList->setInterval(20);
    // "hold:1:1:n": once it has taken n records, its queue timer stops; what it receives
    // from then on waits in its queue (and its journal) until it is killed.
    QTimer holding;
    if (scenario.value(0) == QStringLiteral("hold")) {
        // The count is the timer's own: it ticks long after this block has ended.
        QObject::connect(&holding, &QTimer::timeout, [&, taking = scenario.value(3).toInt()] {
            if (received < taking || !bar->queue().isEmpty() || screen->changed()) return;
            screen->timGetList->stop();
            holding.stop();
            std::printf("HELD\n");
            std::fflush(stdout);
        });
        holding.start(5);
    }
    std::printf("READY\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    const bool unsaved = screen->changed();
    delete screen;
    delete main;
    return unsaved ? 4 : 0;
}
const bool kChildRegistered = registerChildProcessMain(kChildVariable, intakeKillChild);

// A terminal run as a child process, watched without blocking: the unit in this
// process answers its polls meanwhile.
class Terminal {
public:
    Terminal(const QString& scenario, const QString& meetPath) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildVariable), scenario);
        env.insert(QStringLiteral("MIORA_DB_CHILD_PATH"), meetPath);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, [this] { m_output += QString::fromUtf8(m_process.readAll()); });
        m_process.start(QCoreApplication::applicationFilePath(), {});
    }
    ~Terminal() {
        if (m_process.state() != QProcess::NotRunning) kill();
    }
    bool waitFor(const QString& line, int ms = 30000) {
        return ::waitFor([&] { return m_output.contains(line) || m_process.state() == QProcess::NotRunning; }, ms) &&
               m_output.contains(line);
    }
    // How many records it has received.
    int received() const {
        const qsizetype at = m_output.lastIndexOf(QStringLiteral("J "));
        return at < 0 ? 0 : m_output.mid(at + 2).section(u'\n', 0, 0).toInt();
    }
    // Killed, unless it ended already (pid 0 would name this test's own process group).
    void kill() {
        if (const qint64 pid = m_process.processId(); pid > 0) ::kill(pid_t(pid), SIGKILL);
        ended();
    }
    bool ended() { return ::waitFor([&] { return m_process.state() == QProcess::NotRunning; }, 10000); }
    int finish() {
        m_process.write("done\n");
        ::waitFor([&] { return m_process.state() == QProcess::NotRunning; }, 30000);
        if (m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit) return -1;
        return m_process.exitCode();
    }
    QString output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

struct KillFigures {
    int rounds = 0;
    int killedWithRecordsWaiting = 0;  // kills that left received records not yet saved
    int recordsBack = 0;               // records that came back after the kills
    int killedInsideASave = 0;         // kills that left a hot journal of the meet
    int killedAfterASave = 0;          // kills that left saved records waiting in the journal
    int sent = 0;
    QStringList faults;
};

class IntakeKill : public ::testing::Test {
protected:
    void SetUp() override {
        meet.touchPadPool(kLanes);
        rounds = qEnvironmentVariableIntValue("MIORA_INTAKE_KILL_ROUNDS");
        if (rounds <= 0) rounds = 3;
        for (int event = 1; event <= heatOf(rounds).first; ++event)
            meet.addEvent({.uid = event, .eventNumber = event, .distance = QStringLiteral(" 200m"), .heats = kHeatsPerEvent});
        for (int lane = 1; lane <= kLanes; ++lane) meet.addSwimmer({.number = 100 + lane});
        for (int round = 1; round <= rounds; ++round)
            for (int lane = 1; lane <= kLanes; ++lane)
                meet.addLane({.uid = heatOf(round).first, .heat = heatOf(round).second, .lane = lane, .swimmer = 100 + lane});
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("USE"), QStringLiteral("1"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("PORT"), QStringLiteral("1"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("Interval"), QStringLiteral("20"));
        funINIWrite(QStringLiteral("ONLINE"), QStringLiteral("DEVICE1"), unit.devicePath());
    }

    // Everything the unit sends for one heat: each lane's three laps and goal, the
    // lanes touching in turn.
    QList<QByteArray> recordsOf(int round) {
        QList<QByteArray> out;
        for (int lap = 1; lap <= kLaps; ++lap)
            for (int lane = 1; lane <= kLanes; ++lane)
                out << record(lane, lane, lapTime(round, lane, lap), lap == kLaps ? 'G' : 'L');
        return out;
    }

    bool allGoalsStored(int round) {
        try {
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = ? AND 組 = ? AND TRIM(ゴール) <> ''"),
                {heatOf(round).first, heatOf(round).second}, dbOpenSnapshot);
            return rs.Fields(0).Value().toInt() == kLanes;
        } catch (const DbError&) {
            return false;  // the terminal is writing
        }
    }

    // The heat as stored against what the unit sent.
    void checkStored(int round, KillFigures& figures) {
        for (int lane = 1; lane <= kLanes; ++lane) {
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT ゴール, ラップ１, LapCount FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?"),
                {heatOf(round).first, heatOf(round).second, lane}, dbOpenSnapshot);
            QString want;
            for (int slot = 1; slot <= 20; ++slot)
                want += slot % 2 == 0 && slot / 2 <= kLaps ? timeText(lapTime(round, lane, slot / 2)) + u' ' : QString(9, u' ');
            const QString goal = rs.value(QStringLiteral("ゴール")).toString();
            const QString laps = rs.value(QStringLiteral("ラップ１")).toString();
            const int counter = rs.value(QStringLiteral("LapCount")).toInt();
            if (goal != timeText(lapTime(round, lane, kLaps)) || laps != want || counter != kLaps)
                figures.faults << QStringLiteral("round %1 lane %2: goal \"%3\" laps \"%4\" counter %5")
                                      .arg(round).arg(lane).arg(goal, laps.trimmed()).arg(counter);
        }
    }

    // Every record of the round in the journal once, and done. Read from the file as the
    // terminals left it: opened as the program opens it, the journal drops what was done
    // before today, and a round that runs across midnight would lose its records here.
    void checkJournal(int round, KillFigures& figures) {
        Workspace ws;
        Database file = ws.OpenDatabase(TimingJournal::defaultPath());
        std::map<QString, int> seen;
        {
            Recordset rs = file.OpenRecordset(QStringLiteral("SELECT 番号, 記録, 状態 FROM 受信記録 ORDER BY 番号"),
                                              dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) {
                const int state = rs.Fields(2).Value().toInt();
                if (state != TimingJournal::kDone)
                    figures.faults << QStringLiteral("round %1: record %2 left in state %3")
                                          .arg(round)
                                          .arg(rs.Fields(0).Value().toLongLong())
                                          .arg(state);
                ++seen[rs.Fields(1).Value().toString()];
            }
        }
        file.Close();
        for (const QByteArray& r : recordsOf(round)) {
            const int n = seen[QString::fromLatin1(TbxSimulator::frame(r))];
            if (n != 1) figures.faults << QStringLiteral("round %1: %2 journaled %3 times").arg(round).arg(QString::fromLatin1(r)).arg(n);
        }
    }

    // Records of the journal waiting that the meet holds as saved.
    int waitingButSaved(const TimingJournal& journal) {
        if (!gdbMain.TableExists(schema::kSavedReceiptsTable)) return 0;
        int n = 0;
        for (const TimingJournal::Entry& e : journal.waiting()) {
            Recordset rs = gdbMain.OpenRecordset(
                QStringLiteral("SELECT COUNT(*) FROM 保存済受信記録 WHERE 受信記録ファイル = ? AND 番号 = ? AND 受信日時 = ?"),
                {journal.identity(), e.id, e.received.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss.zzz"))}, dbOpenSnapshot);
            n += rs.Fields(0).Value().toInt();
        }
        return n;
    }

    // `afterASave`: each terminal dies right after its first save's commit.
    KillFigures run(unsigned seed, bool afterASave = false) {
        KillFigures figures;
        QRandomGenerator random(seed);
        const QString hotJournal = meet.path() + QStringLiteral("-journal");
        for (int round = 1; round <= rounds; ++round) {
            // The journal of the earlier rounds goes: each round checks its own.
            QFile::remove(TimingJournal::defaultPath());
            const QList<QByteArray> records = recordsOf(round);
            for (const QByteArray& r : records) unit.queueRecord(r);
            figures.sent += int(records.size());
            // Killed at a random point after receiving, or inside a save (which comes with a
            // goal: the goals are the last eight records).
            const bool inASave = afterASave || random.bounded(2) == 1;
            // The unit hands over `first` records, then holds the rest for the next terminal.
            // A terminal that dies at its first goal's save gets nothing after that goal: a
            // record the unit answered meanwhile would still be on the line when it dies, and
            // the unit sends each record once, so no terminal could ever store it.
            const int firstGoal = int(records.size()) - kLanes + 1;
            const int first = afterASave ? firstGoal
                              : inASave  ? int(random.bounded(firstGoal, int(records.size()) + 1))
                                         : int(random.bounded(1, int(records.size()) + 1));
            int answered = 0;
            unit.setBeforeAnswer([&] {
                if (++answered == first) unit.setHeld(true);
            });
            {
                Terminal taking(QStringLiteral("%1:%2:%3")
                                    .arg(afterASave ? QStringLiteral("die") : QStringLiteral("take"))
                                    .arg(heatOf(round).first)
                                    .arg(heatOf(round).second),
                                meet.path());
                if (afterASave) {
                    // It dies by itself at the first goal's save.
                    if (!taking.waitFor(QStringLiteral("DIES\n")) || !taking.ended()) {
                        figures.faults << QStringLiteral("round %1: the terminal did not die after a save: %2")
                                              .arg(round)
                                              .arg(taking.output());
                        break;
                    }
                } else if (!taking.waitFor(QStringLiteral("J %1\n").arg(first))) {
                    figures.faults << QStringLiteral("round %1: the terminal did not receive: %2").arg(round).arg(taking.output());
                    break;
                }
                if (!inASave) {
                    // Killed at a random point while it applies and saves what it received.
                    const int pause = int(random.bounded(0, 300));
                    ::waitFor([] { return false; }, pause);
                } else {
                    // Killed inside a save: as soon as the meet's journal shows a write
                    // under way (or after two seconds without one).
                    QElapsedTimer spin;
                    spin.start();
                    while (!afterASave && !QFile::exists(hotJournal) && spin.elapsed() < 2000) QThread::usleep(200);
                }
                taking.kill();
            }
            unit.setBeforeAnswer({});
            if (QFile::exists(hotJournal)) ++figures.killedInsideASave;
            {
                const TimingJournal journal;
                const int back = int(journal.waiting().size());
                if (back > 0) ++figures.killedWithRecordsWaiting;
                figures.recordsBack += back;
                if (waitingButSaved(journal) > 0) ++figures.killedAfterASave;
            }
            unit.setHeld(false);
            Terminal finishing(QStringLiteral("finish:%1:%2").arg(heatOf(round).first).arg(heatOf(round).second), meet.path());
            if (!finishing.waitFor(QStringLiteral("READY"))) {
                figures.faults << QStringLiteral("round %1: the next terminal did not start: %2").arg(round).arg(finishing.output());
                break;
            }
            const bool stored = ::waitFor([&] { return unit.pendingAnswers() == 0 && allGoalsStored(round); }, 60000);
            const int exit = finishing.finish();
            if (!stored || exit != 0)
                figures.faults << QStringLiteral("round %1: not finished (exit %2): %3").arg(round).arg(exit).arg(finishing.output());
            for (const QString& line : finishing.output().split(u'\n'))
                if (line.startsWith(QStringLiteral("BOX ")) && !line.contains(QStringLiteral("書込み情報を引き継いで登録しますか")))
                    figures.faults << QStringLiteral("round %1: %2").arg(round).arg(line);
            checkStored(round, figures);
            checkJournal(round, figures);
            ++figures.rounds;
            if (rounds > 10 && round % 10 == 0)
                std::cout << "round " << round << ": " << figures.faults.size() << " faults" << std::endl;
            if (figures.faults.size() > 20) break;
        }
        return figures;
    }

    ScopedProgramState state;
    MeetFixture meet;
    TbxSimulator unit;
    int rounds = 3;
};

unsigned killSeed() {
    return qEnvironmentVariableIsSet("MIORA_INTAKE_KILL_SEED") ? qEnvironmentVariable("MIORA_INTAKE_KILL_SEED").toUInt()
                                                                : QRandomGenerator::global()->generate();
}

TEST_F(IntakeKill, EveryRecordTheUnitSentIsStoredOnceWhereverTheTerminalIsKilled) {
    const unsigned seed = killSeed();
    const KillFigures f = run(seed);
    std::cout << "seed " << seed << ": " << f.rounds << " rounds, " << f.sent << " records sent, "
              << f.killedWithRecordsWaiting << " kills left " << f.recordsBack << " records not yet saved, "
              << f.killedInsideASave << " kills inside a save, " << f.killedAfterASave
              << " kills after a save before the journal's word" << std::endl;
    EXPECT_EQ(f.rounds, rounds);
    EXPECT_TRUE(f.faults.isEmpty()) << "seed " << seed << ":\n" << f.faults.join(u'\n').toStdString();
}

TEST_F(IntakeKill, ARecordSavedJustBeforeTheKillIsNotAppliedAgain) {
    const unsigned seed = killSeed();
    const KillFigures f = run(seed, true);
    std::cout << "seed " << seed << ": " << f.rounds << " rounds, " << f.sent << " records sent, "
              << f.killedAfterASave << " kills after a save before the journal's word, " << f.recordsBack
              << " records waiting after them" << std::endl;
    EXPECT_EQ(f.rounds, rounds);
    EXPECT_EQ(f.killedAfterASave, rounds);
    EXPECT_TRUE(f.faults.isEmpty()) << "seed " << seed << ":\n" << f.faults.join(u'\n').toStdString();
}

// A terminal dies right after its first goal's save on one meet, the rest of the heat's
// records waiting in its journal. Started again on another meet (the same programme in
// another file), the intake on that meet's 1-1 writes none of them and asks nothing;
// started again on the first meet, the saved ones are done, never applied again, and the
// rest are taken, each once.
TEST_F(IntakeKill, ARecordOfAnotherMeetWaitsForItsMeet) {
    const QString other = QFileInfo(meet.path()).absolutePath() + QStringLiteral("/Riri99.mdb");
    ASSERT_TRUE(QFile::copy(meet.path(), other));
    QFile::remove(TimingJournal::defaultPath());
    const QList<QByteArray> records = recordsOf(1);
    for (const QByteArray& r : records) unit.queueRecord(r);
    const int firstGoal = int(records.size()) - kLanes + 1;
    int answered = 0;
    unit.setBeforeAnswer([&] {
        if (++answered == firstGoal) unit.setHeld(true);
    });
    {
        Terminal dying(QStringLiteral("die:1:1"), meet.path());
        ASSERT_TRUE(dying.waitFor(QStringLiteral("DIES\n"))) << dying.output().toStdString();
        ASSERT_TRUE(dying.ended());
    }
    unit.setBeforeAnswer({});
    qsizetype waitingAfterKill = 0;
    {
        const TimingJournal journal;
        waitingAfterKill = journal.waiting().size();
        ASSERT_GT(waitingButSaved(journal), 0);
    }
    {
        Terminal elsewhere(QStringLiteral("finish:1:1"), other);
        ASSERT_TRUE(elsewhere.waitFor(QStringLiteral("READY"))) << elsewhere.output().toStdString();
        ::waitFor([] { return false; }, 1500);  // the intake's timer ticks meanwhile
        EXPECT_EQ(elsewhere.finish(), 0) << elsewhere.output().toStdString();
        EXPECT_FALSE(elsewhere.output().contains(QStringLiteral("BOX "))) << elsewhere.output().toStdString();
    }
    {
        Workspace ws;
        Database written = ws.OpenDatabase(other);
        {
            Recordset rs = written.OpenRecordset(
                QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE TRIM(ゴール) <> '' OR TRIM(ラップ１) <> ''"),
                dbOpenSnapshot);
            EXPECT_EQ(rs.Fields(0).Value().toInt(), 0);
        }
        written.Close();
        const TimingJournal journal;
        EXPECT_EQ(journal.waiting().size(), waitingAfterKill);
    }
    unit.setHeld(false);
    {
        Terminal finishing(QStringLiteral("finish:1:1"), meet.path());
        ASSERT_TRUE(finishing.waitFor(QStringLiteral("READY"))) << finishing.output().toStdString();
        EXPECT_TRUE(::waitFor([&] { return unit.pendingAnswers() == 0 && allGoalsStored(1); }, 60000));
        EXPECT_EQ(finishing.finish(), 0) << finishing.output().toStdString();
        for (const QString& line : finishing.output().split(u'\n'))
            EXPECT_FALSE(line.startsWith(QStringLiteral("BOX ")) &&
                         !line.contains(QStringLiteral("書込み情報を引き継いで登録しますか")))
                << line.toStdString();
    }
    KillFigures figures;
    checkStored(1, figures);
    checkJournal(1, figures);
    EXPECT_TRUE(figures.faults.isEmpty()) << figures.faults.join(u'\n').toStdString();
}

// A terminal takes a race's reset and first goal into 1-1; the unit goes on with two more
// goals of the race, which wait in the terminal's queue, journaled as 1-1's race's, when
// the terminal is killed. Started again on 1-2, the intake asks before it takes them,
// naming 1-1 and the two; No leaves 1-2 as it is; on 1-1 they are taken without a word,
// each once.
class RaceKill : public IntakeScreenFixture {};

TEST_F(RaceKill, RecordsWaitingAtAKillAreStillTheirRacesHeatsAfterTheRestart) {
    unit.queueRecord(kTimerReset);
    unit.queueRecord(::record('4', '1', "   59.60", 'G'));
    {
        Terminal taking(QStringLiteral("hold:1:1:2"), meet->path());
        ASSERT_TRUE(taking.waitFor(QStringLiteral("HELD\n"))) << taking.output().toStdString();
        unit.queueRecord(::record('3', '2', "   59.70", 'G'));
        unit.queueRecord(::record('5', '3', "   59.80", 'G'));
        ASSERT_TRUE(taking.waitFor(QStringLiteral("J 4\n"))) << taking.output().toStdString();
        taking.kill();
    }
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString(), QStringLiteral("   59.60"));
    {
        // On disk: the two records waiting, each its race's, the race 1-1's.
        const TimingJournal journal;
        const QList<TimingJournal::Entry> waits = journal.waiting();
        ASSERT_EQ(waits.size(), 2);
        for (const TimingJournal::Entry& e : waits) EXPECT_EQ(e.place.heat, (RaceHeat{1, 1})) << e.id;
    }

    boxes.answer(vbNo).answer(vbYes);  // Yes: 1-1's mark left by the killed terminal is taken over
    frmKSetOnline* s = open(1, 2);
    ASSERT_NE(s, nullptr);
    ASSERT_SOON(!boxes.prompts().isEmpty());
    EXPECT_EQ(boxes.prompts().first(),
              QStringLiteral("競技No.1 1組の受信データが2件あります。\r\nこの組に取り込みますか？"));
    EXPECT_EQ(waiting(), 2);
    EXPECT_TRUE(stored(1, 2, 3, QStringLiteral("ゴール")).toString().isEmpty());
    EXPECT_TRUE(stored(1, 2, 5, QStringLiteral("ゴール")).toString().isEmpty());
    QTest::keyClick(s, Qt::Key_F8);
    ASSERT_EQ(s->heat().heat(), 1);
    ASSERT_SOON(waiting() == 0 && !s->changed());
    EXPECT_EQ(stored(1, 1, 3, QStringLiteral("ゴール")).toString(), QStringLiteral("   59.70"));
    EXPECT_EQ(stored(1, 1, 5, QStringLiteral("ゴール")).toString(), QStringLiteral("   59.80"));
    EXPECT_EQ(stored(1, 1, 4, QStringLiteral("ゴール")).toString(), QStringLiteral("   59.60"));
    for (const QString& p : boxes.prompts().mid(1))
        EXPECT_TRUE(p.contains(QStringLiteral("書込み情報を引き継いで登録しますか"))) << p.toStdString();
    // Each record of the race once in the journal, and done.
    const TimingJournal* journal = OnlineBar::of(main)->openJournal();
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->waiting().isEmpty());
    EXPECT_EQ(journal->all().size(), 4);
}

}  // namespace
