// The programme print dialog (大会ﾌﾟﾛｸﾞﾗﾑ一覧印刷方法): what each option sets, the
// meet days turned into the period, its keys and its cover group; and each meet document
// printed as the staff print it (the dialog, the point conditions screen's print) into a
// PDF file whose text is read back, its pages without a text printed over another.
//
// With MIORA_KEEP_PDF naming a path prefix, the PDF files are kept there to look at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "MeetDocumentMeet.h"
#include "Overprint.h"
#include "report/ProgrammePrintChoice.h"
#include "report/ReportFrame.h"
#include "report/ReportRegistry.h"
#include "report/frmPrintTaikaiProgram.h"
#include "reports/MeetDocumentReports.h"
#include "reports/Rpt010200.h"
#include "reports/Rpt010301.h"
#include "reports/Rpt010302.h"
#include "reports/Rpt010400.h"
#include "support/FakePrinters.h"
#include "support/PdfText.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TypeText.h"

namespace {

// Checks the programme print dialog at three levels: the functions that turn its choice into print
// parameters, the shown dialog driven by keys and clicks against recorded print jobs, and the
// documents themselves as PDF text and page geometry. The three fixtures share the sample meet of
// MeetDocumentMeetTest. The two that print also make it a two-day meet and register the reports
// first, then unregister them at the end. Choices travel to the reports through globals (gsRptID,
// glPrtPara, gdtPeriod, giDirectPrint), so a test that goes round the dialog has to set them
// itself.
class ProgrammePrintChoiceTest : public MeetDocumentMeetTest {};

}  // namespace

