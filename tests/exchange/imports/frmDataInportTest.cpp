// The import screen driven offscreen through keys and the mouse: opened from the Data
// menu and the tree, its controls as they start, a run of each kind with what it shows
// and stores, the start number's checks, the CSV file choice, a cancel while the run
// goes on (the buttons stay disabled and the window stays open until it returns), and
// the printed error list.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "exchange/ExchangeMainWindow.h"
#include "exchange/ExchangeScreens.h"
#include "exchange/ImportTestSupport.h"
#include "exchange/ScreenDriving.h"
#include "exchange/imports/frmDataInport.h"
#include "common/IniFile.h"
#include "platform/text/Cp932.h"
#include "setup/ScreenHost.h"
#include "shell/ScreenCatalog.h"
#include "shell/frmMain.h"
#include "support/FakePrinters.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"

// Declared ahead of the unnamed namespace so that the calls inside it mean the function defined at
// the end of the file. Declared within the namespace it would be a different function with no
// definition, and the link would fail.
void saveScreenshot(QWidget& screen, const QString& name);

namespace {

// The fixture holds one screen at a time, shown in its own host window. A test writes its input
// files first, calls open(), sets the fields by mouse and keys, starts a run and then compares the
// list, the status line and the stored tables. A run started by a key or a click has ended when
// that call returns, so the tests need no waiting.
class frmDataInportTest : public ImportTest {
protected:
    void TearDown() override {
        if (screen) host.close(screen);
    }
    // Opens a fresh screen in the host and gives it a fixed day, 1 June 2024, so that nothing it
    // derives from the current date can change with the day the tests run. The other helpers use
    // the pointer set here, so open() comes before them.
    frmDataInport* open() {
        screen = host.open(new frmDataInport);
        screen->setToday(QDate(2024, 6, 1));
        // The pointer goes back to null when the screen is deleted. TearDown then does not close a
        // dead object, and a test can tell from the pointer whether a key or a close has destroyed
        // the window.
        QObject::connect(screen, &QObject::destroyed, [this] { screen = nullptr; });
        return screen;
    }
    void click(QAbstractButton* b) { clickOn(b); }
    void type(QLineEdit* field, const QString& text) { typeInto(field, text); }
    void key(Qt::Key k) { pressKey(screen, k); }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < screen->List1->count(); ++i) out << screen->List1->item(i)->text();
        return out;
    }
    // The screen opened, team.csv chosen on the team tab with the file numbers kept, and F5.
    void importTeams(ScriptedFileDialogs& dialogs) {
        // The caller owns the dialogs object, so it can read the recorded requests and queue
        // further answers after the import. The file numbers are chosen so that the start number
        // plays no part.
        open();
        click(screen->OptIO[2]);
        screen->SSTab1->setCurrentIndex(1);
        // The answer has to be queued before the click, because the dialog opens and takes it
        // while the click is being handled.
        dialogs.answer(file("team.csv"));
        click(screen->cmdFileSel[1]);
        key(Qt::Key_F5);
    }
    // Three swimmers, of which the second is refused for its sex 5. The entries belong to 1 and 3,
    // so a test can see whether the entries of 3 still follow their swimmer when the numbers are
    // given anew.
    void threeSwimmerFiles() {
        writeRecords(file("SWCOMP.TXT"), {swcompRecord({.number = "1"}), swcompRecord({.number = "2", .sex = "5"}),
                                          swcompRecord({.number = "3"})});
        writeRecords(file("SWENT.TXT"), {swentRecord({.swimmer = "1"}), swentRecord({.swimmer = "3"})});
    }

    ScreenHost host;
    // Null before open() and again once the screen is destroyed.
    frmDataInport* screen = nullptr;
};

