// The preview window, offscreen: paging, the page-number box, printing, closing,
// the report it was opened for and the one shared preview.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "TestReport.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/frmPreview.h"
#include "setup/ChildScreen.h"
#include "shell/ChildWindow.h"
#include "shell/frmMain.h"
#include "support/FakePrinters.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"
#include "support/TypeText.h"

namespace {

// Opens previews over the registered 45-row report and drives them by mouse and key. The helpers
// look up controls by name in the window held by preview, so a test has to set that pointer before
// it uses them.
class PreviewTest : public ::testing::Test {
protected:
    ScopedProgramState state;
    ScopedPrintParameters params{PrintParameters{}};
    TempProgramFolder folder;
    RegisteredTestReport report;
    FakePrinters printers;
    ScriptedMsgBox boxes;
    // Turns null by itself when the window is deleted, which is how the tests see that a preview
    // has closed.
    QPointer<frmPreview> preview;

    void SetUp() override {
        printers.recordJobs();
        gsRptID = kTestReportId;
    }
    void TearDown() override {
        // Deletes the window while the report, printers and message boxes it uses still exist. If
        // the test has closed it already, the pointer is null and the delete does nothing.
        delete preview.data();
        flushDeletes();
    }
    // Closed windows are deleted through posted events that wait for an event loop. The tests run
    // none, so the deletions are sent by hand.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <typename T>
    T* child(const char* name) {
        T* w = preview->findChild<T*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    QString pageText() { return child<QLineEdit>("txtPage")->text(); }
    void typePage(const QString& text) {
        QLineEdit* box = child<QLineEdit>("txtPage");
        // Selecting and deleting first means that an empty text leaves an empty box. Return is not
        // pressed, so the box then differs from the page shown until a button or key acts on it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        typeText(box, text);
    }
    void enterPage(const QString& text) {
        typePage(text);
        QTest::keyClick(child<QLineEdit>("txtPage"), Qt::Key_Return);
    }
    // The runs of the report since the last check: each activation counts the pages,
    // then draws every page once, as the printer would; a page turn runs nothing.
    int reportRuns(qint32 pages = 3) {
        // One activation leaves two calls in the log: a count with the flag at -1, then a drawing
        // call for pages 1 to 3. Only the drawing call adds to the number of runs, and it must
        // follow directly on its count.
        int runs = 0;
        for (size_t i = 0; i < report.calls.size(); ++i) {
            const TestReportCall& c = report.calls[i];
            EXPECT_EQ(c.view, DispatchView::Preview);
            // The preview's target also reports itself as a printer, so the report takes the same
            // branches as in a real print.
            EXPECT_TRUE(c.printer);
            if (c.countOnly == -1) continue;
            EXPECT_GT(i, 0u) << "the count comes first";
            if (i > 0) EXPECT_EQ(report.calls[i - 1].countOnly, -1);
            EXPECT_EQ(c.countOnly, 0);
            EXPECT_EQ(c.first, 1);
            EXPECT_EQ(c.last, pages);
            ++runs;
        }
        // Emptying the log makes the next call cover just what happens after this one. Several
        // tests call this function for that effect alone.
        report.calls.clear();
        return runs;
    }
    // The texts of the shown page, as the report drew them.
    QStringList shownTexts() {
        QStringList texts;
        // A recorded page mixes texts with other items such as lines; get_if passes over whatever
        // is not a text. The texts keep the order of drawing, so the title comes first.
        for (const auto& item : preview->session().recordedPages().page(preview->mlCurPage()))
            if (const auto* t = std::get_if<ReportTarget::TextItem>(&item)) texts << t->text;
        return texts;
    }
};

// A screen as most are: of fixed size with a close box, at the top left, and restored to
// its own size whenever it is activated.
class FixedScreen : public QWidget {
public:
    FixedScreen() { setFixedSize(400, 300); }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // A window can be shown more than once; it is placed at the top left only while m_hooked
        // is still false.
        if (!m_hooked) fixChildWindow(this, QPoint(0, 0));
        hookChildActivation(this, m_hooked);
    }

private:
    bool m_hooked = false;
};

}  // namespace

