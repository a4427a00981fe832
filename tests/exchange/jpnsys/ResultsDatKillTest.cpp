// A terminal that writes the result data output into a folder again and again, by turns
// for two choices of events, is killed at a random point: the folder must then hold
// Games.Dat and RESULTS.DAT whole (RESULTS.DAT of one choice or the other, byte for
// byte) or not at all, and nothing else but a temporary file of the job's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>

#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "exchange/jpnsys/JpnsysOutputSupport.h"
#include "exchange/jpnsys/OutputDriveCheck.h"
#include "exchange/jpnsys/ResultsDatJob.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Workspace.h"
#include "support/ChildProcessMain.h"
#include "support/KilledTerminal.h"
#include "support/PrintedBoxes.h"
#include "support/ScriptedMsgBox.h"

namespace {

using namespace jpnsys_test;

constexpr int kEvents = 4;
constexpr int kHeats = 40;

// The two choices: events 1 and 3, or 2 and 4.
QList<qint32> choice(int run) { return run % 2 == 1 ? QList<qint32>{1, 3} : QList<qint32>{2, 4}; }

QString outputFolder(const QString& meet) { return QFileInfo(meet).dir().filePath(QStringLiteral("out")); }

int writingTerminalMain() {
    PrintedBoxes boxes(vbCancel);  // a box in the writing terminal is a fault
    setMsgBoxService(&boxes);
    const QString path = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    gsAppPath = QFileInfo(path).absolutePath();  // where 01Games.Dat lies
    gsTaikaiNo = QStringLiteral("01");
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(path);
    RecordingView view;
    OutputDriveCheck check(view);
    std::printf("READY\n");
    std::fflush(stdout);
    for (int run = 1;; ++run) {
        ResultsDatRequest request;
        request.events = choice(run);
        request.folder = outputFolder(path);
        if (subResultsDatWrite(request, view, check).cancel) {
            std::printf("FAILED %d\n", run);
            std::fflush(stdout);
            return 1;
        }
        std::printf("WRITTEN %d\n", run);
        std::fflush(stdout);
    }
}

const bool kRegistered = registerChildProcessMain("MIORA_KILL_RESULTS_DAT", writingTerminalMain);

TEST(ResultsDatKill, AKilledOutputLeavesWholeFilesOrNone) {
    ASSERT_TRUE(kRegistered);
    ScriptedMsgBox boxes;
    SavedMeet saved;
    ASSERT_TRUE(saved.infoWritten);
    MeetFixture& meet = saved.meet;
    // The meet information file where the writing terminal looks: beside the meet.
    const QString info = QDir(gsDbPath).filePath(QStringLiteral("01Games.Dat"));
    ASSERT_TRUE(QFileInfo::exists(info));
    meet.addSwimmer({.number = 101, .name = QStringLiteral("山田太郎")});
    gwsMain.BeginTrans();
    for (int uid = 1; uid <= kEvents; ++uid) {
        meet.addEvent({.uid = uid, .eventNumber = uid, .distance = QStringLiteral(" 100m"), .round = QStringLiteral("決勝")});
        for (int heat = 1; heat <= kHeats; ++heat)
            for (int lane = 1; lane <= 8; ++lane)
                meet.addLane({.uid = uid, .heat = heat, .lane = lane, .swimmer = 101,
                              .goal = QStringLiteral(" 1:%1.%2 ").arg(uid, 2, 10, QChar(u'0')).arg(lane, 2, 10, QChar(u'0'))});
    }
    gwsMain.CommitTrans();

    // What each choice writes, made by the job itself in this process.
    RecordingView view;
    OutputDriveCheck check(view);
    const QString folder = outputFolder(meet.path());
    QByteArray whole[2];
    for (int run = 1; run <= 2; ++run) {
        QTemporaryDir once;
        ResultsDatRequest request;
        request.events = choice(run);
        request.folder = once.path();
        ASSERT_FALSE(subResultsDatWrite(request, view, check).cancel) << boxes.prompts().join(u'|').toStdString();
        whole[run - 1] = fileBytes(once.filePath(QStringLiteral("RESULTS.DAT")));
    }
    ASSERT_NE(whole[0], whole[1]);
    const QByteArray games = fileBytes(info);
    ASSERT_TRUE(QDir().mkpath(folder));

    std::mt19937 random(20261212u);
    std::uniform_int_distribution<unsigned> pause(0, 400000);
    for (int round = 1; round <= 8; ++round) {
        SCOPED_TRACE(round);
        const KilledTerminal killed =
            killTerminalAfter("MIORA_KILL_RESULTS_DAT", QStringLiteral("results dat"), meet.path(), pause(random),
                              [](Database&) { return QStringList(); });
        ASSERT_TRUE(killed.started) << killed.output.toStdString();
        EXPECT_TRUE(killed.faults.isEmpty()) << killed.faults.join(u'\n').toStdString();
        EXPECT_FALSE(killed.output.contains(QLatin1String("FAILED")) || killed.output.contains(QLatin1String("BOX")))
            << killed.output.toStdString();
        for (const QString& name : namesIn(folder)) {
            const QByteArray bytes = fileBytes(QDir(folder).filePath(name));
            if (name == QStringLiteral("RESULTS.DAT"))
                EXPECT_TRUE(bytes == whole[0] || bytes == whole[1]) << "RESULTS.DAT of " << bytes.size() << " bytes";
            else if (name == QStringLiteral("Games.Dat"))
                EXPECT_EQ(bytes, games);
            else
                EXPECT_TRUE(isOwnOutputFile(name)) << name.toStdString();
        }
    }
}

}  // namespace
