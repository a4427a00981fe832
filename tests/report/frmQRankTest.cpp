// The qualifying-grade ranking menu in the main window, driven through its menu item,
// keys and the mouse: where it opens, the grade box, preview in the shared preview
// window, printing with its question and its buttons held while it prints, the text file
// into the folder chosen, and F10.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "report/PrintParameters.h"
#include "report/ReportScreens.h"
#include "report/frmPreview.h"
#include "report/frmQRank.h"
#include "reports/RecordListReports.h"
#include "shell/frmMain.h"
#include "support/DropText.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/TypeText.h"

namespace {

// The recorded prompt is compared with this text as a whole, so the bare \r between its sentences
// has to match too; the message after a file is written uses \r\n instead.
const QString kAllGrades = QStringLiteral(
    "出力資格級を指定していない為、全てのデータを出力します。\r件数によって多大な時間がかかる場合があります。\rよろしいですか？");

// Each test starts with the dialog already open in a shown main window, over a meet of one man
// with grade 3 and one woman with grade 12, so that both a grade limit and a sort order can be
// seen in the output.
class frmQRankTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The print parameters are global, so they are reset here and again in TearDown; otherwise
        // the grade and order chosen in one test would carry over into the next.
        gPrintParameters = PrintParameters{};
        // The buttons have to be sampled from inside the job, since they are enabled again by the
        // time the key press or click returns. Each job overwrites the flag, which therefore tells
        // about the latest one.
        printers.recordJobs([this] {
            if (dialog) heldWhilePrinting = !dialog->cmdPrint->isEnabled() && !dialog->cmdPreview->isEnabled() &&
                                            !dialog->cmdEnd->isEnabled();
        });
        meet.setting(QStringLiteral("基準日"), QStringLiteral("2026/04/01"));
        meet.addEvent({.uid = 1, .eventNumber = 1});
        meet.addEvent({.uid = 2, .eventNumber = 2, .sex = 2});
        meet.addSwimmer({.number = 101, .name = QStringLiteral("山田太郎")});
        meet.addSwimmer({.number = 201, .sex = 2, .name = QStringLiteral("高橋花子")});
        // The one-digit grade carries a leading space to match the width of "12級", and that space
        // comes back in the printed text "男子 3級".
        meet.addLane({.uid = 1, .lane = 4, .swimmer = 101, .goal = QStringLiteral(" 1:00.00"), .extra = {{"資格級", " 3級"}}});
        meet.addLane({.uid = 2, .lane = 4, .swimmer = 201, .goal = QStringLiteral(" 1:05.00"), .extra = {{"資格級", "12級"}}});
        registerReportScreens();
        registerRecordListReports();
        main = new frmMain;
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        if (QWidget* init = main->findForm(QStringLiteral("frmInit"))) main->closeForm(init);
        ASSERT_TRUE(main->GetMenuSet(true));
        main->runMenuItem(QStringLiteral("mnuQRank"));
        dialog = qobject_cast<frmQRank*>(main->findForm(QStringLiteral("frmQRank")));
        // The cast gives null both for a form that did not open and for one of another type. A
        // fatal failure in SetUp makes gtest skip the test body but still run TearDown, so the
        // tests may use dialog unchecked.
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        delete main;
        // Objects given to deleteLater() go only when their event is delivered, and no event loop
        // runs between tests, so the pending deletions are forced here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gPrintParameters = PrintParameters{};
    }
    // The key goes to whatever has the focus, as a real key press would, so the function keys are
    // tested from the control the user is in; the dialog itself is only the fallback.
    void key(Qt::Key k) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.data();
        QTest::keyClick(target, k);
        QApplication::processEvents();
    }
    void click(QAbstractButton* b) {
        // The click lands near the left edge because a radio button reacts only on its indicator
        // and label; the centre of a wide one could miss both.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
        QApplication::processEvents();
    }
    // The old grade is removed first, because the box refuses digits beyond two and would
    // otherwise reject the new ones.
    void typeGrade(const QString& text) {
        QTest::mouseClick(dialog->txtQ, Qt::LeftButton);
        QTest::keyClick(dialog->txtQ, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dialog->txtQ, Qt::Key_Backspace);
        typeText(dialog->txtQ, text);
    }
    frmPreview* preview() const { return qobject_cast<frmPreview*>(main->findForm(QStringLiteral("frmPreview"))); }
    // Finding a form by name cannot show that a second one exists, so the open forms are counted,
    // each comparison adding 0 or 1.
    int openCount(const QString& form) const {
        int n = 0;
        for (QWidget* w : main->openForms()) n += w->objectName() == form;
        return n;
    }
    // The grade column of a print job's page.
    static QStringList grades(const FakePrinters::Job& job) {
        // Only the position tells a grade from other text: x exactly 10 and y from 40 up to, but
        // not including, 282. The texts keep their recorded order, so comparing the list checks
        // the sorting as well.
        QStringList out;
        for (const auto& t : job.texts)
            if (t.x == 10 && t.y >= 40 && t.y < 282) out << t.text;
        return out;
    }

    // Members are destroyed in reverse order, so this one, declared first, goes last, after the
    // meet, the printers and the scripted boxes.
    ScopedProgramState state;
    MeetFixture meet;
    FakePrinters printers{{"Office-A"}, "Office-A"};
    ScriptedMsgBox boxes;
    ScriptedFileDialogs files;
    frmMain* main = nullptr;
    // A QPointer turns null when the dialog is deleted, which the F10 test relies on and the print
    // callback checks.
    QPointer<frmQRank> dialog;
    bool heldWhilePrinting = false;
    QTemporaryDir out;
};

}  // namespace

