#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "FakeScreens.h"
#include "ShellFixture.h"
#include "shell/SingleInstance.h"
#include "shell/Startup.h"
#include "shell/frmSplash.h"

namespace {

class StartupTest : public ShellFixture {
protected:
    QString lockPath() const { return QDir(runtime.path()).filePath(QStringLiteral("miora.lock")); }
    QStringList programFolderEntries() const {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    QTemporaryDir runtime;
    CatalogTakenBack takenBack;  // the start registers the program's screens
};

TEST_F(StartupTest, OnlyOneHolderOfTheLockAtATime) {
    auto first = std::make_unique<SingleInstance>(lockPath());
    EXPECT_TRUE(first->tryAcquire());
    SingleInstance second(lockPath());
    EXPECT_FALSE(second.tryAcquire());
    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(StartupTest, ALockLeftByAnEndedCopyIsTakenOver) {
    QFile stale(lockPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483000\nmiora\n" + QSysInfo::machineHostName().toLocal8Bit() + "\n");
    stale.close();
    SingleInstance instance(lockPath());
    EXPECT_TRUE(instance.tryAcquire());
}

TEST_F(StartupTest, StartShowsTheMainWindowWithTheMeetListAndNoSplash) {
    SingleInstance instance(lockPath());
    main = Main(instance);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(instance.held());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(openFormNames(), QStringList{QStringLiteral("frmInit")});
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<frmSplash*>(w)) << "the splash is still shown";
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(StartupTest, SecondCopyIsRefusedAndTouchesNothing) {
    SingleInstance running(lockPath());
    ASSERT_TRUE(running.tryAcquire());
    const QStringList before = programFolderEntries();

    SingleInstance second(lockPath());
    EXPECT_EQ(Main(second), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("このシステムは２重起動できません。"));
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbExclamation);
    EXPECT_EQ(boxes.last().title, QStringLiteral("zu"));
    EXPECT_EQ(glMainForm, nullptr);
    EXPECT_EQ(programFolderEntries(), before);
    EXPECT_TRUE(running.held());
}

TEST_F(StartupTest, ACopyStartedWhileTheProgramRunsInAnotherProcessIsRefused) {
    // The program is built beside the test executables.
    QString bin = qEnvironmentVariable("MIORA_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFileInfo(QDir(bin).filePath(QStringLiteral("miora"))).isExecutable());
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("MIORA_HOME"), folder.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(env);
    first.start(QDir(bin).filePath(QStringLiteral("miora")), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    for (int i = 0; i < 200 && !QFileInfo::exists(lockPath()); ++i) QTest::qWait(50);
    ASSERT_TRUE(QFileInfo::exists(lockPath()));

    SingleInstance second(lockPath());
    EXPECT_EQ(Main(second), nullptr);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("このシステムは２重起動できません。"));
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(5000);
}

}  // namespace
