// The print road: counting pass, one job of all pages, failures abandon the job.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "TestReport.h"
#include "platform/print/RecordingTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/ReportOutput.h"
#include "common/IniFile.h"
#include "platform/file/WholeFile.h"
#include "support/FakePrinters.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"
#include "support/ExternalTool.h"

namespace {

// Gives each test a registered report of 45 rows, a program folder of its own and scripted message
// boxes. Members are destroyed in reverse order, so the report is unregistered while the folder
// and the print parameters still exist.
class SubPrintTest : public ::testing::Test {
protected:
    ScopedPrintParameters params{PrintParameters{}};
    TempProgramFolder folder;
    RegisteredTestReport report;
    FakePrinters printers;
    ScriptedMsgBox boxes;
    void SetUp() override {
        // Catches the jobs in memory. With no printer installed and no catching, SubPrint would
        // take the PDF road that the SubPrintToPdf tests use.
        printers.recordJobs();
        gsRptID = kTestReportId;
    }
};

}  // namespace

TEST_F(SubPrintTest, CountsThenPrintsAllPagesInOneJob) {
    giLapPrint = 1;
    EXPECT_TRUE(SubPrint());
    ASSERT_EQ(report.calls.size(), 2u);
    // The counting pass asks for pages 1 to 1 with the flag at -1. The page count it returns
    // becomes the last page of the drawing pass: 45 rows at 22 to a page make 22 + 22 + 1, so 3
    // pages.
    EXPECT_EQ(report.calls[0].first, 1);
    EXPECT_EQ(report.calls[0].last, 1);
    EXPECT_EQ(report.calls[0].countOnly, -1);
    EXPECT_EQ(report.calls[1].first, 1);
    EXPECT_EQ(report.calls[1].last, 3);
    EXPECT_EQ(report.calls[1].countOnly, 0);
    EXPECT_TRUE(report.calls[1].printer);

    ASSERT_EQ(printers.jobs().size(), 1u);
    const auto& job = printers.jobs()[0];
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.pages, 3);
    // Rows 1, 23 and 45 are the first rows of pages 1, 2 and 3, so a row that slipped over a page
    // break would show here.
    EXPECT_TRUE(job.textsOfPage(1).contains(RegisteredTestReport::rowText(1)));
    EXPECT_TRUE(job.textsOfPage(2).contains(RegisteredTestReport::rowText(23)));
    EXPECT_TRUE(job.textsOfPage(3).contains(RegisteredTestReport::rowText(45)));
    EXPECT_TRUE(job.textsOfPage(3).contains(QStringLiteral("Page 3")));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // The flag is shared by all reports, so it has to be back at 0 after the count; left at -1,
    // the next run would count instead of draw.
    EXPECT_EQ(giCountOnly, 0);
    // A finished job moves giLapPrint from 1 to 2. The failure test below shows that an abandoned
    // job leaves it at 1.
    EXPECT_EQ(giLapPrint, 2);
}

TEST_F(SubPrintTest, CountedPagesEqualDrawnPagesAndNoPageIsEmpty) {
    const int perPage = RegisteredTestReport::kRowsPerPage;
    // Row counts on both sides of a page break, where counting and drawing are most likely to
    // disagree: 21, 22 and 23 rows, exactly two pages, and 113 rows for a part-filled sixth page.
    for (int rows : {1, perPage - 1, perPage, perPage + 1, 2 * perPage, 5 * perPage + 3}) {
        SCOPED_TRACE(rows);
        report.settings.rows = rows;
        // The log runs on from round to round; emptied here, calls[1] is the drawing pass of this
        // round.
        report.calls.clear();
        const size_t before = printers.jobs().size();
        ASSERT_TRUE(SubPrint());
        ASSERT_EQ(printers.jobs().size(), before + 1);
        const auto& job = printers.jobs().back();
        // Division rounded up: 22 rows give 43 / 22 = 1 page, 23 rows give 44 / 22 = 2.
        const int expected = (rows + perPage - 1) / perPage;
        EXPECT_EQ(report.calls[1].last, expected) << "counting pass";
        EXPECT_EQ(job.pages, expected) << "pages drawn";
        for (int p = 1; p <= job.pages; ++p)
            EXPECT_FALSE(job.textsOfPage(p).isEmpty()) << "page " << p;
    }
}