TEST_F(frmQRankTest, TheMenuOpensOneMenuAtTheTopLeftWithItsControls) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("資格級ﾗﾝｷﾝｸﾞ印刷"));
    auto* sub = qobject_cast<QMdiSubWindow*>(dialog->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog->optSort[0]->isChecked());
    // The grade box holds two digits: a third is refused aloud, the two kept.
    dialog->txtQ->setFocus();
    dialog->txtQ->selectAll();
    QTest::keyClicks(dialog->txtQ, QStringLiteral("123"));
    QApplication::processEvents();
    EXPECT_EQ(dialog->txtQ->text(), QStringLiteral("12"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    boxes.clear();
    EXPECT_EQ(dialog->cmdPreview->text(), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ (F3)"));
    EXPECT_EQ(dialog->cmdPrint->text(), QStringLiteral("印刷 (F4)"));
    EXPECT_EQ(dialog->cmdEnd->text(), QStringLiteral("終了 (F10)"));
    main->runMenuItem(QStringLiteral("mnuQRank"));
    EXPECT_EQ(openCount(QStringLiteral("frmQRank")), 1);
}

TEST_F(frmQRankTest, PreviewWithoutAGradeAsksNothingAndShowsEveryGradeInTheSharedPreview) {
    key(Qt::Key_F3);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->mlMaxPage(), 1);
    EXPECT_EQ(preview()->session().parameters().gsRptID, QStringLiteral("Rpt050100"));
    EXPECT_EQ(preview()->session().parameters().giQRankGrade, 0);
    // The order is the option's index plus one: optSort[0] gives 1 here, and optSort[1] gives 2
    // below.
    EXPECT_EQ(preview()->session().parameters().giQRankSort, 1);

    // The same window again, with the new choice.
    QApplication::setActiveWindow(main);
    main->runMenuItem(QStringLiteral("mnuQRank"));
    typeGrade(QStringLiteral("5"));
    click(dialog->optSort[1]);
    click(dialog->cmdPreview);
    EXPECT_EQ(openCount(QStringLiteral("frmPreview")), 1);
    EXPECT_EQ(preview()->session().parameters().giQRankGrade, 5);
    EXPECT_EQ(preview()->session().parameters().giQRankSort, 2);
}

TEST_F(frmQRankTest, PrintingEveryGradeAsksFirstAndHoldsTheButtonsWhileItPrints) {
    // The answer is set before the key is pressed, because the question is asked and answered
    // while the key is still being handled.
    boxes.answer(vbCancel);
    key(Qt::Key_F4);
    EXPECT_EQ(boxes.prompts(), QStringList{kAllGrades});
    // Only the bits of the button set are tested, so the style may carry others, such as an icon.
    EXPECT_EQ(boxes.last().style & vbOKCancel, vbOKCancel);
    EXPECT_TRUE(printers.jobs().empty());
    EXPECT_TRUE(dialog->cmdPrint->isEnabled());

    boxes.answer(vbOK);
    key(Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_EQ(grades(printers.jobs()[0]), (QStringList{"女子12級", "男子 3級"}));
    EXPECT_TRUE(heldWhilePrinting);
    EXPECT_TRUE(dialog->cmdPrint->isEnabled() && dialog->cmdPreview->isEnabled() && dialog->cmdEnd->isEnabled());

    // With a grade: no question; the order chosen.
    boxes.clear();
    typeGrade(QStringLiteral("１０"));  // full-width digits are the same grade
    EXPECT_EQ(dialog->txtQ->text(), QStringLiteral("10"));
    click(dialog->optSort[2]);
    click(dialog->cmdPrint);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(printers.jobs().size(), 2u);
    // The grade is a lower limit, not an exact match: 10 keeps the woman's 12 and drops the man's
    // 3.
    EXPECT_EQ(grades(printers.jobs()[1]), QStringList{QStringLiteral("女子12級")});
    EXPECT_EQ(giQRankSort, 3);
}

TEST_F(frmQRankTest, TheFileGoesIntoTheFolderChosenAndSaysSo) {
    files.answer(out.path());
    click(dialog->Drive1);
    EXPECT_EQ(dialog->folder(), out.path());
    click(dialog->cmdCSV);
    const QString name = QStringLiteral("QR_") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
    EXPECT_TRUE(QFile::exists(out.filePath(name)));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ファイル出力が完了しました\r\n出力先：") + out.path()});

    // A grade above every result: nothing to write, and it says so.
    boxes.clear();
    // The first file has to go, or its presence would hide whether the second run wrote anything.
    QFile::remove(out.filePath(name));
    typeGrade(QStringLiteral("20"));
    click(dialog->cmdCSV);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("該当ﾃﾞｰﾀがありません。")});
    EXPECT_FALSE(QFile::exists(out.filePath(name)));
}