TEST_F(frmDataInportTest, StartsWithTheSwimmerChoicesAndNumberingFromOne) {
    open();
    saveScreenshot(*screen, QStringLiteral("frmDataInport"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("SCMSYS・CSV取込"));
    EXPECT_EQ(screen->SSTab1->currentIndex(), 0);
    EXPECT_EQ(screen->SSTab1->tabText(0), QStringLiteral("ＳＣＭＳＹＳ"));
    EXPECT_EQ(screen->SSTab1->tabText(1), QStringLiteral("ＣＳＶファイル"));
    EXPECT_TRUE(screen->OptSCM[0]->isChecked());
    EXPECT_TRUE(screen->OptCsv[0]->isChecked());
    EXPECT_TRUE(screen->OptIO[1]->isChecked());
    EXPECT_EQ(screen->txtNo->text(), QStringLiteral("1"));
    EXPECT_TRUE(screen->Label1->text().isEmpty());
    EXPECT_EQ(screen->PrgBar->value(), 0);
    EXPECT_EQ(screen->cmdRead->text(), QStringLiteral("実行 (F5)"));
    EXPECT_EQ(screen->cmdWrite->text(), QStringLiteral("印刷 (F4)"));
    EXPECT_EQ(screen->CmdCancel->text(), QStringLiteral("中止 (F9)"));
    EXPECT_EQ(screen->Command3->text(), QStringLiteral("終了 (F10)"));
    // Every control lies inside the window and shows its caption whole.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // Controls on the tab page that is not in front are hidden and so not measured here. The
        // children of the tab bar are left out because the bar places them itself.
        if (!w->isVisibleTo(screen) || qobject_cast<QTabBar*>(w->parentWidget())) continue;
        // A control's own position is relative to its parent, such as a group box or tab page, so
        // it is mapped to the screen before it is compared with the window's rectangle.
        const QRect inWindow(w->mapTo(screen, QPoint(0, 0)), w->size());
        EXPECT_TRUE(screen->rect().contains(inWindow)) << w->metaObject()->className();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
    }
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_LE(sub->width(), 1280);
    EXPECT_LE(sub->height(), 1024);
}

TEST_F(frmDataInportTest, F5ImportsTheSwimmersOfTheFolderTypedAndListsTheRefusedOnes) {
    threeSwimmerFiles();
    open();
    type(screen->DirSCM, dir.path());
    type(screen->txtNo, QStringLiteral("101"));
    key(Qt::Key_F5);
    // Numbering starts at 101: swimmer 1 gets 101, swimmer 2 is refused without using up a number,
    // and swimmer 3 gets 102.
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{101, 102}));
    EXPECT_EQ(count(QStringLiteral("エントリー WHERE 選手番号 = 102")), 1);
    // The line shows the number in the file, 2, and then the new number the swimmer would have
    // had, 102. That number was still free afterwards and went to swimmer 3.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("          2        102     性別に誤りがあります")});
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("取り込みが完了しました"));
    EXPECT_EQ(screen->PrgBar->value(), screen->PrgBar->maximum());
    EXPECT_TRUE(screen->cmdRead->isEnabled());
    saveScreenshot(*screen, QStringLiteral("frmDataInport-after-run"));
}

TEST_F(frmDataInportTest, AStartNumberThatIsNoWholeNumberIsRefusedBeforeAnythingRuns) {
    threeSwimmerFiles();
    open();
    // An old line is put in so that the empty list checked below shows that pressing the button
    // clears it even when the start number is refused.
    screen->List1->addItem(QStringLiteral("an earlier line"));
    type(screen->DirSCM, dir.path());
    struct Case {
        QString typed;
        QString message;
    };
    // Two messages are told apart: text that is no number at all, and a number that is not a whole
    // one from 1 to 99999. So -5, 1.5 and 0 get the second message and abc the first.
    const Case cases[] = {{QStringLiteral("abc"), QStringLiteral("先頭の登録Ｎｏは数値で入力して下さい")},
                          {QStringLiteral("-5"), QStringLiteral("先頭の登録Ｎｏは1～99999の整数で入力して下さい")},
                          {QStringLiteral("1.5"), QStringLiteral("先頭の登録Ｎｏは1～99999の整数で入力して下さい")},
                          {QStringLiteral("0"), QStringLiteral("先頭の登録Ｎｏは1～99999の整数で入力して下さい")}};
    for (const Case& c : cases) {
        // Emptied for each case, so that the comparison below sees the message of this press
        // alone.
        boxes.clear();
        type(screen->txtNo, c.typed);
        click(screen->cmdRead);
        EXPECT_EQ(boxes.prompts(), QStringList{c.message}) << c.typed.toStdString();
        EXPECT_EQ(boxes.last().icon(), vbInformation);
        EXPECT_EQ(screen->List1->count(), 0);
    }
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 0);
}

