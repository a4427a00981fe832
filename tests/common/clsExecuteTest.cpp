/*
 * Checks how a command line is split into a file and its parameters, and what is then done with
 * each. Documents go to a fake opener that records their paths, while programs really run: a small
 * shell script leaves its arguments in a file that the tests read back. A temporary program folder
 * holds both kinds of file, and scripted message boxes show whether anything was said.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "common/Programs.h"
#include "common/clsExecute.h"
#include "support/FakeDocumentOpener.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

namespace {

class ShellX : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(appFolder()));
        // The program writes its arguments into args.txt beside it once it ends.
        writeFile(appFolder() + QStringLiteral("/app.sh"),
                  "#!/bin/sh\nsleep 0.3\necho \"$@\" > \"$(dirname \"$0\")/args.txt\"\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(appFolder() + QStringLiteral("/Help.pdf"), "%PDF-1.4\n", QFile::ReadOwner | QFile::WriteOwner);
    }

    static void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions mode) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        f.setPermissions(mode);
    }

    // The blank in "Program Files" matters: cutting a line at its blanks first tries
    // ".../Program", which must be passed over.
    QString appFolder() const { return home.file(QStringLiteral("Program Files/App")); }
    QByteArray argsWritten() const {
        QFile f(appFolder() + QStringLiteral("/args.txt"));
        // A run without parameters leaves an empty text, so a program that never ran needs a text
        // of its own.
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("<not run>");
    }

    TempProgramFolder home;
    FakeDocumentOpener opener;
    ScriptedMsgBox boxes;
    clsExecute shell;
};

TEST_F(ShellX, APathWithBlanksAndNoParametersIsTheFile) {
    EXPECT_TRUE(shell.ShellX(appFolder() + QStringLiteral("/Help.pdf"), vbNormalFocus, 0, false));
    EXPECT_EQ(opener.opened(), QStringList{appFolder() + QStringLiteral("/Help.pdf")});
}

TEST_F(ShellX, TheFirstPrefixThatIsAFileTakesTheRestAsParameters) {
    // ".../Program" is no file; ".../Program Files/App/app.sh" is.
    EXPECT_TRUE(shell.ShellX(appFolder() + QStringLiteral("/app.sh /s  x"), vbNormalFocus, 0, true));
    // The two blanks typed before x come back as one: the parameters arrive as separate arguments,
    // and echo joins them with a single blank.
    EXPECT_EQ(argsWritten(), "/s x");
    EXPECT_TRUE(opener.opened().isEmpty());
}

TEST_F(ShellX, WaitingKeepsTheEventLoopRunning) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    EXPECT_TRUE(shell.ShellX(appFolder() + QStringLiteral("/app.sh wait"), vbNormalFocus, 0, true));
    EXPECT_EQ(argsWritten(), "wait");  // the program had ended when ShellX returned
    // The script sleeps 0.3 s and the timer fires every 10 ms, so about 30 ticks are possible.
    // Asking for 5 leaves room for a slow machine, while a wait that blocked the event loop would
    // give none.
    EXPECT_GE(ticks, 5);
}

TEST_F(ShellX, WhenNoPrefixIsAFileTheWholeLineIsStartedAsACommand) {
    // No prefix ending before a blank names a file (the quote is part of the text),
    // so the desktop is asked for the whole text, fails, and the line runs as a command.
    const QString line = QStringLiteral("\"%1/app.sh\" fallback").arg(appFolder());
    // Run as a command, the quotes hold the path with its blank together as one program name, and
    // only "fallback" is passed on.
    EXPECT_TRUE(shell.ShellX(line, vbNormalFocus, 0, true));
    EXPECT_EQ(argsWritten(), "fallback");
    EXPECT_TRUE(opener.opened().isEmpty());
}

TEST_F(ShellX, ADocumentWithoutProgramOrAMissingFileGivesFalse) {
    opener.setHasProgram(false);
    EXPECT_FALSE(shell.ShellX(appFolder() + QStringLiteral("/Help.pdf"), vbNormalFocus, 0, true));
    opener.setHasProgram(true);
    EXPECT_FALSE(shell.ShellX(home.file(QStringLiteral("Missing.pdf")), vbNormalFocus, 0, false));
    EXPECT_TRUE(opener.opened().isEmpty());
    // Failure is told by the return value alone; showing a message is left to the caller.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ShellX, FilesAreFoundInTheProgramFolder) {
    writeFile(home.file(QStringLiteral("Help.pdf")), "%PDF-1.4\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(shell.ShellX(QStringLiteral("Help.pdf"), vbNormalFocus, 0, false));
    // The opener is given the full path, with the bare name resolved against the program folder
    // and not the Help.pdf that SetUp put in the subfolder.
    EXPECT_EQ(opener.opened(), QStringList{QDir(home.path()).filePath(QStringLiteral("Help.pdf"))});
}

}  // namespace
