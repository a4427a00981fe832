// Two terminals, two processes on one meet, write a file of one name into one output
// folder at one instant: the start list as a PDF (the name confirmed in the save dialog),
// its text file S001-00.txt, and a results list seiseki.csv. Both have chosen the name
// while no file stood under it; then one writes, then the other. Both files are kept,
// and each terminal names the file it really wrote.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "StartListMeet.h"
#include "platform/db/MeetConnection.h"
#include "report/ReportDispatch.h"
#include "reports/Rpt030200.h"
#include "reports/StartListFiles.h"
#include "reports/StartListReports.h"
#include "sheets/ResultsListCsv.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/FakePrinters.h"
#include "support/ScriptedFileDialogs.h"
#include "support/StatementTrap.h"

namespace {

constexpr const char* kChildVariable = "MIORA_OUTPUT_CHILD";

// Says CHOSEN and waits for a line of input: the terminal has chosen the name of its
// file and waits to write it.
void chosenThenWait() {
    std::printf("CHOSEN\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
}

// The other side: a terminal on the meet of MIORA_DB_CHILD_PATH that says READY, and on
// a line of its input starts the file of its kind ("pdf", "text" or "csv") for the
// folder after the ":" of its scenario. Once it has chosen the file's name it says
// CHOSEN and writes the file on the next line of its input, then says "WROTE " and the
// name of the file it wrote, and "SAID " and each message it showed.
int outputChildMain() {
    const QString scenario = qEnvironmentVariable(kChildVariable);
    const QString kind = scenario.section(u':', 0, 0);
    const QString folder = scenario.section(u':', 1);
    // The start-list files' names are chosen as the job starts, before it reads its events.
    std::optional<StatementTrap> eventsRead;
    if (kind == u"text") eventsRead.emplace(QStringLiteral("SELECT プログラム.*, クラス.クラス名称"), chosenThenWait);
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
    ScriptedMsgBox boxes;
    FakePrinters printers;  // none installed: the start list goes into a PDF file
    ScriptedFileDialogs files;
    registerStartListReports();
    gsRptID = kStartListId;
    glPrtPara[1] = 1;
    glPrtPara[2] = 999;
    gsSeedUIDList = QStringLiteral("1");
    files.answer(QDir(folder).filePath(QStringLiteral("スタートリスト")), chosenThenWait);
    std::printf("READY\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);

    bool done = false;
    QString written;
    if (kind == u"pdf") {
        done = SubPrint();
    } else if (kind == u"text") {
        done = writeStartListFiles(folder, {1}, 1, 999);
    } else if (kind == u"csv") {
        const ChosenFileName chosen(QDir(folder).filePath(QStringLiteral("seiseki.csv")));
        chosenThenWait();
        done = !saveResultsCsv({QStringLiteral("   ,1位,1位"), QStringLiteral("自由形 ,山田太郎,高2")}, chosen, &written);
    }
    // The PDF and the text file name the file they took in their messages; the list's
    // screen names the one saveResultsCsv gives.
    if (!written.isEmpty()) std::printf("WROTE %s\n", qPrintable(QFileInfo(written).fileName()));
    for (const QString& prompt : boxes.prompts()) std::printf("SAID %s\n", qPrintable(QString(prompt).replace(u'\n', u' ')));
    std::printf("%s\n", done ? "DONE" : "FAILED");
    std::fflush(stdout);
    gdbMain = Database();
    gwsMain = Workspace();
    return 0;
}
const bool kChildRegistered = registerChildProcessMain(kChildVariable, outputChildMain);

class TwoTerminalFilesTest : public StartListMeetTest {
protected:
    void SetUp() override {
        StartListMeetTest::SetUp();
        addEvent(1, 1, QStringLiteral("自由形"), QStringLiteral("タイム決勝"), 1);
        addSwimmer(101, QStringLiteral("山田太郎"), QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ"));
        addRow(1, 1, 4, 101);
    }
};

}  // namespace

TEST_F(TwoTerminalFilesTest, FilesOfOneNameWrittenAtOneInstantAreBothKeptAndEachTerminalNamesItsOwn) {
    struct Case {
        const char* kind;
        QStringList files;   // the two files in the folder afterwards
        QString firstNamed;  // the file the terminal that writes first names, if it names one
        QString secondNamed; // the file the terminal that writes second names
        QString said;        // what a terminal says of the file it wrote: "%1" its name
    };
    const Case cases[] = {
        {"pdf", {QStringLiteral("スタートリスト (2).pdf"), QStringLiteral("スタートリスト.pdf")},
         QStringLiteral("スタートリスト.pdf"), QStringLiteral("スタートリスト (2).pdf"),
         QStringLiteral("SAID PDFファイル「%1」を作成しました。")},
        // The start-list files are told only when one takes another name than its own.
        {"text", {QStringLiteral("S001-00.txt"), QStringLiteral("S1-00-1.txt")}, QString(), QStringLiteral("S1-00-1.txt"),
         QStringLiteral("SAID ファイル「%1」を作成しました。")},
        {"csv", {QStringLiteral("seiseki (2).csv"), QStringLiteral("seiseki.csv")}, QStringLiteral("seiseki.csv"),
         QStringLiteral("seiseki (2).csv"), QStringLiteral("WROTE %1")},
    };
    const QString meetPath = gdbMain.Name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString out = dir.filePath(QString::fromLatin1(c.kind));
        ASSERT_TRUE(QDir().mkpath(out));
        const QString scenario = QString::fromLatin1(c.kind) + u':' + out;
        ChildTerminal first(scenario, meetPath, kChildVariable);
        ChildTerminal second(scenario, meetPath, kChildVariable);
        // Both choose the name; then the first writes its file, then the second.
        ASSERT_TRUE(writeOneAfterTheOther(first, second));
        EXPECT_TRUE(first.output().contains(QStringLiteral("DONE"))) << first.output().toStdString();
        EXPECT_TRUE(second.output().contains(QStringLiteral("DONE"))) << second.output().toStdString();

        EXPECT_EQ(QDir(out).entryList(QDir::Files), c.files);
        // Each terminal names the file it wrote, and only that one.
        const QString firstSaid = c.firstNamed.isEmpty() ? QString() : c.said.arg(c.firstNamed);
        const QString secondSaid = c.said.arg(c.secondNamed);
        const QString said = c.said.section(u'%', 0, 0);
        EXPECT_EQ(first.output().count(said), firstSaid.isEmpty() ? 0 : 1) << first.output().toStdString();
        if (!firstSaid.isEmpty()) EXPECT_TRUE(first.output().contains(firstSaid)) << first.output().toStdString();
        EXPECT_EQ(second.output().count(said), 1) << second.output().toStdString();
        EXPECT_TRUE(second.output().contains(secondSaid)) << second.output().toStdString();
    }
}