TEST_F(SubPrintTest, ReportWithoutDataPrintsNothingAndSaysOnlyItsOwnWarning) {
    // The report gives its warning and returns 0 already in the counting pass. SubPrint then stops
    // before a job is begun and adds no message of its own.
    report.settings.rows = 0;
    EXPECT_FALSE(SubPrint());
    EXPECT_TRUE(printers.jobs().empty());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("funRptTest該当ﾃﾞｰﾀがありません。 "));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_EQ(giCountOnly, 0);
}

TEST_F(SubPrintTest, FailureWhileDrawingAbandonsTheJobAndSaysSo) {
    struct Case {
        const char* name;
        int failOnPage;
        int throwOnPage;
        int boxes;  // a thrown error gets its error box, then the abandon message
    };
    // The first case makes the report return -1 on page 2, the second makes it throw there. The
    // counting pass gets through in both, since a job has been started by the time the failure
    // comes.
    for (const Case& c : {Case{"negative result", 2, 0, 1}, Case{"thrown error", 0, 2, 2}}) {
        SCOPED_TRACE(c.name);
        report.settings.failOnPage = c.failOnPage;
        report.settings.throwOnPage = c.throwOnPage;
        boxes.clear();
        giLapPrint = 1;
        const size_t before = printers.jobs().size();
        EXPECT_FALSE(SubPrint());
        ASSERT_EQ(printers.jobs().size(), before + 1);
        // An abandoned job is still listed, marked as aborted and not as ended, so the pages drawn
        // before the failure do not pass for a finished printout.
        EXPECT_TRUE(printers.jobs().back().aborted);
        EXPECT_FALSE(printers.jobs().back().ended);
        ASSERT_EQ(static_cast<int>(boxes.shown().size()), c.boxes);
        // Holds for both cases: the abandon message comes last, after the error box where there is
        // one.
        EXPECT_EQ(boxes.last().prompt, printAbortedMessage());
        EXPECT_EQ(giLapPrint, 1) << "not a finished job";
    }
}

