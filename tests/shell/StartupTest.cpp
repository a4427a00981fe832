#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include "FakeScreens.h"
#include "ShellFixture.h"
#include "platform/desktop/QtTranslations.h"
#include "platform/desktop/RuntimeFolder.h"
#include "shell/SingleInstance.h"
#include "shell/Startup.h"
#include "shell/frmSplash.h"

namespace {

class StartupTest : public ShellFixture {
protected:
    // The start loads Qt's translations for the whole program: the next test starts without.
    ~StartupTest() override { removeQtTranslations(); }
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

// With the online link on and its port missing, the start tells so while the splash
// would still be up: the box is never hidden under it.
TEST_F(StartupTest, ABoxOfTheStartIsNeverUnderTheSplash) {
    writeIni({QStringLiteral("[ONLINE]"), QStringLiteral("USE=1"), QStringLiteral("PORT=3"),
              QStringLiteral("DEVICE3=/dev/miora-no-such-port")});
    QStringList underSplash;
    boxes.whileShown([&underSplash](const MsgBoxRequest& box) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && qobject_cast<frmSplash*>(w)) underSplash << box.prompt;
    });
    SingleInstance instance(lockPath());
    main = Main(instance, false);
    boxes.whileShown({});
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[PortOpen:8002]"))) << boxes.last().prompt.toStdString();
    EXPECT_TRUE(underSplash.isEmpty()) << "shown under the splash: " << underSplash.join(u'|').toStdString();
    EXPECT_TRUE(main->isVisible());
}

TEST_F(StartupTest, StartMakesTheStandardDialogsSpeakJapanese) {
    ASSERT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
    SingleInstance instance(lockPath());
    main = Main(instance);
    ASSERT_NE(main, nullptr);
    auto* translator = qApp->findChild<QTranslator*>(QStringLiteral("qtbase_ja"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(translator, nullptr) << "Qt's Japanese texts were not loaded at start";
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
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

// The lock a copy of the program takes in the runtime folder for its desktop.
QString desktopLockName(const QString& desktop) {
    return QStringLiteral("miora-") + userName() + u'-' + desktop + QStringLiteral(".lock");
}

TEST_F(StartupTest, ACopyStartedWhileTheProgramRunsInAnotherProcessIsRefusedOnItsDesktopOnly) {
    // The program is built beside the test executables.
    QString bin = qEnvironmentVariable("MIORA_BIN_DIR");
    if (bin.isEmpty()) bin = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QFileInfo(QDir(bin).filePath(QStringLiteral("miora"))).isExecutable());

    // A copy of the same user runs on the X display :7 (held here, in this process).
    const QString otherDesktop =
        QDir(runtime.path()).filePath(desktopLockName(SingleInstance::desktopKey(QStringLiteral("xcb"), QStringLiteral(":7"), {})));
    SingleInstance onDisplay7(otherDesktop);
    ASSERT_TRUE(onDisplay7.tryAcquire());

    // The program started on another desktop (here the offscreen one) starts all the same.
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("MIORA_HOME"), folder.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(env);
    first.start(QDir(bin).filePath(QStringLiteral("miora")), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString offscreenLock = QDir(runtime.path()).filePath(desktopLockName(QStringLiteral("offscreen")));
    for (int i = 0; i < 200 && !QFileInfo::exists(offscreenLock); ++i) QTest::qWait(50);
    ASSERT_TRUE(QFileInfo::exists(offscreenLock));
    EXPECT_EQ(first.state(), QProcess::Running);

    // A second copy on the program's desktop is refused; the running one goes on.
    SingleInstance second(offscreenLock);
    EXPECT_EQ(Main(second), nullptr);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("このシステムは２重起動できません。"));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(onDisplay7.held());

    first.kill();
    first.waitForFinished(5000);
}

TEST(SingleInstanceDesktop, EachDisplayHasItsOwnKey) {
    struct Case {
        const char* platform;
        const char* display;
        const char* wayland;
        const char* key;
    };
    const Case cases[] = {
        {"xcb", ":0", "", "x11-0"},
        {"xcb", ":0.0", "", "x11-0"},         // the screen of a display is the same desktop
        {"xcb", "unix:0.1", "", "x11-0"},
        {"xcb", ":1", "", "x11-1"},           // a second local display, another desktop
        {"xcb", "localhost:10.0", "", "x11-localhost-10"},  // a display forwarded over ssh
        {"xcb", "pc/7:3", "", "x11-pc_7-3"},  // nothing but a plain file name
        {"wayland", ":0", "wayland-1", "wayland-1"},
        {"wayland-egl", "", "/run/user/1000/wayland-0", "wayland-0"},
        {"offscreen", ":0", "", "offscreen"},
        {"xcb", "", "", "xcb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleInstance::desktopKey(QString::fromUtf8(c.platform), QString::fromUtf8(c.display),
                                             QString::fromUtf8(c.wayland)),
                  QString::fromUtf8(c.key))
            << c.platform << " " << c.display << " " << c.wayland;
}

TEST(SingleInstanceDesktop, TheDefaultLockIsThisUsersLockOfThisDesktopInTheRuntimeFolder) {
    const QFileInfo lock(SingleInstance::defaultLockPath());
    EXPECT_EQ(lock.absolutePath(), QFileInfo(runtimeFolder()).absoluteFilePath());
    EXPECT_EQ(lock.fileName(), desktopLockName(QStringLiteral("offscreen")));
}

}  // namespace