TEST_F(PreviewTest, OpensOnPageOneAndPagesForwardAndBack) {
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
    EXPECT_EQ(child<QLabel>("lblMaxPage")->text(), QStringLiteral("/3"));
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("印刷プレビュー画面"));
    // Opening runs the report once. The call also empties the log, so the check near the end of
    // the test covers the page turns alone.
    EXPECT_EQ(reportRuns(), 1);
    const QImage page1 = preview->shownPage();
    // The label takes the size of the page image, so the page is neither scaled nor cut.
    EXPECT_EQ(child<QLabel>("picDoc")->size(), page1.size());
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Page 1")));

    // Both backward buttons are pressed on page 1, where they have to leave the page as it is.
    click("CmdMaxDown");
    click("CmdDown");
    EXPECT_EQ(preview->mlCurPage(), 1) << "nothing before page 1";
    click("CmdUp");
    EXPECT_EQ(pageText(), QStringLiteral("2"));
    EXPECT_NE(preview->shownPage(), page1);
    EXPECT_TRUE(shownTexts().contains(RegisteredTestReport::rowText(23)));
    click("CmdMaxUp");
    EXPECT_EQ(pageText(), QStringLiteral("3"));
    EXPECT_TRUE(shownTexts().contains(RegisteredTestReport::rowText(45)));
    const QImage page3 = preview->shownPage();
    // The same at the other end: neither forward button may leave page 3, and the image stays the
    // same to the pixel.
    click("CmdUp");
    click("CmdMaxUp");
    EXPECT_EQ(pageText(), QStringLiteral("3")) << "nothing after the last page";
    EXPECT_EQ(preview->shownPage(), page3);
    click("CmdDown");
    EXPECT_EQ(pageText(), QStringLiteral("2"));
    click("CmdMaxDown");
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    // Compares the picture itself, so page 1 has to come back exactly as it was first shown.
    EXPECT_EQ(preview->shownPage(), page1);
    EXPECT_EQ(reportRuns(), 0) << "page turns show the kept pages";
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(PreviewTest, PreviousAndNextGoFromTheTypedNumber) {
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    // The button adds 1 to the number as typed and rounds afterwards: 1.6 + 1 = 2.6, shown as page
    // 3. Rounding to a page before adding would give the same 3 here, while cutting off the
    // fraction would give 2.
    typePage(QStringLiteral("1.6"));
    click("CmdUp");  // 2.6 is page 3
    EXPECT_EQ(preview->mlCurPage(), 3);
    EXPECT_EQ(pageText(), QStringLiteral("3"));

    // 9 - 1 = 8. The page number follows the typed text and not the page shown, which was 3.
    typePage(QStringLiteral("9"));
    click("CmdDown");  // page 8, which the report does not have: a blank page
    EXPECT_EQ(preview->mlCurPage(), 8);
    EXPECT_EQ(pageText(), QStringLiteral("8"));
    EXPECT_TRUE(shownTexts().isEmpty());

    typePage(QStringLiteral("0.5"));
    click("CmdMaxDown");
    EXPECT_EQ(preview->mlCurPage(), 1);
    // 2.5 + 1 = 3.5 lies past page 3, so nothing is shown anew and no message appears; the page
    // stays at 1 from the step before.
    typePage(QStringLiteral("2.5"));
    click("CmdUp");  // 3.5 is beyond the last page
    EXPECT_EQ(preview->mlCurPage(), 1);
    // The log has not been emptied since the window opened, so the single run is that of the
    // opening.
    EXPECT_EQ(reportRuns(), 1) << "the activation only";
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(PreviewTest, TypedPageNumberIsWhatTheButtonsWorkFrom) {
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    // Typed without Return: page 1 is still shown, yet the button goes to 2 + 1 = 3.
    typePage(QStringLiteral("2"));
    click("CmdUp");
    EXPECT_EQ(preview->mlCurPage(), 3);
    EXPECT_EQ(pageText(), QStringLiteral("3"));

    enterPage(QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("印刷プレビュー画面"));
    EXPECT_EQ(preview->mlCurPage(), 2);
    // Row 44 is the last row of page 2, as 2 * 22 = 44.
    EXPECT_TRUE(shownTexts().contains(RegisteredTestReport::rowText(44)));

    // Full-width digits, as the input method gives them, are the same page.
    enterPage(QStringLiteral("３"));
    EXPECT_EQ(preview->mlCurPage(), 3);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(PreviewTest, PageThatDoesNotExistIsRefused) {
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    // The report has 3 pages, so 4 is the first number past the end; 0 and -1 lie before the
    // start. The others are not page numbers as they stand.
    for (const QString& typed : {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("4"),
                                 QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("1e3")}) {
        SCOPED_TRACE(typed.toStdString());
        boxes.clear();
        enterPage(typed);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("そのページは存在しません"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("競泳ミオラ"));
        EXPECT_EQ(boxes.last().icon(), vbCritical);
        // A refusal leaves the shown page alone.
        EXPECT_EQ(preview->mlCurPage(), 1);
    }
    boxes.clear();
    // Without Return this time: a button that has to work from the text refuses it with the same
    // message.
    typePage(QStringLiteral("abc"));
    click("CmdUp");
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("そのページは存在しません")});
    EXPECT_EQ(preview->mlCurPage(), 1);
}