TEST_F(frmDataInportTest, TheFileNumbersOptionDoesNotLookAtTheStartNumber) {
    threeSwimmerFiles();
    open();
    type(screen->DirSCM, dir.path());
    // With new numbering this text would be refused with a message. Here the run goes through, and
    // swimmers 1 and 3 keep the numbers they have in the file.
    type(screen->txtNo, QStringLiteral("xyz"));
    click(screen->OptIO[2]);
    EXPECT_TRUE(screen->OptIO[2]->isChecked());
    EXPECT_FALSE(screen->OptIO[1]->isChecked());
    click(screen->cmdRead);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(numbers(QStringLiteral("選手マスター"), QStringLiteral("選手番号")), (QList<qint64>{1, 3}));
}

TEST_F(frmDataInportTest, ACancelDuringTheRunKeepsTheButtonsDisabledAndTheWindowOpenUntilItReturns) {
    threeSwimmerFiles();
    open();
    type(screen->DirSCM, dir.path());
    click(screen->OptIO[2]);
    bool checked = false;
    // The function is called from inside the run, while the key press further down is still being
    // handled. It may be called more than once, so the flag limits the checks to the first pause;
    // the same flag later proves that a pause took place at all.
    screen->setOnPause([&] {
        if (checked) return;
        checked = true;
        EXPECT_TRUE(screen->running());
        key(Qt::Key_F5);  // nothing: a run goes on
        click(screen->CmdCancel);
        EXPECT_FALSE(screen->cmdRead->isEnabled());
        EXPECT_FALSE(screen->cmdWrite->isEnabled());
        EXPECT_FALSE(screen->Command3->isEnabled());
        // close() returns false when the window refuses the close event, which it has to do here
        // because the run is still using the screen.
        EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(screen->parentWidget())->close());
        key(Qt::Key_F10);
        // Had F10 deleted the screen, the handler set in open() would have made this pointer null.
        EXPECT_NE(screen, nullptr);
    });
    // Everything in the function above happens within this call, which returns after the cancelled
    // run has ended and the buttons are enabled again.
    key(Qt::Key_F5);
    EXPECT_TRUE(checked);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("取り込みを中止しました"));
    EXPECT_EQ(count(QStringLiteral("選手マスター")), 0);
    EXPECT_TRUE(screen->cmdRead->isEnabled());
    EXPECT_TRUE(screen->Command3->isEnabled());
    // Cancel with no run changes nothing.
    click(screen->CmdCancel);
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("取り込みを中止しました"));
}

TEST_F(frmDataInportTest, ChoosingACsvFileSelectsItsOptionAndEmptiesTheOtherBox) {
    ScriptedFileDialogs dialogs;
    open();
    screen->SSTab1->setCurrentIndex(1);
    // The answers are used up in this order, one for each click on a file button below.
    dialogs.answer(file("team.csv")).answer(file("sensyu.csv")).answer(QString());
    click(screen->cmdFileSel[1]);
    EXPECT_TRUE(screen->OptCsv[1]->isChecked());
    EXPECT_EQ(screen->txtCSV[1]->text(), file("team.csv"));
    click(screen->cmdFileSel[0]);
    EXPECT_TRUE(screen->OptCsv[0]->isChecked());
    EXPECT_EQ(screen->txtCSV[0]->text(), file("sensyu.csv"));
    EXPECT_TRUE(screen->txtCSV[1]->text().isEmpty());
    click(screen->cmdFileSel[1]);  // cancelled: the dialog's last file name
    EXPECT_TRUE(screen->OptCsv[1]->isChecked());
    // The name chosen last, sensyu.csv, moves from the first box to the second, because the second
    // button was clicked; the box of the other option is emptied as after a real choice.
    EXPECT_EQ(screen->txtCSV[1]->text(), file("sensyu.csv"));
    EXPECT_TRUE(screen->txtCSV[0]->text().isEmpty());
    saveScreenshot(*screen, QStringLiteral("frmDataInport-csv"));
    ASSERT_EQ(dialogs.requests().size(), 3u);
    EXPECT_EQ(dialogs.requests()[0].caption, QStringLiteral("ファイル選択"));
}