TEST_F(ProgrammePrintChoiceTest, EachOptionSetsItsReportAndTheDaysBecomeThePeriod) {
    using C = ProgrammePrintChoice;
    // The meet starts on d3 and ends on d4, so day n is d3 plus n - 1: day 0 is d2, day 2 is d4
    // and day 3 is d5.
    const QDate d2(2026, 5, 2), d3(2026, 5, 3), d4(2026, 5, 4), d5(2026, 5, 5);
    struct Case {
        const char* name;
        C choice;
        const char* report;
        qint32 order;  // glPrtPara(4); 0: left as it was (7)
        QDate from, to;  // invalid: left as it was
        // Day numbers expected in glPrtPara(1) and (2). A firstDay of 0 is ambiguous by itself:
        // with a valid `from` it is a typed 0, otherwise the row expects the parameter untouched.
        qint32 firstDay = 0, lastDay = 0;
    };
    // An empty last box becomes 999. The cut at the meet's end touches the date and not the
    // number: a last day of 5 gives d4 but stays 5. A first day is not cut: 3 gives d5, although
    // the meet ends on d4.
    const Case cases[] = {
        {"by number", {C::ByNumber}, "Rpt010200", 1, {}, {}},
        {"by day", {C::ByDay}, "Rpt010200", 2, {}, {}},
        {"cover, both boxes empty: the whole meet", {C::Cover}, "Rpt010301", 0, d3, d4, 1, 999},
        {"cover with the sides", {C::Cover, true, "2", "2"}, "Rpt010302", 0, d4, d4, 2, 2},
        {"a last day past the meet is cut back", {C::Cover, false, "1", "5"}, "Rpt010301", 0, d3, d4, 1, 5},
        {"a first day of 0 lies before the meet", {C::Cover, false, "0", "1"}, "Rpt010301", 0, d2, d3, 0, 1},
        {"a fraction's digits after the point are dropped", {C::Cover, false, "1.6", ""}, "Rpt010301", 0, d3, d4, 1, 999},
        {"full-width digits, blanks", {C::Cover, false, "２", "　２ "}, "Rpt010301", 0, d4, d4, 2, 2},
        {"a full-width blank is empty", {C::Cover, false, "　", "１"}, "Rpt010301", 0, d3, d3, 1, 1},
        {"blanks around a day", {C::Cover, false, " 2 ", ""}, "Rpt010301", 0, d4, d4, 2, 999},
        {"days in reverse order are kept so", {C::Cover, false, "3", "1"}, "Rpt010301", 0, d5, d3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintParameters params;
        // 11, 12 and 7 are values that no row expects to be written, so a parameter that is left
        // alone can be told from one that was set.
        params.glPrtPara = {0, 11, 12, 0, 7};
        const QDate before(2000, 1, 1);
        params.gdtPeriod = {before, before};
        EXPECT_FALSE(applyProgrammePrintChoice(params, c.choice).has_value());
        EXPECT_EQ(params.gsRptID, QString::fromLatin1(c.report));
        // The cover rows carry order 0 and must leave the 7 in place, while the two list options
        // write 1 or 2.
        EXPECT_EQ(params.glPrtPara[4], c.order ? c.order : 7);
        EXPECT_EQ(params.gdtPeriod[0], c.from.isValid() ? c.from : before);
        EXPECT_EQ(params.gdtPeriod[1], c.to.isValid() ? c.to : before);
        // Three outcomes: a nonzero day is expected as it is, a cover row with first box "0"
        // expects 0, and a list option expects the 11 from before. The last day needs no such
        // split, because no cover row expects 0 there.
        EXPECT_EQ(params.glPrtPara[1], c.firstDay ? c.firstDay : c.from.isValid() ? 0 : 11);
        if (c.from.isValid()) EXPECT_EQ(params.glPrtPara[2], c.lastDay);
        else EXPECT_EQ(params.glPrtPara[2], 12);
    }
}

// A day box that cannot be read is refused, never taken as the whole meet.
TEST_F(ProgrammePrintChoiceTest, ADayBoxThatCannotBeReadIsRefused) {
    using C = ProgrammePrintChoice;
    // firstBox says which box the refusal must name, and has no meaning in the rows that are not
    // refused.
    const struct {
        const char* name;
        C choice;
        bool refused;
        bool firstBox;
    } cases[] = {
        {"letters in the first box", {C::Cover, false, "x", "2"}, true, true},
        {"letters in the last box", {C::Cover, false, "1", "２日"}, true, false},
        {"both boxes: the first is named", {C::Cover, false, "1-2", "x"}, true, true},
        {"a day too large for a number", {C::Cover, false, "1", "99999999999"}, true, false},
        {"numbers and blanks", {C::Cover, false, "１", ""}, false, false},
        {"another option reads no box", {C::ByDay, false, "x", "x"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // refusedDayBox judges the choice alone, without the meet or the parameters. Applying the
        // same choice below must come to the same verdict, so that a caller who goes straight to
        // applying cannot print from an unreadable box.
        const std::optional<DayBoxRefusal> refusal = refusedDayBox(c.choice);
        ASSERT_EQ(refusal.has_value(), c.refused);
        PrintParameters params;
        params.glPrtPara = {0, 11, 12, 0, 7};
        const std::optional<ChoiceError> error = applyProgrammePrintChoice(params, c.choice);
        EXPECT_EQ(error.has_value(), c.refused);
        // An accepted cover choice does write its days into the parameters, so the checks for
        // untouched values below hold for refused rows alone.
        if (!refusal) continue;
        EXPECT_EQ(refusal->firstBox, c.firstBox);
        EXPECT_EQ(refusal->message, c.firstBox ? QStringLiteral("開始期間には数字を入力して下さい。")
                                               : QStringLiteral("終了期間には数字を入力して下さい。"));
        EXPECT_EQ(params.glPrtPara[1], 11);  // nothing taken from the boxes
        EXPECT_EQ(params.glPrtPara[2], 12);
    }
}

// Two ways to have no usable meet days: a start day whose text is no date, then no settings row at
// all. Both must come back as an error value and not as a period made up from something else.
TEST_F(ProgrammePrintChoiceTest, MeetDaysThatCannotBeReadStopTheCoverOption) {
    PrintParameters params;
    set("始期間", QStringLiteral("未定"));
    std::optional<ChoiceError> error = applyProgrammePrintChoice(params, {ProgrammePrintChoice::Cover});
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 13);

    // With the row gone just the presence of an error is checked, not its number. The by-day
    // choice afterwards runs against the same empty table and must still succeed.
    gdbMain.Execute(QStringLiteral("DELETE FROM 大会設定"));
    error = applyProgrammePrintChoice(params, {ProgrammePrintChoice::Cover});
    EXPECT_TRUE(error.has_value());
    // The list options do not read the meet days.
    EXPECT_FALSE(applyProgrammePrintChoice(params, {ProgrammePrintChoice::ByDay}).has_value());
}

// ---------------------------------------------------------------- the dialog

namespace {

// Keeps one shown dialog per test, with a recording printer behind it, so that a test can make
// several prints in a row and look at the jobs by index.
class ProgrammePrintDialogTest : public MeetDocumentMeetTest {
protected:
    void SetUp() override {
        MeetDocumentMeetTest::SetUp();
        twoDayMeet();
        registerMeetDocumentReports();
        printers.recordJobs();
        // A global that outlives the test, so it is set afresh here. The tests of this fixture
        // expect a print job, not a preview.
        giDirectPrint = -1;
        dialog = std::make_unique<frmPrintTaikaiProgram>();
        dialog->show();
        // The helpers rely on isVisible, hasFocus and delivered key and mouse events, which need a
        // window that is really on screen. A failure here stops the test before it clicks into
        // nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override {
        // The dialog goes first, while the reports are still registered and the base fixture's
        // meet still stands.
        dialog.reset();
        for (const QString& id : {kProgrammeListId, kDayTimetableId, kSideTimetableId, kPointSystemSheetId})
            unregisterReport(id);
        MeetDocumentMeetTest::TearDown();
    }
    static void click(QAbstractButton* button) {
        ASSERT_TRUE(button->isVisible());
        // Clicks near the left edge at half height, because a radio button or check box reacts on
        // its indicator and label and not across its whole width. The middle of a wide one could
        // miss.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Replaces what the box holds. The selection is deleted with Backspace before typing, so an
    // empty `text` leaves the box empty.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, text);
    }
    // Compares each widget of the cover group with lblStart and adds a failure where one differs,
    // so the returned value speaks for the whole group.
    bool coverShown() const {
        // The element type is spelled out because the widgets are of different classes and no
        // common type could be deduced from the list.
        for (QWidget* w : std::initializer_list<QWidget*>{dialog->chkSidePrint, dialog->lblTaikai, dialog->lblStart,
                                                         dialog->txtStart, dialog->lblTo, dialog->lblEnd, dialog->txtEnd,
                                                         dialog->lblDay})
            if (w->isVisible() != dialog->lblStart->isVisible()) ADD_FAILURE() << "the cover group shows in part";
        return dialog->txtStart->isVisible();
    }

    // Declared before the dialog, so that it is destroyed after it.
    FakePrinters printers{{"Office-A"}, "Office-A"};
    std::unique_ptr<frmPrintTaikaiProgram> dialog;
};

}  // namespace

// One dialog makes four prints, and the jobs add up: print n is checked at index n - 1, and the
// count before it shows that one request gave exactly one job.
TEST_F(ProgrammePrintDialogTest, TheOptionsShowTheCoverGroupAndF5PrintsTheChosenDocument) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("大会ﾌﾟﾛｸﾞﾗﾑ一覧印刷方法"));
    EXPECT_TRUE(dialog->optList[0]->isChecked());
    EXPECT_FALSE(coverShown());

    QTest::keyClick(dialog.get(), Qt::Key_F5);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("(競技番号順)")));

    click(dialog->optList[1]);
    click(dialog->cmdOK);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_TRUE(printers.jobs()[1].textsOfPage(1).contains(QStringLiteral("(開催日順)")));

    click(dialog->optList[2]);
    EXPECT_TRUE(coverShown());
    type(dialog->txtStart, QStringLiteral("2"));
    // The key goes to the day box this time and not to the dialog, so F5 has to work while the
    // cursor is in an input field.
    QTest::keyClick(dialog->txtStart, Qt::Key_F5);
    ASSERT_EQ(printers.jobs().size(), 3u);
    // First day 2 with an empty last box runs from day 2 to the end of the two-day meet, which is
    // one page.
    EXPECT_EQ(printers.jobs()[2].pages, 1);
    EXPECT_TRUE(printers.jobs()[2].textsOfPage(1).contains(QStringLiteral("第 2 日目")));
    EXPECT_EQ(gdtPeriod[0], QDate(2026, 5, 4));

    click(dialog->chkSidePrint);
    // The box still holds the 2 of the print before. Emptied, it stands for the whole meet again,
    // hence two pages below.
    type(dialog->txtStart, QString());
    click(dialog->cmdOK);
    ASSERT_EQ(printers.jobs().size(), 4u);
    EXPECT_EQ(printers.jobs()[3].pages, 2);
    EXPECT_TRUE(printers.jobs()[3].textsOfPage(1).contains(QStringLiteral("Ｂ　面")));

    // Back to a list option: the boxes keep what they hold while hidden.
    type(dialog->txtEnd, QStringLiteral("1"));
    click(dialog->optList[0]);
    EXPECT_FALSE(coverShown());
    EXPECT_EQ(dialog->txtEnd->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog->chkSidePrint->isChecked());
    EXPECT_TRUE(dialog->isVisible());  // it stays open for further prints
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'/').toStdString();
}