TEST_F(SubPrintTest, UnknownReportIdIsAnInternalError) {
    // An id that nobody registered and an empty id take the same road: one message and no job.
    for (const QString& id : {QStringLiteral("Rpt123456"), QString()}) {
        gsRptID = id;
        boxes.clear();
        EXPECT_FALSE(SubPrint());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[funPrintControl:")));
        // The style number holds buttons and icon together. Masking with 0x70 keeps the icon bits,
        // where vbCritical is 16.
        EXPECT_EQ(boxes.last().style & 0x70, vbCritical);
    }
    EXPECT_TRUE(printers.jobs().empty());
}

TEST_F(SubPrintTest, ParaLayoutIsChosenOnlyWhenModeAndUseSayYesOrTrue) {
    // Registers a second report under the fixture's id, which takes the place of the first. The
    // two procedures draw different words, so the printed page tells which one was chosen. Nothing
    // is unregistered here, because the fixture's report removes this id when it is destroyed.
    registerReport(kTestReportId,
                   ReportEntry{[](ReportTarget& t, qint32&, qint32&, DispatchView) {
                                   t.textAt(0, 0, QStringLiteral("plain"));
                                   // The result serves both passes: as the page count of the
                                   // counting pass and as success of the drawing pass.
                                   return 1;
                               },
                               [](ReportTarget& t, qint32&, qint32&, DispatchView) {
                                   t.textAt(0, 0, QStringLiteral("para"));
                                   return 1;
                               },
                               true});
    struct Case {
        const char* ini;
        const char* expected;
    };
    // Both keys must hold yes or true in any case of letters. A 1 does not count as yes, and a
    // missing key or an empty file leaves the plain layout.
    const Case cases[] = {
        {"[Paralympics]\r\nMode=yes\r\nUse=True\r\n", "para"},
        {"[Paralympics]\r\nMode=TRUE\r\nUse=YES\r\n", "para"},
        {"[Paralympics]\r\nMode=1\r\nUse=True\r\n", "plain"},
        {"[Paralympics]\r\nMode=yes\r\n", "plain"},
        {"", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        QFile ini(folder.file(QStringLiteral("ReviVor5.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.ini);
        // Closing writes the buffered text to disk; SubPrint reads the file on the next line.
        ini.close();
        ASSERT_TRUE(SubPrint());
        EXPECT_EQ(printers.jobs().back().textsOfPage(1), QStringList{QString::fromLatin1(c.expected)});
    }
}

TEST_F(SubPrintTest, FunPrintControlReturnsThePageCountOrAFailure) {
    RecordingTarget t;
    // The range is passed by reference, so it has to live in variables.
    qint32 first = 2, last = 2;
    // The result is the number of pages in the whole report, 3, although the range allows only
    // page 2 to be drawn.
    EXPECT_EQ(funPrintControl(t, first, last), 3);
    EXPECT_EQ(t.textsOfPage(1).first(), report.settings.title) << "only page 2 drawn, as the job's first page";
    EXPECT_TRUE(t.textsOfPage(1).contains(RegisteredTestReport::rowText(23)));
    report.settings.failOnPage = 2;
    EXPECT_LT(funPrintControl(t, first, last), 0);
    // The failure on page 2 is still set, but a report without rows returns 0 before it reaches
    // any page.
    report.settings.rows = 0;
    EXPECT_EQ(funPrintControl(t, first, last), 0);
}

namespace {


}  // namespace

TEST(SubPrintToPdf, WithoutAPrinterTheReportGoesToTheChosenPdfFile) {
    ScopedPrintParameters params{PrintParameters{}};
    TempProgramFolder folder;
    RegisteredTestReport report;
    FakePrinters printers;  // none installed, jobs not caught: the real fallback
    ScriptedMsgBox boxes;
    ScriptedFileDialogs files;
    // A folder apart from the program folder, so a change of the output folder from one to the
    // other can be seen.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("試験.pdf"));
    gsRptID = kTestReportId;

    report.settings.rows = 0;  // no data: no file is asked for
    EXPECT_FALSE(SubPrint());
    EXPECT_TRUE(files.requests().empty());

    report.settings.rows = 45;
    boxes.clear();
    // Sets the folder in which the save dialog opens. The answer given below lies elsewhere, which
    // makes the choice of a new folder visible.
    ASSERT_TRUE(funINIWrite(QStringLiteral("Path"), QStringLiteral("Output"), folder.path()));
    // The answer has to be laid ready beforehand, as the dialog opens and is answered inside
    // SubPrint.
    files.answer(file);
    ASSERT_TRUE(SubPrint());
    ASSERT_TRUE(QFile::exists(file));
    // Offered under the report's title in the output folder; the folder chosen is the
    // output folder from now on, and the message names the file and its folder.
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].directory, folder.file(QStringLiteral("試験帳票.pdf")));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("PDFファイル「試験.pdf」を作成しました。\r\n出力先：") + dir.path()});
    EXPECT_EQ(boxes.last().style, vbOKOnly + vbInformation);
    EXPECT_EQ(outputFolder(), dir.path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // FontFile2 is the PDF key for an embedded TrueType font. With the font inside, the Japanese
    // text shows on machines that do not have it installed.
    EXPECT_TRUE(f.readAll().contains("/FontFile2")) << "fonts embedded";
    // The text is checked just where the pdftotext tool is installed; elsewhere the test passes
    // without this part.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("第45行"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("競泳ミオラ")));
        EXPECT_TRUE(text.contains(QStringLiteral("KAVRO Miora")));
        // pdftotext ends each page with a form feed, so the number of form feeds is the number of
        // pages.
        EXPECT_EQ(text.count(QChar(0x0C)), 3) << "three pages";
    }

    // A job that fails part-way leaves no file behind, and tells of none.
    boxes.clear();
    const QString failed = dir.filePath(QStringLiteral("failed.pdf"));
    report.settings.failOnPage = 2;
    files.answer(failed);
    EXPECT_FALSE(SubPrint());
    EXPECT_FALSE(QFile::exists(failed));
    // This is the second request, because the run without data asked for no file. It opens in the
    // folder chosen the first time, no longer in the program folder.
    EXPECT_EQ(files.requests()[1].directory, dir.filePath(QStringLiteral("試験帳票.pdf")));
    for (const QString& prompt : boxes.prompts()) EXPECT_FALSE(prompt.contains(QStringLiteral("作成しました")));
}

// Two terminals print into one output folder under the offered name. The other's
// printout, which appeared under the name while this one was drawn, is kept: this one
// takes a free name, and the message names the file really written. A file that stood
// under the name when the operator chose it (and the save dialog asked about) is replaced.
TEST(SubPrintToPdf, APdfThatAppearedUnderTheChosenNameIsKeptAndTheMessageNamesTheFileWritten) {
    ScopedPrintParameters params{PrintParameters{}};
    TempProgramFolder folder;
    RegisteredTestReport report;
    FakePrinters printers;  // none installed: the job goes into a PDF file
    ScriptedMsgBox boxes;
    ScriptedFileDialogs files;
    QTemporaryDir dir;
    gsRptID = kTestReportId;
    const QString chosen = dir.filePath(QStringLiteral("試験帳票.pdf"));
    // The marker text keeps a file that cannot be opened apart from one that is there but empty.
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };

    // Page 2 is the middle of a three-page job: the name has long been chosen and drawing is under
    // way when the other file turns up.
    report.settings.whileDrawing = [&](int page) {
        if (page == 2) ASSERT_TRUE(writeWholeFile(chosen, "%PDF-1.4 other terminal"));
    };
    files.answer(chosen);
    ASSERT_TRUE(SubPrint());
    const QString written = dir.filePath(QStringLiteral("試験帳票 (2).pdf"));
    EXPECT_EQ(bytesOf(chosen), QByteArray("%PDF-1.4 other terminal"));
    EXPECT_TRUE(bytesOf(written).startsWith("%PDF")) << "this terminal's printout";
    // The other terminal's file and this one's, and nothing else: no half-written working file
    // stays in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("PDFファイル「試験帳票 (2).pdf」を作成しました。\r\n"
                                                          "同じ名前のファイル「試験帳票.pdf」が他の処理で作成されていたため、"
                                                          "置き換えずに別の名前で作成しました。\r\n出力先：") +
                                           dir.path()});

    // With the hook gone, the other terminal's file is simply there before the dialog is answered,
    // which is the case where it may be replaced.
    report.settings.whileDrawing = {};
    boxes.clear();
    files.answer(chosen);
    ASSERT_TRUE(SubPrint());
    EXPECT_NE(bytesOf(chosen), QByteArray("%PDF-1.4 other terminal"));
    EXPECT_TRUE(bytesOf(chosen).startsWith("%PDF"));
    // Still two files: the one named (2) is left from the first run, and the replacement took no
    // further name.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("PDFファイル「試験帳票.pdf」を作成しました。\r\n出力先：") + dir.path()});
}