TEST_F(frmDataInportTest, TheCsvTeamFileImportsFromTheSecondTabAndItsErrorListPrints) {
    QStringList lines{QStringLiteral("番号,名前,カナ,地域,加盟,学校,クラス,性別,種目,タイム")};
    // Sixty teams with sex 9 are refused and the 61st, with sex 1, is stored. Sixty error lines
    // are more than the 50 of one page, so the printout needs a second.
    for (int i = 1; i <= 60; ++i) lines << QStringLiteral("%1,チーム%1,ﾁｰﾑ,0,13025,2,0,9,60200,205.00").arg(i);
    lines << QStringLiteral("61,チーム61,ﾁｰﾑ,0,13025,2,0,1,60200,205.00");
    writeCsvLines(file("team.csv"), lines);
    ScriptedFileDialogs dialogs;
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    importTeams(dialogs);
    EXPECT_EQ(numbers(QStringLiteral("チームマスター"), QStringLiteral("チーム番号")), QList<qint64>{61});
    ASSERT_EQ(screen->List1->count(), 60);
    EXPECT_EQ(screen->List1->item(0)->text(), QStringLiteral("          2          1     性別が正しくありません。"));
    key(Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    // Fifty lines on the first page and ten on the second, which starts with the title again.
    EXPECT_EQ(printers.jobs()[0].pages, 2);
    EXPECT_EQ(printers.jobs()[0].textsOfPage(2).first(), QStringLiteral("ＣＳＶチーム取り込みエラーリスト"));
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("印刷が完了しました"));
    // A tab change clears the status line and the bar.
    screen->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(screen->Label1->text().isEmpty());
    EXPECT_EQ(screen->PrgBar->value(), 0);
}

// Without a printer the error list becomes a PDF offered under its title in the output
// folder, and the message that it was written names the folder.
TEST_F(frmDataInportTest, WithoutAPrinterTheErrorListIsAPdfInTheOutputFolder) {
    writeCsvLines(file("team.csv"), {QStringLiteral("番号,名前,カナ,地域,加盟,学校,クラス,性別,種目,タイム"),
                                     QStringLiteral("1,チーム1,ﾁｰﾑ,0,13025,2,0,9,60200,205.00")});
    // The output folder has to be set before F4, since both the name offered for the PDF and the
    // message take it from there.
    ASSERT_TRUE(funINIWrite(QStringLiteral("Path"), QStringLiteral("Output"), dir.path()));
    ScriptedFileDialogs dialogs;
    FakePrinters printers;  // none installed
    importTeams(dialogs);
    ASSERT_EQ(screen->List1->count(), 1);
    boxes.clear();
    dialogs.answer(file("errors.pdf"));
    key(Qt::Key_F4);
    // The first request was for the CSV file, the second is for the PDF.
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_TRUE(dialogs.requests()[1].directory.startsWith(file("ＣＳＶチーム取り込みエラーリスト")))
        << dialogs.requests()[1].directory.toStdString();
    EXPECT_TRUE(QFile::exists(file("errors.pdf")));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("PDFファイル「errors.pdf」を作成しました。\r\n出力先：") + dir.path()});
}

// A long message is never cut: it wraps in the list (the printed list wraps too; see
// the error-list print's tests).
TEST_F(frmDataInportTest, LongMessagesWrapInTheList) {
    writeCsvLines(file("team.csv"), {QStringLiteral("番号,名前,カナ,地域,加盟,学校,クラス,性別,種目,タイム"),
                                     QStringLiteral("1,チーム1,ﾁｰﾑ,0,13025,2,0,1,60200,205.00"),
                                     QStringLiteral("2,チーム2,ﾁｰﾑ,0,13025,2,0,1")});
    ScriptedFileDialogs dialogs;
    importTeams(dialogs);
    // Lets waiting layout events run before the item's rectangle is measured.
    QApplication::processEvents();
    ASSERT_EQ(screen->List1->count(), 1);
    const QString message = QStringLiteral("3行目、項目数が足りません（8項目、10項目以上必要）");
    EXPECT_TRUE(listed()[0].endsWith(message)) << listed()[0].toStdString();
    const QListWidget* list = screen->List1;
    const QRect shown = list->visualItemRect(list->item(0));
    EXPECT_LE(shown.right(), list->viewport()->width()) << "the line runs past the list";
    // Two text lines or more in height mean a wrap. The check after it makes sure that the text is
    // really wider than the list, without which this test would show nothing about wrapping.
    EXPECT_GE(shown.height(), 2 * list->fontMetrics().height()) << "the message is not wrapped";
    EXPECT_GT(list->fontMetrics().horizontalAdvance(listed()[0]), list->viewport()->width())
        << "the message would fit on one line: no wrap to show";
}

