// Quitting the program with a meet open, in a process of its own: the close sequence
// closes the meet, and the process ends normally with status 0 also when the meet is
// left open until the program's globals go.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>

#include "common/MeetAccess.h"
#include "common/ProgramFolder.h"
#include "shell/frmMain.h"
#include "support/ChildProcessMain.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

// Output to a pipe is buffered in blocks; the flush hands the line to the parent even if the
// process crashes while ending.
void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The child: opens the meet named by MIORA_QUIT_MEET as the program does, then either
// closes the main window answering Yes ("close-window") or just returns ("leave-open").
int quitChildMain() {
    initProgramFolder();
    const QString scenario = qEnvironmentVariable("MIORA_QUIT_CHILD");
    ScriptedMsgBox boxes;
    // The codes 2 and 3 tell a meet that didn't open from a window that refused to close.
    if (!funMDBOpen(qEnvironmentVariable("MIORA_QUIT_MEET"))) return 2;
    if (scenario == u"close-window") {
        auto* main = new frmMain;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        boxes.answer(vbYes);
        if (!main->close()) return 3;
        // WA_DeleteOnClose only queues the deletion, and no event loop runs here to carry it out.
        // Sending it by hand destroys the window before the meet's state is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        say(gdbMain.isOpen() ? "meet still open" : "meet closed");
    } else {
        say("leaving the meet open");
    }
    return 0;
}

// The initialiser of this constant does the registering, during static initialisation and so ahead
// of any test.
const bool kQuitChildRegistered = registerChildProcessMain("MIORA_QUIT_CHILD", quitChildMain);

// The defaults describe a failure, so a result returned before it is filled in can't pass for a
// normal end.
struct ChildResult {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString output;
};

// Starts this same test executable again, with the scenario and the meet's path in its
// environment. Error output is merged in, so a failed check can print it.
ChildResult runChild(const QString& scenario, const QString& meetPath) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIORA_QUIT_CHILD"), scenario);
    env.insert(QStringLiteral("MIORA_QUIT_MEET"), meetPath);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {});
    ChildResult result;
    // False after 60 seconds, or if the child never started. The second wait lets the killed
    // process end before its QProcess is destroyed.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return result;
    }
    result.status = child.exitStatus();
    result.code = child.exitCode();
    result.output = QString::fromUtf8(child.readAll());
    return result;
}

class QuitWithMeet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(SmallMeet::builtProgramFolder() + QStringLiteral("/ReviVor5.xxx"), meetPath()));
        // QFile::copy carries the permissions over from the source, so a read-only template would
        // otherwise give a meet that can't be written.
        QFile::setPermissions(meetPath(), QFile::ReadOwner | QFile::WriteOwner);
    }
    QString meetPath() const { return dbFolder.filePath(QStringLiteral("Riri01.mdb")); }

    TempProgramFolder home;
    QTemporaryDir dbFolder;
};

TEST_F(QuitWithMeet, ClosingTheMainWindowClosesTheMeetAndEndsWithStatusZero) {
    const ChildResult r = runChild(QStringLiteral("close-window"), meetPath());
    // An exit code is only valid after a normal exit, hence both checks.
    EXPECT_EQ(r.status, QProcess::NormalExit) << r.output.toStdString();
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(QStringLiteral("meet closed"))) << r.output.toStdString();
}

TEST_F(QuitWithMeet, AMeetLeftOpenUntilTheEndStillEndsWithStatusZero) {
    const ChildResult r = runChild(QStringLiteral("leave-open"), meetPath());
    EXPECT_EQ(r.status, QProcess::NormalExit) << r.output.toStdString();
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    // The text proves that the child got as far as leaving the meet open.
    EXPECT_TRUE(r.output.contains(QStringLiteral("leaving the meet open"))) << r.output.toStdString();
}

}  // namespace
