// Two terminals, two processes on one meet, write a file of one name into one output
// folder at one instant: the start list as a PDF (the name confirmed in the save dialog),
// its text file S001-00.txt, and a results list seiseki.csv. Both files are kept, and
// each terminal names the file it really wrote.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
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

namespace {

constexpr const char* kChildVariable = "MIORA_OUTPUT_CHILD";

// The other side: a terminal on the meet of MIORA_DB_CHILD_PATH that says READY, and on
// a line of its input writes the file of its kind ("pdf", "text" or "csv") into the
// folder after the ":" of its scenario, then says "WROTE " and the name of the file it
// wrote, and "SAID " and each message it showed.
int outputChildMain() {
    const QString scenario = qEnvironmentVariable(kChildVariable);
    const QString kind = scenario.section(u':', 0, 0);
    const QString folder = scenario.section(u':', 1);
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
    files.answer(QDir(folder).filePath(QStringLiteral("スタートリスト")));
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
        done = !saveResultsCsv({QStringLiteral("   ,1位,1位"), QStringLiteral("自由形 ,山田太郎,高2")},
                               ChosenFileName(QDir(folder).filePath(QStringLiteral("seiseki.csv"))), &written);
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
        QStringList files;  // the two files in the folder afterwards
        QStringList named;  // the files the terminal that wrote them names
        QString said;       // what a terminal says of the file it wrote: "%1" its name
    };
    const Case cases[] = {
        {"pdf", {QStringLiteral("スタートリスト (2).pdf"), QStringLiteral("スタートリスト.pdf")},
         {QStringLiteral("スタートリスト (2).pdf"), QStringLiteral("スタートリスト.pdf")},
         QStringLiteral("SAID PDFファイル「%1」を作成しました。")},
        // The start-list files are told only when one takes another name than its own.
        {"text", {QStringLiteral("S001-00.txt"), QStringLiteral("S1-00-1.txt")}, {QStringLiteral("S1-00-1.txt")},
         QStringLiteral("SAID ファイル「%1」を作成しました。")},
        {"csv", {QStringLiteral("seiseki (2).csv"), QStringLiteral("seiseki.csv")},
         {QStringLiteral("seiseki (2).csv"), QStringLiteral("seiseki.csv")}, QStringLiteral("WROTE %1")},
    };
    const QString meetPath = gdbMain.Name();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString out = dir.filePath(QString::fromLatin1(c.kind));
        ASSERT_TRUE(QDir().mkpath(out));
        const QString scenario = QString::fromLatin1(c.kind) + u':' + out;
        ChildTerminal first(scenario, meetPath, kChildVariable);
        ChildTerminal second(scenario, meetPath, kChildVariable);
        ASSERT_TRUE(first.waitReady()) << first.output().toStdString();
        ASSERT_TRUE(second.waitReady()) << second.output().toStdString();
        // Both confirm at one instant.
        first.tell("go");
        second.tell("go");
        EXPECT_EQ(first.waitFinished(), 0);
        EXPECT_EQ(second.waitFinished(), 0);
        EXPECT_TRUE(first.output().contains(QStringLiteral("DONE"))) << first.output().toStdString();
        EXPECT_TRUE(second.output().contains(QStringLiteral("DONE"))) << second.output().toStdString();

        EXPECT_EQ(QDir(out).entryList(QDir::Files), c.files);
        // Each file named is named by the terminal that wrote it, and by it alone.
        for (const QString& file : c.named) {
            const QString said = c.said.arg(file);
            EXPECT_NE(first.output().contains(said), second.output().contains(said))
                << file.toStdString() << "\n" << first.output().toStdString() << "\n" << second.output().toStdString();
        }
    }
}