TEST_F(frmDataInportTest, PrintingAnEmptyListSaysSoAndPrintsNothing) {
    // A printer is installed, so the absence of a job comes from the empty list and not from a
    // missing printer.
    FakePrinters printers({QStringLiteral("Printer1")}, QStringLiteral("Printer1"));
    printers.recordJobs();
    open();
    click(screen->cmdWrite);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("印刷するデータがありません")});
    EXPECT_TRUE(printers.jobs().empty());
}

TEST_F(frmDataInportTest, TheFolderChooserFillsTheFolderAndTheTeamFileImports) {
    writeRecords(file("SWTEAM.TXT"), {swteamRecord({.number = "4"})});
    ScriptedFileDialogs dialogs;
    open();
    // The folder chooser takes its answer from the same queue as the file dialogs.
    dialogs.answer(dir.path());
    click(screen->cmdDirSel);
    EXPECT_EQ(screen->DirSCM->text(), dir.path());
    click(screen->OptSCM[1]);
    click(screen->OptIO[2]);
    click(screen->cmdRead);
    EXPECT_EQ(numbers(QStringLiteral("チームマスター"), QStringLiteral("チーム番号")), QList<qint64>{4});
    EXPECT_EQ(screen->importName(), QStringLiteral("ＳＣＭチーム取り込み"));
}

// "ﾏｲ" is CF B2 in CP932, which is also a well-formed UTF-8 character.
TEST_F(frmDataInportTest, ATeamFileWithAHalfWidthReadingImportsWithoutAnEncodingFault) {
    writeRecords(file("SWTEAM.TXT"),
                 {swteamRecord({.number = "1", .name = QStringLiteral("MAI SC"), .kana = QStringLiteral("ﾏｲ")})});
    open();
    type(screen->DirSCM, dir.path());
    click(screen->OptSCM[1]);
    click(screen->OptIO[2]);
    key(Qt::Key_F5);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(screen->Label1->text(), QStringLiteral("取り込みが完了しました"));
    // Trailing blanks are trimmed so that padding in the stored columns does not matter. Name and
    // reading are joined by a bar to check both with one query.
    EXPECT_EQ(value(QStringLiteral("SELECT RTRIM(チーム名) || '|' || RTRIM(ヨミガナ) FROM チームマスター WHERE チーム番号 = 1")),
              QStringLiteral("MAI SC|ﾏｲ"));
}

// ---------------------------------------------------------------- in the main window

class frmDataInportInMainWindow : public ExchangeMainWindowTest {};

TEST_F(frmDataInportInMainWindow, TheDataMenuAndTheTreeNodeOpenTheScreenOnceAtTheTopLeft) {
    auto* screen = qobject_cast<frmDataInport*>(openFromMenu(QStringLiteral("mnuDataInport"), QStringLiteral("frmDataInport")));
    ASSERT_NE(screen, nullptr);
    // The position is that of the surrounding window in the main window's area, not of the screen
    // within it.
    EXPECT_EQ(screen->parentWidget()->pos(), QPoint(0, 0));
    // The tree's node, double-clicked, brings the same window to the front.
    EXPECT_EQ(openFromTree(QStringLiteral("DataInport"), QStringLiteral("frmDataInport")), 1);
    saveScreenshot(*main, QStringLiteral("frmDataInport-in-main"));
}

}  // namespace

#include <QDir>
#include <QPixmap>

// Draws the widget with its children into an image and saves it as a PNG under the given name.
// Without the environment variable it does nothing, so an ordinary test run leaves no pictures
// behind; the folder is created when it is not there yet.
void saveScreenshot(QWidget& screen, const QString& name) {
    const QString dir = qEnvironmentVariable("MIORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    screen.grab().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
}