// A day typed in full-width digits is that day; a box that cannot be read is refused
// with a message, the box keeps the focus, and nothing is printed.
TEST_F(ProgrammePrintDialogTest, AFullWidthDayIsThatDayAndABoxThatCannotBeReadPrintsNothing) {
    click(dialog->optList[2]);
    type(dialog->txtStart, QStringLiteral("２"));
    type(dialog->txtEnd, QStringLiteral("２"));
    click(dialog->cmdOK);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(printers.jobs()[0].pages, 1);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(QStringLiteral("第 2 日目")));
    EXPECT_EQ(gdtPeriod[0], QDate(2026, 5, 4));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // txtEnd still holds a readable 2, so the refusal can come from the first box alone. The job
    // count stays at the 1 from the print above.
    type(dialog->txtStart, QStringLiteral("x"));
    click(dialog->cmdOK);
    EXPECT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("開始期間には数字を入力して下さい。")});
    EXPECT_TRUE(dialog->txtStart->hasFocus());

    // Clears the first refusal, so that the list compared below holds the second one and nothing
    // else.
    boxes.clear();
    // The first box has to be readable again, because with both unreadable the first is the one
    // named. This refusal comes by F5, the one before by the button.
    type(dialog->txtStart, QStringLiteral("1"));
    type(dialog->txtEnd, QStringLiteral("x"));
    QTest::keyClick(dialog->txtEnd, Qt::Key_F5);
    EXPECT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("終了期間には数字を入力して下さい。")});
    EXPECT_TRUE(dialog->txtEnd->hasFocus());
}