TEST_F(PreviewTest, PrintsTheTypedPageOrEveryPage) {
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    // Empties the log of the opening run, so the check for no calls at the end of the test speaks
    // of printing alone.
    reportRuns();
    typePage(QStringLiteral("2"));
    click("cmdPrint");
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].ended);
    // The job holds one page, and page 2 of the report is page 1 of the job.
    EXPECT_EQ(printers.jobs()[0].pages, 1);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains(RegisteredTestReport::rowText(23)));
    EXPECT_EQ(preview->mlCurPage(), 1) << "the shown page stays";

    // The box still holds 2; with the check box set, that number is ignored and all pages go out.
    child<QCheckBox>("chkAllPrnt")->setChecked(true);
    // F4 does the same as the print button.
    QTest::keyClick(preview, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_EQ(printers.jobs()[1].pages, 3);
    EXPECT_TRUE(printers.jobs()[1].textsOfPage(3).contains(RegisteredTestReport::rowText(45)));
    EXPECT_TRUE(report.calls.empty()) << "the kept pages are printed";
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// What the report would read now (other rows, another title: another selection behind
// the preview, data changed meanwhile) is neither printed nor shown: the preview prints
// the pages it shows, and a return to it shows them again.
TEST_F(PreviewTest, PrintsAndShowsAgainThePagesItReadWhateverTheReportWouldReadNow) {
    // The preview needs the main window here, because it becomes one of its child windows and can
    // then lose and regain activation.
    frmMain main;
    main.show();
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    reportRuns();
    std::vector<QStringList> shown;
    for (int page = 1; page <= 3; ++page) {
        enterPage(QString::number(page));
        // Keeps the texts of each page as shown, to be compared with the printout and with the
        // pages shown later.
        shown.push_back(shownTexts());
    }
    // With 5 rows the report would now have a single page under another title, so any new run
    // would show in the page count and the texts.
    report.settings.rows = 5;
    report.settings.title = QStringLiteral("選び直した帳票");

    child<QCheckBox>("chkAllPrnt")->setChecked(true);
    click("cmdPrint");
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].ended);
    ASSERT_EQ(printers.jobs()[0].pages, 3);
    // Pages count from 1 and the vector from 0, hence page - 1.
    for (int page = 1; page <= 3; ++page) EXPECT_EQ(printers.jobs()[0].textsOfPage(page), shown[page - 1]) << page;
    EXPECT_TRUE(shown[2].contains(RegisteredTestReport::rowText(45)));

    // Another window in front, then the preview again: the same pages, page 1 shown.
    auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_NE(sub, nullptr);
    QMdiSubWindow* otherSub = main.mdiArea()->addSubWindow(new QWidget);
    otherSub->show();
    // Going to the other window and back gives the preview a second activation, the moment at
    // which it might read the report again.
    main.mdiArea()->setActiveSubWindow(otherSub);
    main.mdiArea()->setActiveSubWindow(sub);
    EXPECT_EQ(reportRuns(), 0) << "the report is not read again";
    EXPECT_EQ(preview->mlMaxPage(), 3);
    EXPECT_EQ(child<QLabel>("lblMaxPage")->text(), QStringLiteral("/3"));
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    EXPECT_EQ(shownTexts(), shown[0]);
    click("CmdMaxUp");
    EXPECT_EQ(shownTexts(), shown[2]);
    // Cleared again so that F4 prints just the typed page 2.
    child<QCheckBox>("chkAllPrnt")->setChecked(false);
    typePage(QStringLiteral("2"));
    QTest::keyClick(preview, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_EQ(printers.jobs()[1].textsOfPage(1), shown[1]);
    EXPECT_EQ(reportRuns(), 0);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(PreviewTest, ALandscapeReportShowsAndPrintsLandscapePages) {
    // Set before the window opens, as the pages are drawn during the opening and kept from then
    // on.
    report.settings.landscape = true;
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    const QImage page = preview->shownPage();
    EXPECT_GT(page.width(), page.height());
    EXPECT_EQ(child<QLabel>("picDoc")->size(), page.size());
    child<QCheckBox>("chkAllPrnt")->setChecked(true);
    click("cmdPrint");
    ASSERT_EQ(printers.jobs().size(), 1u);
    // The kept pages carry their orientation into the job; the report is not asked again at print
    // time.
    EXPECT_TRUE(printers.jobs()[0].landscape);
    EXPECT_EQ(printers.jobs()[0].pages, 3);
}

TEST_F(PreviewTest, FailingReportLeavesTheWindowWithoutAPageAndTheNextActivationRunsItAgain) {
    // A failure is treated differently from a report without data: the window stays open with no
    // pages, whereas zero pages close it.
    report.settings.failOnPage = 2;
    preview = SubPreviewShow();
    ASSERT_TRUE(preview) << "the window stays open";
    EXPECT_EQ(preview->mlMaxPage(), 0);
    EXPECT_TRUE(child<QLabel>("lblMaxPage")->text().isEmpty());
    // There is no page to go to, so the button leaves the box at 1.
    click("CmdUp");
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    EXPECT_EQ(preview->session().recordedPages().pageCount(), 0);

    report.settings.failOnPage = 0;
    // Called directly in place of a real window change. Since the first run left no pages, this
    // activation runs the report, which one with kept pages would not do.
    preview->Form_Activate();
    EXPECT_EQ(preview->mlMaxPage(), 3) << "the next activation runs the report again";
    // The report is set to fail again, so a page turn or a print that ran it would be noticed.
    report.settings.failOnPage = 2;
    click("CmdUp");
    EXPECT_EQ(preview->mlCurPage(), 2) << "the kept pages show without the report";

    // The kept pages print without the report, which would fail now.
    child<QCheckBox>("chkAllPrnt")->setChecked(true);
    click("cmdPrint");
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].ended);
    EXPECT_EQ(printers.jobs()[0].pages, 3);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

