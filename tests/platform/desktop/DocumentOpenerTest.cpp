// The desktop's document opener (xdg-open), run against stand-ins of xdg-open in PATH.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/desktop/DocumentOpener.h"

namespace {

// Replaces PATH with an empty temporary directory for each test and restores it afterwards. A
// program xdg-open is thus found only if the test installs one, and the desktop's real one is
// never started.
class DocumentOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
    }
    void TearDown() override { qputenv("PATH", m_oldPath); }

    // An xdg-open that notes the document it was given and ends with the exit code.
    void installXdgOpen(int exitCode) {
        const QString script = QDir(bin.path()).filePath(QStringLiteral("xdg-open"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                    .arg(QDir(bin.path()).filePath(QStringLiteral("opened")))
                    .arg(exitCode)
                    .toUtf8());
        f.close();
        // Without the execute permission the script could not be started as a program.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Gives an empty text while the script has not written yet, so a test can poll it.
    QString opened() const {
        QFile f(QDir(bin.path()).filePath(QStringLiteral("opened")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir bin;
    // The path has characters outside ASCII, so comparing it with opened() also checks the
    // encoding.
    const QString help = QStringLiteral("/opt/ミオラ/Help.pdf");

private:
    QByteArray m_oldPath;
};

TEST_F(DocumentOpenerTest, WithoutXdgOpenTheDesktopCannotOpenDocuments) {
    bool failed = false;
    // The return value alone reports a missing program; the callback stays silent.
    EXPECT_FALSE(documentOpener().open(help, [&] { failed = true; }));
    EXPECT_FALSE(failed);
}

TEST_F(DocumentOpenerTest, TheDocumentIsHandedToXdgOpen) {
    installXdgOpen(0);
    bool failed = false;
    ASSERT_TRUE(documentOpener().open(help, [&] { failed = true; }));
    // open returns before the script has done its work, so the result is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened().isEmpty(); }, 20000));
    EXPECT_EQ(opened(), help);
    QTest::qWait(200);  // its end comes through the event loop
    EXPECT_FALSE(failed);
}

TEST_F(DocumentOpenerTest, XdgOpenFindingNoProgramIsReported) {
    installXdgOpen(3);  // xdg-open: "no method available for opening"
    bool failed = false;
    // The start succeeds, so open returns true; the exit code arrives later and is reported
    // through the callback.
    ASSERT_TRUE(documentOpener().open(help, [&] { failed = true; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return failed; }, 20000));
    EXPECT_EQ(opened(), help);
}

}  // namespace