// The start day is emptied after the dialog is already shown, so the error can come up only if the
// days are read at print time.
TEST_F(ProgrammePrintDialogTest, MeetDaysThatAreNoDatesShowTheErrorBoxAndPrintNothing) {
    set("始期間", QString());
    click(dialog->optList[2]);
    click(dialog->cmdOK);
    EXPECT_TRUE(printers.jobs().empty());
    ASSERT_EQ(boxes.prompts().size(), 1);
    // The procedure name in the text tells this error box from the refusal of a day box, whose
    // message names the period instead.
    EXPECT_TRUE(boxes.prompts()[0].contains(QStringLiteral("cmdOk_Click"))) << boxes.prompts()[0].toStdString();
}

TEST_F(ProgrammePrintDialogTest, F9ClosesTheDialogWithoutPrinting) {
    // The fixture's unique_ptr owns the dialog. If it deleted itself on closing, the visibility
    // check below would read a dead object and TearDown would delete it a second time.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    QTest::keyClick(dialog->optList[0], Qt::Key_F9);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(printers.jobs().empty());
}

// ---------------------------------------------------------------- into PDF files

namespace {

// Sends the documents through the whole print path into files, and also draws them straight onto a
// recording target to measure where each text lands.
class MeetDocumentPdfTest : public MeetDocumentMeetTest {
protected:
    void SetUp() override {
        MeetDocumentMeetTest::SetUp();
        twoDayMeet();
        set("クラス分け", true);
        pointTable(1, {10, 8, 6, 5, 4, 3, 2, 1});
        // The fractions are there for the point sheet: 2.5 is one of the texts looked for in its
        // PDF.
        pointTable(2, {20, 16, 12, 10, 8, 6, 4, 2.5, 0.5});
        registerMeetDocumentReports();
        giDirectPrint = -1;
    }
    void TearDown() override {
        for (const QString& id : {kProgrammeListId, kDayTimetableId, kSideTimetableId, kPointSystemSheetId})
            unregisterReport(id);
        MeetDocumentMeetTest::TearDown();
    }