TEST_F(PreviewTest, KeepsTheReportItWasOpenedFor) {
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    // The other report is chosen and previewed while the first window is open, so the shared id no
    // longer matches the first window.
    gsRptID = kOtherReportId;
    QPointer<frmPreview> other = SubPreviewShow();
    ASSERT_TRUE(other);

    click("CmdUp");
    EXPECT_EQ(gsRptID, kOtherReportId) << "the program's choice is left as it was";
    child<QCheckBox>("chkAllPrnt")->setChecked(true);
    click("cmdPrint");
    ASSERT_EQ(printers.jobs().size(), 1u);
    // The header draws the title before anything else, so the first text tells which report was
    // printed.
    EXPECT_EQ(printers.jobs()[0].textsOfPage(1).first(), QStringLiteral("試験帳票"));

    // Clicked through its own pointer, because the helper click looks only in the window held by
    // preview.
    QTest::mouseClick(other->findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_EQ(printers.jobs()[1].textsOfPage(1).first(), QStringLiteral("別の帳票"));
    // TearDown deletes just the window held by preview, so this one is deleted here.
    delete other.data();
}

TEST_F(PreviewTest, CloseButtonAndF10CloseTheWindowAndEndLaps) {
    // The window is closed once by the button and once by F10; both have to end the same way.
    for (bool byKey : {false, true}) {
        // Set again in each round, since closing the window turns it to 2.
        giLapPrint = 1;
        preview = SubPreviewShow();
        ASSERT_TRUE(preview);
        if (byKey)
            QTest::keyClick(preview, Qt::Key_F10);
        else
            click("cmdClose");
        // Closing only posts the deletion. The pointer turns null once the deletion is carried
        // out, so this has to come before the check.
        flushDeletes();
        EXPECT_FALSE(preview);
        EXPECT_EQ(giLapPrint, 2);
    }
}

TEST_F(PreviewTest, ReportWithoutPagesClosesTheWindow) {
    // The count comes back as 0, so the window closes during its own opening and the caller gets a
    // null pointer. The one message is the report's own.
    report.settings.rows = 0;
    EXPECT_EQ(SubPreviewShow(), nullptr);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("funRptTest該当ﾃﾞｰﾀがありません。 ")});

    boxes.clear();
    // The false marks the report as one without a preview. Its procedure returns 1 page, so a lack
    // of pages cannot be the reason for the null pointer.
    registerReport(QStringLiteral("Rpt999903"),
                   ReportEntry{[](ReportTarget&, qint32&, qint32&, DispatchView) { return 1; }, {}, false});
    gsRptID = QStringLiteral("Rpt999903");
    EXPECT_EQ(SubPreviewShow(), nullptr) << "printed only, never previewed";
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // Removed by hand: the fixture's report clears away its own two ids and not this one.
    unregisterReport(QStringLiteral("Rpt999903"));

    // An unregistered id also gives no window, but here an error message says so, unlike the
    // silent refusal above.
    gsRptID = QStringLiteral("Rpt123456");
    EXPECT_EQ(SubPreviewShow(), nullptr);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[PrintControl:")));
    flushDeletes();
}