// The grade box takes two digits, selected as it is entered. What is no grade (a letter, a
// sign) is refused as it is typed, pasted or dropped, with the program's message for a text
// that is no number ("入力範囲外です。", 数値入力チェック), and a digit past the box's room
// with the message of a full box (文字入力チェック): the box keeps what it held.
TEST_F(frmQRankTest, TheGradeBoxTakesTwoDigitsSelectedOnEntryRefusesTheRestAloudAndF10Closes) {
    dialog->txtQ->setText(QStringLiteral("3 "));
    main->activateWindow();
    // Without an active window the focus checks below would not hold, as focusWidget() reports the
    // focus of the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    dialog->optSort[1]->setFocus();
    QTest::keyClick(dialog->optSort[1], Qt::Key_Backtab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dialog->txtQ);
    EXPECT_EQ(dialog->txtQ->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->txtQ->selectedText(), QStringLiteral("3"));
    const QString refused = QStringLiteral("入力範囲外です。");
    const QString noNumber = QStringLiteral("数値入力チェック");
    const QString full = QStringLiteral("文字入力チェック");
    // Both refusals show the same prompt, so only the titles tell a text that is no number from a
    // full box.
    const auto titles = [this] {
        QStringList out;
        for (const auto& box : boxes.shown()) out << box.title;
        return out;
    };
    // "x" is refused, "1" replaces the selected 3, "-" is refused, "2" makes 12 and "3" finds the
    // box full: three messages, the last with the other title.
    QTest::keyClicks(dialog->txtQ, QStringLiteral("x1-23"));
    QApplication::processEvents();
    EXPECT_EQ(dialog->txtQ->text(), QStringLiteral("12"));
    EXPECT_EQ(boxes.prompts(), QStringList(3, refused));
    EXPECT_EQ(titles(), (QStringList{noNumber, noNumber, full}));
    EXPECT_EQ(QApplication::focusWidget(), dialog->txtQ);

    // Letters pasted over the grade, or dropped on the box emptied (where they would fit),
    // are refused whole.
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "pasted");
        dialog->txtQ->selectAll();
        if (dropped) QTest::keyClick(dialog->txtQ, Qt::Key_Backspace);
        // For the paste this is "12", left from the typing above; for the drop the box has just
        // been emptied. "1a" must not leave its digit behind either.
        const QString held = dialog->txtQ->text();
        boxes.clear();
        if (dropped) {
            dropText(dialog->txtQ, QStringLiteral("ab"));
        } else {
            QApplication::clipboard()->setText(QStringLiteral("1a"));
            QTest::keyClick(dialog->txtQ, Qt::Key_V, Qt::ControlModifier);
        }
        QApplication::processEvents();
        EXPECT_EQ(dialog->txtQ->text(), held);
        EXPECT_EQ(boxes.prompts(), QStringList{refused});
        EXPECT_EQ(titles(), QStringList{noNumber});
    }
    key(Qt::Key_F10);
    // The closed form is deleted later, so the pointer turns null only once that event has been
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST(QRankParameters, TheGradeBoxAndTheOptionGiveTheRankingsParameters) {
    // This test has no fixture to reset the globals, so it keeps a copy and puts it back at the
    // end; the EXPECT checks do not leave the function early.
    const PrintParameters saved = gPrintParameters;
    // Starts from a value other than the expected 0, so the check below proves that the call
    // itself clears it.
    giCountOnly = -1;
    EXPECT_TRUE(funSetQRankPara(QStringLiteral(" 7"), 1));
    EXPECT_EQ(gsRptID, QStringLiteral("Rpt050100"));
    EXPECT_EQ(giQRankGrade, 7);
    EXPECT_EQ(giQRankSort, 2);
    EXPECT_EQ(giCountOnly, 0);
    EXPECT_EQ(gsFontName1, QStringLiteral("ＭＳ ゴシック"));
    funSetQRankPara(QString(), 0);
    EXPECT_EQ(giQRankGrade, 0);
    EXPECT_EQ(giQRankSort, 1);
    // Text that is no number gives grade 0, the same as no limit, even though the box would have
    // refused these letters; the order is still taken from the index, 2 giving 3.
    funSetQRankPara(QStringLiteral("ab"), 2);
    EXPECT_EQ(giQRankGrade, 0);
    EXPECT_EQ(giQRankSort, 3);
    gPrintParameters = saved;
}