    // Runs `print` with no printer installed: the job goes into the PDF file `name`, whose
    // text is returned. The default name is the report's title.
    QString printToPdf(const std::function<void()>& print, const QString& name, const QString& title) {
        FakePrinters none;
        ScriptedFileDialogs files;
        const QString pdf = dir.filePath(name);
        // The answer has to be queued before print() runs, because the file dialog is opened
        // inside that call.
        files.answer(pdf);
        // One test prints several times. Without this the boxes of earlier prints would count
        // towards the single box expected below.
        boxes.clear();
        print();
        EXPECT_EQ(files.requests().size(), 1u);
        // EXPECT does not leave the function, so the index needs its own guard for the case that
        // no file dialog was opened.
        if (!files.requests().empty())
            EXPECT_TRUE(QFileInfo(files.requests()[0].directory).fileName().startsWith(title))
                << files.requests()[0].directory.toStdString();
        // Exactly one box may appear per print; a further one, such as an error box, fails here
        // with its text.
        EXPECT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'/').toStdString();
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5).startsWith("%PDF"));
        file.close();
        // QFile::copy does not replace an existing file, so copies kept under the same prefix from
        // an earlier run stay as they are.
        if (qEnvironmentVariableIsSet("MIORA_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("MIORA_KEEP_PDF") + QLatin1Char('-') + name);
        return pdfText(pdf);
    }
    void printFromDialog(int option, bool sides) {
        // A new dialog for each print, so the option and the side box start from their defaults
        // and one click on chkSidePrint is sure to switch it on.
        frmPrintTaikaiProgram d;
        d.show();
        d.optList[size_t(option)]->click();
        if (sides) d.chkSidePrint->click();
        d.cmdOK->click();
    }
    static void expectTexts(const QString& text, const QStringList& expected) {
        for (const QString& e : expected) EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }
    // Draws every page of a report on a printer recording and gives the texts printed over
    // each other or off the page.
    static QStringList overprintsOf(const QString& id) {
        // Goes round the dialog and calls the registered procedure directly. The caller must
        // therefore have set the order and the period in the globals beforehand.
        gsRptID = id;
        const std::optional<ReportEntry> entry = findReport(id);
        if (!entry) return {QStringLiteral("no report ") + id};
        RecordingTarget t(true);
        qint32 first = 1, last = 0;
        const qint32 pages = entry->procedure(t, first, last, DispatchView::Print);
        QStringList faults;
        // Without this a report that draws nothing would skip the loop and pass as faultless.
        if (pages <= 0) faults << QStringLiteral("no page");
        for (int p = 1; p <= pages; ++p) {
            faults << overprinted(t, p);
            // A text box must lie within 4 to 208 across and 2 to 294 down, the limits included: a
            // right edge of 208 passes, one of 209 is reported.
            for (const PrintedBox& b : printedBoxes(t, p))
                if (b.box.left() < 4 || b.box.right() > 208 || b.box.top() < 2 || b.box.bottom() > 294)
                    faults << QStringLiteral("off the page: ") + b.text;
        }
        return faults;
    }
};

}  // namespace

