// Printer choice from ReviVor5.ini, the [PrintSetting] values and the sex code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "report/PrintParameters.h"
#include "common/IniFile.h"
#include "report/ReportSettings.h"
#include "support/FakePrinters.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

namespace {

// Replaces the whole settings file in the program folder, so keys of an earlier call are gone. The
// QFile closes, and so writes out its buffer, as it leaves scope on return; the code under test
// reads the file after that. A failed ASSERT here ends this function but not the calling test.
void writeIni(const TempProgramFolder& folder, const QByteArray& text) {
    QFile ini(folder.file(QStringLiteral("ReviVor5.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
}

}  // namespace

TEST(SelectPrinter, FirstSecondAndDefault) {
    TempProgramFolder folder;
    FakePrinters printers({"Office-A", "Kyogi-B"}, "Office-A");
    ScriptedMsgBox boxes;
    // The case of both names differs on purpose from the installed printers: the lookup ignores
    // case, and the name reported afterwards is the installed spelling.
    writeIni(folder, "[Printer]\r\n1st=office-a\r\n2nd=KYOGI-B\r\n");
    subSelectPrinter(2);
    EXPECT_EQ(printerService().currentPrinterName(), QStringLiteral("Kyogi-B"));
    subSelectPrinter(0);
    EXPECT_EQ(printerService().currentPrinterName(), QStringLiteral("Office-A"));
    // Moves away to Kyogi-B first. Without this step the check after choice 1 would pass even if
    // choice 1 did nothing, as Office-A is already current.
    subSelectPrinter(2);
    subSelectPrinter(1);
    EXPECT_EQ(printerService().currentPrinterName(), QStringLiteral("Office-A"));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST(SelectPrinter, PrinterThatIsNotInstalledIsReportedAndThePrinterInUseStays) {
    TempProgramFolder folder;
    FakePrinters printers({"Office-A", "Kyogi-B"}, "Office-A");
    ScriptedMsgBox boxes;
    // Choice 1 is set to the printer that is not the default. When choice 2 then fails, the result
    // tells "the printer in use stays" apart from "back to the default".
    writeIni(folder, "[Printer]\r\n1st=Kyogi-B\r\n2nd=Gone-Z\r\n");
    subSelectPrinter(1);
    subSelectPrinter(2);
    EXPECT_EQ(printerService().currentPrinterName(), QStringLiteral("Kyogi-B"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("Gone-Z")));

    // No name configured: nothing changes and nothing is said.
    writeIni(folder, "[Printer]\r\n1st=Office-A\r\n");
    boxes.clear();
    subSelectPrinter(2);
    EXPECT_EQ(printerService().currentPrinterName(), QStringLiteral("Kyogi-B"));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST(PrintSetting, ReadsAndWritesTheFiveKeys) {
    TempProgramFolder folder;
    ScriptedMsgBox boxes;
    // Covers the odd values as well: 2.5 is read as 2, while a word without digits and an empty
    // value both give 0.
    writeIni(folder, "[Path]\r\nDatabase=C:\\data\r\n[PrintSetting]\r\nLAP=1\r\nBIRTH=2\r\nINFO=2.5\r\nREACTPRINT=abc\r\nREACTION=\r\n");
    subReadPrintSetting();
    EXPECT_EQ(giIniLap, 1);
    EXPECT_EQ(giIniBirth, 2);
    EXPECT_EQ(giIniInfo, 2);
    EXPECT_EQ(giIniReactPrint, 0);
    EXPECT_EQ(giIniReaction, 0);

    giIniInfo = 3;
    giIniReaction = 1;
    subWritePrintSetting();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // Clears the two values in memory, so the 3 and the 1 seen after the next read can come from
    // nowhere but the file.
    giIniInfo = 0;
    giIniReaction = 0;
    subReadPrintSetting();
    EXPECT_EQ(giIniInfo, 3);
    EXPECT_EQ(giIniReaction, 1);
    QString database;
    ASSERT_TRUE(funINIRead(QStringLiteral("Path"), QStringLiteral("Database"), database));
    EXPECT_EQ(database, QStringLiteral("C:\\data")) << "other sections are kept";
}

TEST(PrintSetting, UnwritableFileGivesOneMessagePerKey) {
    TempProgramFolder folder;
    ScriptedMsgBox boxes;
    // A folder in the settings file's place cannot be written, whatever the user's rights.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ReviVor5.ini")));
    giIniLap = 1;
    subWritePrintSetting();
    // The keys are written one by one and a failure does not stop the others, hence five messages.
    // They are alike because the text names the section and not the key.
    EXPECT_EQ(boxes.prompts(), QStringList(5, QStringLiteral("設定ファイルに書き込みが出来ません。: PrintSetting")));
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    EXPECT_EQ(giIniLap, 1) << "the values in memory stay";
}

TEST(SexCode, ExactNamesOnly) {
    ScopedPrintParameters params{PrintParameters{}};
    struct Case {
        const char* name;
        qint16 code;
    };
    // The name is compared as it stands, without trimming: 男子 with a trailing blank gets 4, as the
    // empty name does.
    for (const Case& c : {Case{"男子", 1}, Case{"女子", 2}, Case{"混合", 3}, Case{"男子 ", 4}, Case{"", 4}}) {
        subSetSexCode(QString::fromUtf8(c.name));
        EXPECT_EQ(giEventSex, c.code) << c.name;
    }
}