// Both terminals confirm the offered name at one instant, and the other's job is the
// quicker: its printout stands under the name before this job's target is made. The
// name counts as chosen when the operator confirmed it, so the other's printout is kept,
// this one takes the next free name, and the message names the file written.
TEST(SubPrintToPdf, APdfThatAppearedAfterTheDialogWasConfirmedIsKept) {
    ScopedPrintParameters params{PrintParameters{}};
    TempProgramFolder folder;
    RegisteredTestReport report;
    FakePrinters printers;  // none installed: the job goes into a PDF file
    ScriptedMsgBox boxes;
    ScriptedFileDialogs files;
    QTemporaryDir dir;
    gsRptID = kTestReportId;
    const QString chosen = dir.filePath(QStringLiteral("試験帳票.pdf"));
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };

    // The second argument runs as part of answering the dialog, after the name is confirmed and
    // before the job's target exists. The drawing hook of the test above would come too late for
    // this case.
    files.answer(chosen, [&] { ASSERT_TRUE(writeWholeFile(chosen, "%PDF-1.4 other terminal")); });
    ASSERT_TRUE(SubPrint());
    EXPECT_EQ(bytesOf(chosen), QByteArray("%PDF-1.4 other terminal"));
    EXPECT_TRUE(bytesOf(dir.filePath(QStringLiteral("試験帳票 (2).pdf"))).startsWith("%PDF")) << "this terminal's printout";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("PDFファイル「試験帳票 (2).pdf」を作成しました。\r\n"
                                                          "同じ名前のファイル「試験帳票.pdf」が他の処理で作成されていたため、"
                                                          "置き換えずに別の名前で作成しました。\r\n出力先：") +
                                           dir.path()});
}