TEST_F(PreviewTest, InTheMainWindowAMaximisedChildWithoutCloseBoxShowingPageOneOnReturn) {
    frmMain main;
    main.show();
    // Counted before the preview opens, because the main window brings a child window of its own;
    // the check at the end builds on this number.
    const qsizetype shellWindows = main.mdiArea()->subWindowList().size();  // the meet list
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    // No control box: no system menu, no minimise, maximise or close box.
    for (Qt::WindowType hint : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(sub->windowFlags() & hint) << hint;
    EXPECT_EQ(sub->systemMenu(), nullptr);

    // Print and close at the right end of the strip, wholly visible, print left of close.
    QApplication::processEvents();
    auto* close = child<QPushButton>("cmdClose");
    auto* print = child<QPushButton>("cmdPrint");
    EXPECT_LE(close->geometry().right(), preview->width());
    // Within 20 pixels of the right edge, so the button sits at the end of the strip and does not
    // drift inwards in a wide window.
    EXPECT_GT(close->geometry().right(), preview->width() - 20);
    EXPECT_LT(print->geometry().right(), close->geometry().left());

    // Moves to page 2, so that the return to page 1 on the next activation can be seen.
    click("CmdUp");
    reportRuns();
    QWidget* otherWidget = new QWidget;
    QMdiSubWindow* otherSub = main.mdiArea()->addSubWindow(otherWidget);
    otherSub->show();
    main.mdiArea()->setActiveSubWindow(otherSub);
    main.mdiArea()->setActiveSubWindow(sub);
    EXPECT_EQ(reportRuns(), 0) << "returning shows the kept pages";
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    EXPECT_EQ(preview->mlCurPage(), 1);
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Page 1")));

    click("cmdClose");
    flushDeletes();
    EXPECT_FALSE(preview);
    // The one extra window is the empty widget added above, still open; the preview has left the
    // list.
    EXPECT_EQ(main.mdiArea()->subWindowList().size(), shellWindows + 1);
}

// A screen opened from the tree while the preview is maximised leaves the preview as a
// strip behind it (one maximised window at a time), and the preview has no box to maximise it
// with: it takes the whole client area again whenever it is the active window, by a click on
// the strip or when the screen in front closes.
TEST_F(PreviewTest, APreviewLeftAsAStripByAnotherScreenTakesTheWholeAreaBackWhenActive) {
    frmMain main;
    main.show();
    // The test compares sizes and sends a click to a position, which needs a window that is really
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    preview = SubPreviewShow();
    ASSERT_TRUE(preview);
    auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->isMaximized());
    // The size of the whole client area, against which the window is measured after each return.
    const QSize whole = sub->size();

    // Adding the screen makes it active. It has a fixed size, so the preview cannot stay maximised
    // behind it.
    QMdiSubWindow* other = main.addChild(new FixedScreen);
    ASSERT_EQ(main.mdiArea()->activeSubWindow(), other);
    ASSERT_FALSE(sub->isMaximized()) << "left as a strip";
    ASSERT_LT(sub->height(), whole.height() / 2);
    // A click on the strip's title bar.
    QTest::mouseClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, 6));
    // The change back to full size may still be waiting in the event queue after the click.
    QApplication::processEvents();
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->size(), whole);

    // The screen in front again, then closed.
    main.mdiArea()->setActiveSubWindow(other);
    ASSERT_FALSE(sub->isMaximized());
    // Closed this time instead of left by a click, so the preview becomes active without being
    // touched.
    ASSERT_TRUE(main.closeForm(other->widget()));
    // Carries out the deletion of the closed screen before the active window is checked.
    flushDeletes();
    QApplication::processEvents();
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), sub);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_EQ(sub->size(), whole);
    // Each return is an activation, which shows page 1.
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(PreviewTest, SharedPreviewIsOneWindowThatShowsTheReportChosenLast) {
    frmMain main;
    main.show();
    preview = SubPreviewShowShared();
    ASSERT_TRUE(preview);
    EXPECT_EQ(reportRuns(), 1);
    // Leaves page 1, so the jump back to it for the next report can be seen.
    click("CmdUp");
    EXPECT_EQ(shownTexts().first(), QStringLiteral("試験帳票"));

    gsRptID = kOtherReportId;
    EXPECT_EQ(SubPreviewShowShared(), preview.data()) << "no new window";
    // The window is already open and in front, and still the new report runs exactly once: the
    // choice of another report replaces the kept pages.
    EXPECT_EQ(reportRuns(), 1) << "activated once";
    EXPECT_EQ(preview->mlCurPage(), 1);
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    EXPECT_EQ(shownTexts().first(), QStringLiteral("別の帳票"));

    // From another window: brought forward and activated, the report run once.
    QMdiSubWindow* otherSub = main.mdiArea()->addSubWindow(new QWidget);
    otherSub->show();
    main.mdiArea()->setActiveSubWindow(otherSub);
    // Empties the log, so the next count covers just the call that brings the window forward.
    reportRuns();
    // Back to the first report, whose pages were replaced by those of the other, so it has to be
    // run again.
    gsRptID = kTestReportId;
    EXPECT_EQ(SubPreviewShowShared(), preview.data());
    EXPECT_EQ(main.mdiArea()->activeSubWindow(), preview->parentWidget());
    EXPECT_EQ(reportRuns(), 1);
    EXPECT_EQ(shownTexts().first(), QStringLiteral("試験帳票"));

    // Opened while the shared window exists and for the same report, and still a separate window
    // results.
    QPointer<frmPreview> ownWindow = SubPreviewShow();
    EXPECT_NE(ownWindow.data(), preview.data()) << "the other callers get windows of their own";
    delete ownWindow.data();

    click("cmdClose");
    // The closed window has to be really gone before the shared preview is asked for again.
    flushDeletes();
    EXPECT_FALSE(preview);
    preview = SubPreviewShowShared();
    ASSERT_TRUE(preview) << "closed, it is made anew";
    EXPECT_EQ(preview->mlMaxPage(), 3);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST_F(PreviewTest, SharedPreviewWithoutDataClosesAndIsMadeAnewNextTime) {
    report.settings.rows = 0;
    EXPECT_EQ(SubPreviewShowShared(), nullptr);
    // Carries out the deletion of the window that closed for lack of data. The next request must
    // not be answered with that window.
    flushDeletes();
    // With rows again, the new window gets 3 pages, so nothing of the empty run is carried over.
    report.settings.rows = 45;
    preview = SubPreviewShowShared();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->mlMaxPage(), 3);
}