TEST_F(MeetDocumentPdfTest, EachDocumentPrintsIntoAPdfFile) {
    // Each print gets a file name of its own, as the files share one directory. The offered title
    // cannot tell the two lists apart, nor the two timetables, so the texts inside have to.
    expectTexts(printToPdf([&] { printFromDialog(0, false); }, QStringLiteral("list.pdf"), QStringLiteral("競技順序")),
                {QStringLiteral("競技順序"), QStringLiteral("(競技番号順)"), QStringLiteral("個人メドレー"),
                 QStringLiteral("クラス2"), QStringLiteral("2026/05/04")});
    expectTexts(printToPdf([&] { printFromDialog(1, false); }, QStringLiteral("list-by-day.pdf"), QStringLiteral("競技順序")),
                {QStringLiteral("(開催日順)")});
    expectTexts(printToPdf([&] { printFromDialog(2, false); }, QStringLiteral("day.pdf"), QStringLiteral("競泳競技")),
                {QStringLiteral("第 1 日目"), QStringLiteral("第 2 日目"), QStringLiteral("2026年5月3日"),
                 QStringLiteral("プールコンディション"), QStringLiteral("天気：晴れ"), QStringLiteral("ﾀｲﾑ決勝"),
                 QStringLiteral("第１回春季水泳競技大会")});
    expectTexts(printToPdf([&] { printFromDialog(2, true); }, QStringLiteral("sides.pdf"), QStringLiteral("競泳競技")),
                {QStringLiteral("Ａ"), QStringLiteral("Ｂ"), QStringLiteral("ｽｲﾑｵﾌ"), QStringLiteral("第 2 日目")});
    // An empty widget with the screen's object name stands in for the point conditions screen; it
    // gives funPrint nothing else to recognise it by.
    QWidget pointScreen;
    pointScreen.setObjectName(QStringLiteral("frmSetPoint"));
    expectTexts(printToPdf([&] { funPrint(&pointScreen); }, QStringLiteral("points.pdf"), QStringLiteral("ポイント・システム設定")),
                {QStringLiteral("ポイント・システム設定"), QStringLiteral("加盟団体番号"), QStringLiteral("20位"),
                 QStringLiteral("2.5"), QStringLiteral(".5")});
}

TEST_F(MeetDocumentPdfTest, NoTextIsPrintedOverAnotherOrOffThePage) {
    // The longest class name and the longest stroke a row holds.
    gdbMain.Execute(QStringLiteral("UPDATE クラス SET クラス名称 = '中学・高校・一般・マスターズの部' WHERE 番号 = 1"));
    gdbMain.Execute(QStringLiteral("UPDATE プログラム SET 種目 = 'フリーリレー', 距離 = '1500m' WHERE UID = 101"));
    // Class division is tried on and off for the four reports, which makes eight drawings with the
    // long texts in place.
    for (const bool classes : {true, false}) {
        set("クラス分け", classes);
        for (const QString& id : {kProgrammeListId, kDayTimetableId, kSideTimetableId, kPointSystemSheetId}) {
            // overprintsOf uses no dialog to set these, so order 1 (by number) and the full period
            // are put back before each drawing and none depends on the one before.
            glPrtPara[4] = 1;
            wholeMeet();
            const QStringList faults = overprintsOf(id);
            EXPECT_TRUE(faults.isEmpty()) << id.toStdString() << (classes ? " with classes:\n" : ":\n")
                                          << faults.join(u'\n').toStdString();
        }
    }
}
