// The achievers screen driven offscreen through keys and the mouse: what it shows when
// it opens, the rank limit and the print name, the selection file, Shift+A, the SCMSYS
// run with its folder and drive checks and what it writes, the list and text-file
// buttons, a failing run, the output limit, the folder chooser, and the Data menu.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "exchange/ScreenDriving.h"
#include "AchieverTestSupport.h"
#include "exchange/ExchangeMainWindow.h"
#include "common/ProgramFolder.h"
#include "exchange/ExchangeScreens.h"
#include "exchange/achievers/frmDataStd.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp932.h"
#include "report/PrintParameters.h"
#include "report/frmPreview.h"
#include "reports/RecordListReports.h"
#include "support/FakePrinters.h"
#include "setup/ScreenHost.h"
#include "shell/AppGlobals.h"
#include "shell/frmMain.h"
#include "support/FakeVolume.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"
#include "support/StatementTrap.h"
#include "support/TextFileKinds.h"

// Drives the achievers screen as a user would, with keys, clicks and scripted answers to its boxes
// and folder choosers, and checks the widgets, the boxes, the staged rows and the files in a
// temporary folder. The fixture fills the meet before the screen opens, because the screen reads
// its lists and standards while opening. Answers have to be given before the click or key that
// asks for them. Fake volumes decide which drive question a run asks, and a recording list output
// can stand in for the real print and text-file output.
void saveScreenshot(QWidget& screen, const QString& name);

namespace {

const QString kFree = QStringLiteral("自由形");
const QString k100 = QStringLiteral(" 100m");
// Asked when the output folder lies on a hard disk; Cancel ends the run there and OK lets it go
// on.
const QString kNotFloppy = QStringLiteral("バックアップ先がフロッピードライブではありません。\r\nよろしいですか？");

// A list output that records what the screen asks of it.
class RecordingListOutput final : public AchieverListOutput {
public:
    // Puts itself in as the program's list output for as long as it lives and remembers the one
    // before it, which the destructor puts back. It has to exist before the button or key that
    // prints or writes.
    RecordingListOutput() { m_previous = setAchieverListOutput(this); }
    ~RecordingListOutput() override { setAchieverListOutput(m_previous); }
    bool print(QWidget*, bool preview, const AchieverListParameters& p) override {
        calls << (preview ? QStringLiteral("preview") : QStringLiteral("print"));
        last = p;
        // Counted during the call, which shows that the rows were already staged when the screen
        // asked for the list.
        rowsAtCall = int(readStagedRows().size());
        return answer;
    }
    bool writeTextFile(const QString& folder, const AchieverListParameters& p) override {
        calls << QStringLiteral("file ") + folder;
        last = p;
        rowsAtCall = int(readStagedRows().size());
        return answer;
    }
    QStringList calls;
    AchieverListParameters last;
    // Stays -1 until a call comes, so a call with an empty table, giving 0, can be told from no
    // call.
    int rowsAtCall = -1;
    // What both calls report back to the screen; false plays an output that failed.
    bool answer = true;

private:
    AchieverListOutput* m_previous = nullptr;
};

class frmDataStdTest : public AchieverTest {
protected:
    // Three swimmers cover the ways of finding an affiliation: 7 has a plain one, 12 names its
    // main one through 主所属 4, and 345 has none. Swimmer 7 swims 1:01.00 against the standard of
    // 1:02.00; 345 misses it with 1:03.00 but is placed second, so a rank limit can bring him in.
    // The screen is not opened here, so that a case can still change the meet or the volumes.
    void SetUp() override {
        meet.setting(QStringLiteral("選手使用所属"), 2);
        meet.addSwimmer({.number = 7, .name = QStringLiteral("山田太郎"), .affiliation = QStringLiteral("みなとＳＣ")});
        meet.addSwimmer({.number = 12, .name = QStringLiteral("長い名前の選手さん"),
                         .extra = {{"主所属", 4}, {"所属名称２", "港中学校水泳部"}}});
        meet.addSwimmer({.number = 345, .name = QStringLiteral("所属なし"), .extra = {{"主所属", QVariant()}}});
        meet.addEntry({.swimmer = 7, .entryTime = " 1:05.00 "});
        meet.addEntry({.swimmer = 12, .entryTime = " 1:06.00 "});
        meet.addTeam({.number = 3, .name = QStringLiteral("みなとＡ")});
        standard(1, 1, kFree, k100, " 1:02.00");
        const int e = event(1, kFree, k100);
        result(e, 7, " 1:01.00 ");
        result(e, 345, " 1:03.00 ");
    }
    // A case may have closed the screen itself; the pointer is then null and there is nothing left
    // to close.
    void TearDown() override {
        if (screen) host.close(screen);
    }
    frmDataStd* open() {
        screen = host.open(new frmDataStd);
        // The form is deleted when it closes, so the pointer is cleared at that moment. Without
        // this TearDown would close a form that no longer exists.
        QObject::connect(screen, &QObject::destroyed, [this] { screen = nullptr; });
        return screen;
    }
    void click(QAbstractButton* b) { clickOn(b); }
    void type(QLineEdit* field, const QString& text) { typeInto(field, text); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { pressKey(screen, k, modifiers); }
    // Clicks the middle of the row as drawn. The row is scrolled into view first because the click
    // goes to a position in the viewport. Picks add up: clicking a second row keeps the first
    // selected.
    void pick(QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
        QApplication::processEvents();
    }
    QStringList items(const QListWidget* list) const {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Gives the first five characters of each selected row, which hold the right-aligned number ("
    // 12"), in the order of the list and not of the clicks.
    QStringList selected(const QListWidget* list) const {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) out << list->item(i)->text().left(5);
        return out;
    }
    // The output folder chosen through its chooser.
    void chooseOutput(const QString& folder) {
        // The answer has to be waiting before the click, since the click itself opens the chooser.
        dialogs.answer(folder);
        click(screen->Drive1);
    }
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // Opens the screen, output to a hard disk, with the first statement that starts with
    // `sqlStart` failing; whether it failed.
    bool openWithAFailingRead(const QString& sqlStart) {
        // The trap lasts until this function returns, so it covers all the reads made while the
        // screen opens but none made later by the case.
        StatementTrap trap(sqlStart, StatementTrap::failStatement);
        reopenProgramMeet(meet.path());
        // On a hard disk every run that gets as far as the drive check asks a question, so a run
        // that should not have started shows itself by a box.
        volumes.add(out.path(), 500'000'000LL, VolumeKind::Fixed);
        open();
        return trap.fired();
    }
    // Every way of starting a run: F5, F3, F4 and their buttons (a question answered OK),
    // the boxes cleared first.
    void tryEveryRun() {
        boxes.clear();
        // With OK waiting, a run that did start would get past the hard-disk question and leave a
        // file or a list call to be seen.
        boxes.answer(vbOK);
        for (Qt::Key k : {Qt::Key_F5, Qt::Key_F3, Qt::Key_F4}) key(k);
        click(screen->CmdExit);
        click(screen->cmdCSV);
        click(screen->CmdPrint);
    }

    ScopedProgramState state;
    ScreenHost host;
    ScriptedFileDialogs dialogs;
    FakeVolume volumes;
    QTemporaryDir out;
    // Null before open() and again once the form has been deleted.
    frmDataStd* screen = nullptr;
};

// ------------------------------------------------------------------ opening

TEST_F(frmDataStdTest, OpensWithTheStandardsTheListsAndTheDefaults) {
    // Plants a row as an earlier run would have left it, then closes the work database so that the
    // screen has to open it by itself.
    openWorkDatabase();
    recreateWorkTable(kStagingTable);
    writeStagedRows({{QStringLiteral("  999"), {"1", "3", "1", " 1"}, QStringLiteral(" 2:00.00"), false}});
    gdbTemp.Close();
    open();
    saveScreenshot(*screen, QStringLiteral("frmDataStd"));
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("標準記録突破者出力"));
    // All five standards are offered, though SetUp gives rows to the first one alone.
    EXPECT_EQ(screen->cmbName->count(), 5);
    EXPECT_EQ(screen->cmbName->currentText(), QStringLiteral(" 1: 標準１"));
    EXPECT_EQ(screen->txtStdName->text(), QStringLiteral("標準１"));
    EXPECT_TRUE(screen->optSelType[0]->isChecked());
    EXPECT_TRUE(screen->optLimit[0]->isChecked());
    EXPECT_TRUE(screen->Option1[0]->isChecked());
    EXPECT_TRUE(screen->Check1->isChecked() && screen->Check2->isChecked() && screen->Check3->isChecked());
    EXPECT_TRUE(screen->OptPrint[1]->isChecked());
    EXPECT_TRUE(screen->Text1->text().isEmpty());
    EXPECT_FALSE(screen->ProgressBar1->isVisible());
    EXPECT_EQ(screen->txtFileName->text(), QStringLiteral("特枠選手.txt"));
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("標準記録が設定されている競技のみ出力されます。出力先を選択してください。"));
    // Swimmers: number, name in 14 bytes, main affiliation in 12 (主所属 4: the meet's slot 2).
    EXPECT_EQ(items(screen->List2), (QStringList{QStringLiteral("    7  山田太郎        みなとＳＣ  "),
                                                 QStringLiteral("   12  長い名前の選    港中学校水泳"),
                                                 QStringLiteral("  345  所属なし        ")}));
    // The name is padded to 28 bytes: four full-width characters take 8, followed by 20 blanks.
    EXPECT_EQ(items(screen->List1), QStringList{QStringLiteral("    3 みなとＡ") + QString(20, u' ')});
    // The work table is made anew: the last run's rows are gone.
    EXPECT_TRUE(readStagedRows().empty());
    // The form sits inside an MDI subwindow, so position, outer width and the missing maximize
    // button belong to its parent widget.
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // The division is between whole numbers and gives 835 pixels, frame included.
    EXPECT_EQ(sub->frameGeometry().width(), 12530 / 15);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(frmDataStdTest, ListsThatCouldNotBeReadLeaveNothingToPickOrWrite) {
    // Another terminal holds the teams while the screen opens: the swimmers were read,
    // the teams were not.
    ASSERT_TRUE(openWithAFailingRead(QStringLiteral("SELECT * FROM チームマスター ORDER BY")));
    EXPECT_EQ(boxes.prompts().size(), 1);  // the read's error, once
    // No half of the lists stays to be picked from.
    EXPECT_EQ(screen->List2->count(), 0);
    EXPECT_EQ(screen->List1->count(), 0);

    // A selection file naming a swimmer and a team is not half taken.
    const QString picks = out.filePath(QStringLiteral("picks.txt"));
    QFile file(picks);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("S000012\r\nT000003\r\n");
    file.close();
    type(screen->txtFileName, picks);
    click(screen->cmdLoad);

    // Nothing is staged or written from the screen that did not load.
    RecordingListOutput list;
    chooseOutput(out.path());
    tryEveryRun();
    // tryEveryRun clears the boxes first, so this covers the attempted runs and not the error
    // shown while opening.
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join(u'|'));
    // The one file there is the selection file written above.
    EXPECT_EQ(filesIn(out.path()), QStringList{QStringLiteral("picks.txt")});
    EXPECT_TRUE(list.calls.isEmpty());
    // Loading and saving are disabled here too, because there are no lists to pick from.
    for (QPushButton* b : {screen->CmdExit, screen->cmdCSV, screen->CmdPrint, screen->cmdLoad, screen->cmdSave})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->text());
}

// Standards that could not be read are told once: no run is offered that would then ask
// for a standard to be chosen; the lists and the selection file stay usable.
TEST_F(frmDataStdTest, StandardsThatCouldNotBeReadAreToldOnceAndNothingIsRun) {
    ASSERT_TRUE(openWithAFailingRead(QStringLiteral("SELECT 記録名称 FROM 新記録名称")));
    ASSERT_EQ(boxes.prompts().size(), 1);  // the read's error
    EXPECT_EQ(screen->cmbName->count(), 0);
    // Swimmers and teams do not depend on the names of the standards, so both lists are filled.
    EXPECT_EQ(screen->List2->count(), 3);
    EXPECT_EQ(screen->List1->count(), 1);

    RecordingListOutput list;
    chooseOutput(out.path());
    tryEveryRun();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join(u'|'));
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    EXPECT_TRUE(list.calls.isEmpty());
    for (QPushButton* b : {screen->CmdExit, screen->cmdCSV, screen->CmdPrint})
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->text());
    // Picks can still be loaded and saved; what is missing is needed by the runs alone.
    for (QPushButton* b : {screen->cmdLoad, screen->cmdSave}) EXPECT_TRUE(b->isEnabled()) << qPrintable(b->text());
}

TEST_F(frmDataStdTest, TheRankLimitIsAWholeNumberOrEmptyOnLeavingIt) {
    open();
    // Pairs of typed and remaining text. Zero and negative numbers are cleared, a fraction is cut
    // and not rounded ("5.7" gives "5"), and full-width digits become plain ones, also after a
    // full-width blank.
    const struct {
        QString typed;
        QString kept;
    } cases[] = {{"abc", "abc"},  // no number: kept as typed, for the run to refuse
                 {"0", ""},      {"-3", ""}, {"12", "12"}, {"5.7", "5"}, {"１２", "12"}, {"\u3000３", "3"}};
    for (const auto& c : cases) {
        type(screen->Text1, c.typed);
        // The text is tidied when the field loses the focus, so the focus has to move before the
        // result can be read.
        screen->txtStdName->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(screen->Text1->text(), c.kept) << c.typed.toStdString();
    }
    // A run reads the limit the same way, also straight from a function key.
    screen->Text1->setFocus();
    // The focus stays in the field, so the text is still "5.7". Both request() and
    // listParameters() must work out 5 from it without waiting for the field to be left.
    screen->Text1->setText(QStringLiteral("5.7"));
    EXPECT_EQ(screen->request().options.rankLimit, 5);
    EXPECT_EQ(screen->listParameters().rankLimit, 5);
}

// A rank limit that cannot be read stops the run with a message: it is never taken as
// no limit, and nothing is extracted, printed or written.
TEST_F(frmDataStdTest, ARankLimitThatCannotBeReadIsRefused) {
    RecordingListOutput list;
    open();
    // Starts with a digit, but the character after it makes the whole text no number; it must not
    // be read as 3.
    type(screen->Text1, QStringLiteral("3位"));
    click(screen->CmdPrint);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("順位指定には数字を入力して下さい。")});
    EXPECT_TRUE(list.calls.isEmpty());
    EXPECT_TRUE(readStagedRows().empty());
    // The click moved the focus to the button; the refusal brings it back to the field to be
    // corrected.
    EXPECT_TRUE(screen->Text1->hasFocus());
}

TEST_F(frmDataStdTest, ChoosingAStandardPutsItsNameIntoThePrintNameCutOrPaddedToTen) {
    open();
    screen->cmbName->setFocus();
    QTest::keyClick(screen->cmbName, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(screen->txtStdName->text(), QStringLiteral("標準２"));
    // The category is 100 times the number of the standard, so the second one gives 200.
    EXPECT_EQ(screen->listParameters().category, 200);
    // The width is counted in characters, not bytes: three full-width characters and seven blanks
    // make ten.
    EXPECT_EQ(screen->listParameters().printName, QStringLiteral("標準２       "));
    type(screen->txtStdName, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(screen->listParameters().printName, QStringLiteral("ABCDEFGHIJ"));
    // The unit follows the Option1 pair. The first button is the default and judges to tenths; the
    // second one, clicked next, judges to hundredths.
    EXPECT_EQ(screen->listParameters().judgeUnit, QStringLiteral("判定対象    1/10秒まで"));
    click(screen->Option1[1]);
    EXPECT_EQ(screen->listParameters().judgeUnit, QStringLiteral("判定対象   1/100秒まで"));
}

// ------------------------------------------------------------------ special slots and the selection file

TEST_F(frmDataStdTest, ShiftAPicksEveryoneButIsALetterInATextBox) {
    open();
    screen->List2->setFocus();
    // The letter without Shift must leave the lists alone.
    key(Qt::Key_A);
    EXPECT_TRUE(selected(screen->List2).isEmpty());
    key(Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(selected(screen->List2).size(), 3);
    EXPECT_EQ(selected(screen->List1).size(), 1);
    // CmdSKjo clears the swimmers and CmdTKjo the teams; each leaves the other list as it is.
    click(screen->CmdSKjo);
    click(screen->CmdTKjo);
    EXPECT_TRUE(selected(screen->List2).isEmpty() && selected(screen->List1).isEmpty());
    type(screen->txtStdName, QStringLiteral("A"));
    // With the focus in a text box the same keys type a letter, so they must not reach the lists.
    QTest::keyClick(screen->txtStdName, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_TRUE(selected(screen->List2).isEmpty());
    click(screen->CmdAll2);
    EXPECT_EQ(selected(screen->List2).size(), 3);
}

TEST_F(frmDataStdTest, TheSelectionIsSavedSwimmersFirstAndLoadedBack) {
    open();
    // Clicked as 12 and then 7, to show that the file follows the list order: S000007 comes before
    // S000012.
    pick(screen->List2, 1);
    pick(screen->List2, 0);
    pick(screen->List1, 0);
    const QString path = out.filePath(QStringLiteral("特枠選手.txt"));
    dialogs.answer(path);
    click(screen->cmdSave);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ファイルには選択されたデータを保存しました｡"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("S000007\r\nS000012\r\nT000003\r\n"));
    EXPECT_EQ(QDir::fromNativeSeparators(screen->txtFileName->text()), path);

    // Clears the swimmers but leaves team 3 selected on purpose, for the load that follows.
    click(screen->CmdSKjo);
    QFile other(out.filePath(QStringLiteral("other.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // One good line among three that are not picks; the bad ones are skipped without a message.
    other.write("S000012\r\nS12\r\nX000007\r\nS00000a\r\n");
    other.close();
    type(screen->txtFileName, other.fileName());
    click(screen->cmdLoad);
    EXPECT_EQ(selected(screen->List2), QStringList{QStringLiteral("   12")});
    // Loading replaces both selections: the file names no team, so team 3 is no longer selected.
    EXPECT_TRUE(selected(screen->List1).isEmpty());
    // The single box is still the one from saving; a successful load shows none.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(frmDataStdTest, SelectionFileMistakesAreSaidAndNothingIsCreated) {
    open();
    click(screen->cmdSave);  // nothing picked: no dialog, no file
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("特枠選手とか特枠チームを選択してください。"));
    EXPECT_TRUE(dialogs.requests().empty());

    pick(screen->List2, 0);
    // None of these folders exists. Saving must report that and must not create the path.
    const QString deep = out.filePath(QStringLiteral("no/such/folder/特枠選手.txt"));
    dialogs.answer(deep);
    click(screen->cmdSave);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ファイルの経路は見つけられません。"));
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("no"))));

    type(screen->txtFileName, out.filePath(QStringLiteral("missing.txt")));
    click(screen->cmdLoad);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ファイルが存在しません。"));
    EXPECT_EQ(boxes.last().icon(), vbInformation);

    QFile wrong(out.filePath(QStringLiteral("wrong.txt")));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    // The line is well formed but no swimmer 99999 is in the list, so the file matches nothing and
    // is refused.
    wrong.write("S099999\r\n");
    wrong.close();
    type(screen->txtFileName, wrong.fileName());
    click(screen->cmdLoad);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("選択されたファイルの内容は間違っています。"));
    EXPECT_TRUE(selected(screen->List2).isEmpty());
}

TEST_F(frmDataStdTest, ASelectionFileIsReadAsOtherProgramsSaveItOrRefusedNamingIt) {
    open();
    const QString path = out.filePath(QStringLiteral("picks.txt"));
    type(screen->txtFileName, path);
    const QString wrong = QStringLiteral("選択されたファイルの内容は間違っています。");
    // Goes through the same two picks saved in different byte forms; each kind says itself whether
    // it has to be readable.
    for (const TextFileKind& kind : textFileKinds({QStringLiteral("S000012"), QStringLiteral("T000003")}, false)) {
        SCOPED_TRACE(kind.name.toStdString());
        // Both lists are cleared before each load, otherwise picks of the kind before could pass
        // for this one's.
        click(screen->CmdSKjo);
        click(screen->CmdTKjo);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kind.bytes);
        file.close();
        boxes.clear();
        click(screen->cmdLoad);
        if (kind.readable) {
            EXPECT_TRUE(boxes.prompts().isEmpty());
            EXPECT_EQ(selected(screen->List2), QStringList{QStringLiteral("   12")});
            EXPECT_EQ(selected(screen->List1), QStringList{QStringLiteral("    3")});
            continue;
        }
        // UTF-8 gets a message naming the file and the encoding it should have; the other
        // unreadable kinds get the general one.
        EXPECT_EQ(boxes.prompts(),
                  QStringList{kind.name == u"UTF-8" ? QStringLiteral("picks.txt：文字コードがシフトJISではありません（UTF-8）。"
                                                                     "シフトJIS（CP932）で保存して下さい")
                                                    : wrong});
        EXPECT_TRUE(selected(screen->List2).isEmpty());
        EXPECT_TRUE(selected(screen->List1).isEmpty());
    }
}

// ------------------------------------------------------------------ the SCMSYS run

TEST_F(frmDataStdTest, TheProgramAndDatabaseFoldersAreRefusedBeforeAnythingIsStaged) {
    // Gives the meet data a folder of its own, apart from the program folder, so each refusal can
    // be checked separately.
    gsDbPath = out.filePath(QStringLiteral("Meets"));
    QDir().mkpath(gsDbPath);
    open();
    // The second path goes down into Log and up again, so it is the program folder under another
    // spelling. Comparing the bare texts would let it through.
    for (const QString& folder : {gsAppPath, gsAppPath + QStringLiteral("/Log/../"), gsDbPath}) {
        QDir().mkpath(folder);
        chooseOutput(folder);
        boxes.clear();
        key(Qt::Key_F5);
        ASSERT_EQ(boxes.shown().size(), 1u) << folder.toStdString();
        EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("保存先を確認してください。")));
        EXPECT_EQ(boxes.last().icon(), vbCritical);
        EXPECT_TRUE(screen->CmdExit->isEnabled());
        // The refusal comes before the extraction, so the work table is still empty.
        EXPECT_TRUE(readStagedRows().empty());
    }
    // The last folder of the loop is the one with the meet data, and its message says so.
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("保存先を確認してください。大会データのフォルダには保存できません。"));
}

TEST_F(frmDataStdTest, ADisketteOfAnotherSizeAsksAndYesWritesTheFiles) {
    // Added without a kind, unlike the hard disks elsewhere, so the run asks the question about
    // the diskette format and takes Yes or No.
    volumes.add(out.path(), FakeVolume::kDisketteBytes);
    open();
    chooseOutput(out.path());
    boxes.answer(vbYes);
    click(screen->CmdExit);
    ASSERT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(boxes.prompts()[0], QStringLiteral("今から出力するデータを他のシステムが読み込むような事がある場合は\r"
                                                 "１．２メガ・フォーマットのＦＤＤへ出力してください。\r処理を続けますか？"));
    EXPECT_EQ(boxes.prompts()[1], QStringLiteral("処理を終了しました。"));
    // One run writes five files, and File1 on the screen lists the same five.
    EXPECT_EQ(filesIn(out.path()), (QStringList{"SHIKIF.DAT", "SWCOMP.TXT", "SWCTM.TXT", "SWENT.TXT", "SWTEAM.TXT"}));
    EXPECT_EQ(items(screen->File1), (QStringList{"SHIKIF.DAT", "SWCOMP.TXT", "SWCTM.TXT", "SWENT.TXT", "SWTEAM.TXT"}));
    EXPECT_TRUE(screen->CmdExit->isEnabled());
    // Swimmer 7 is the one achiever; 345 is slower than the standard and no rank limit is set.
    EXPECT_EQ(screen->Label9->text(), QStringLiteral("抽出者  1"));
    EXPECT_FALSE(screen->ProgressBar1->isVisible());
    saveScreenshot(*screen, QStringLiteral("frmDataStd-after-run"));

    // Empties the target by removing and recreating the same path, so that files of the first run
    // cannot hide what the second one does.
    QDir(out.path()).removeRecursively();
    QDir().mkpath(out.path());
    boxes.clear();
    boxes.answer(vbNo);
    click(screen->CmdExit);
    // No ends the run at the question; the closing message does not follow.
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
}

TEST_F(frmDataStdTest, AHardDiskAsksOnceAndCancelWritesNothing) {
    volumes.add(out.path(), 500'000'000'000LL, VolumeKind::Fixed);
    open();
    chooseOutput(out.path());
    boxes.answer(vbCancel);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{kNotFloppy});
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    // The folder stays chosen, so the second F5 needs nothing but a new answer.
    boxes.clear();
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, QStringLiteral("処理を終了しました。")}));
    EXPECT_EQ(filesIn(out.path()).size(), 5);
}

TEST_F(frmDataStdTest, ATargetWithoutRoomIsRefusedWhateverItsKind) {
    // A big disk with little left: the free space counts, not the size.
    volumes.add(out.path(), 500'000'000LL, VolumeKind::Fixed).setFree(out.path(), 99'999);
    open();
    chooseOutput(out.path());
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    // The room is checked after the question about the drive, so OK to that question does not skip
    // the check.
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, QStringLiteral("出力先に十分な空きがありません。")}));
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
}

TEST_F(frmDataStdTest, ARunThatStagesNothingSaysSoAndWritesNothing) {
    volumes.add(out.path(), 500'000'000LL, VolumeKind::Fixed);
    open();
    // Also switches both judging options away from their defaults; the outcome depends on the
    // standard chosen below.
    click(screen->optLimit[1]);
    click(screen->Option1[1]);
    screen->cmbName->setCurrentIndex(2);  // a standard without rows
    chooseOutput(out.path());
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    // Having nothing to write is found out by the extraction, so the drive question has already
    // been asked.
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, QStringLiteral("該当するデータがありません。")}));
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    EXPECT_TRUE(screen->CmdExit->isEnabled());
}

TEST_F(frmDataStdTest, AFailingExtractionStopsTheOutput) {
    volumes.add(out.path(), 500'000'000LL, VolumeKind::Fixed);
    open();
    // Dropped after the screen has opened, so the lists and standards are loaded and the failure
    // falls into the run.
    meet.exec(QStringLiteral("DROP TABLE 記録マスター"));
    chooseOutput(out.path());
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    // The three boxes are the drive question, the error of the failing read and the notice that
    // the output was stopped.
    ASSERT_EQ(boxes.prompts().size(), 3);
    EXPECT_EQ(boxes.prompts()[2], QStringLiteral("抽出中にエラーが発生したため、出力を中止しました。"));
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    // The list buttons end with the same message.
    RecordingListOutput list;
    boxes.clear();
    key(Qt::Key_F4);
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("抽出中にエラーが発生したため、出力を中止しました。"));
    EXPECT_TRUE(list.calls.isEmpty());
}

TEST_F(frmDataStdTest, HandPickedSlotsAndAchieversReachTheFilesWithWhatCouldNotBeStagedShownFirst) {
    volumes.add(out.path(), 500'000'000LL, VolumeKind::Fixed);
    open();
    pick(screen->List2, 1);  // swimmer 12: his entry
    // The list was filled on opening and still shows team 3, so it can be picked although its
    // record is gone.
    meet.exec(QStringLiteral("DELETE FROM チームマスター"));
    pick(screen->List1, 0);  // a team deleted since the screen opened
    chooseOutput(out.path());
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    // The question comes first, then the note on the missing team; the note does not stop the
    // files from being written.
    ASSERT_EQ(boxes.prompts().size(), 3);
    EXPECT_EQ(boxes.prompts()[1], QStringLiteral("次の選手・チームは出力の対象になりません。\r"
                                                 "特枠チーム 3 はチームマスターにないため出力しません。"));
    QFile entries(out.filePath(QStringLiteral("SWENT.TXT")));
    ASSERT_TRUE(entries.open(QIODevice::ReadOnly));
    // The lines are numbered 1 and 2, not 7 and 12. The first has swimmer 7's result, 1:01.00; the
    // second has swimmer 12's entry time, 1:06.00, staged by the pick although he has no result.
    EXPECT_EQ(entries.readAll(), QByteArray("    1      1113 1 1:01.00       \r\n"
                                            "    2      1113 1 1:06.00       \r\n"));
}

TEST_F(frmDataStdTest, MoreThanAThousandCompetitorsAreNotWrittenAsOneSet) {
    volumes.add(out.path(), 500'000'000LL, VolumeKind::Fixed);
    standard(1, 1, QStringLiteral("リレー"), QStringLiteral(" 400m"), " 5:00.00");
    const int relay = event(1, QStringLiteral("リレー"), QStringLiteral(" 400m"));
    {
        // One transaction holds the 200 inserts, and it is committed before the screen opens and
        // the run reads them.
        Transaction tx(gwsMain);
        // Each team gets four swimmers of its own: team 1 has 10004 to 10007, team 2 has 10008 to
        // 10011. That makes 200 teams and 800 swimmers, and swimmer 7 from SetUp brings the total
        // to 1001, one over the limit.
        for (int team = 1; team <= 200; ++team)
            result(relay, team, " 4:00.00 ", 0, {}, {10000 + 4 * team, 10001 + 4 * team, 10002 + 4 * team, 10003 + 4 * team});
        tx.Commit();
    }
    open();
    chooseOutput(out.path());
    boxes.answer(vbOK);
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{kNotFloppy, QStringLiteral("出力総数が１０００を越えたため処理を中断しました。")}));
    // The run stops before the first file, so no partial set is left behind.
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
}

// ------------------------------------------------------------------ the list and the text file

TEST_F(frmDataStdTest, TheListAndTheFileGetTheStagedRowsAndTheRunsParameters) {
    RecordingListOutput list;
    open();
    type(screen->Text1, QStringLiteral("3"));
    screen->txtStdName->setText(QStringLiteral("県標準"));  // typed through the input method
    // OptPrint[2] turns the print button into a preview; OptPrint[1], the default, prints.
    click(screen->OptPrint[2]);
    click(screen->CmdPrint);
    ASSERT_EQ(list.calls, QStringList{QStringLiteral("preview")});
    EXPECT_EQ(list.rowsAtCall, 2);  // 7 by the standard, 345 placed second
    EXPECT_EQ(list.last.category, 100);
    // The judge number follows the optLimit pair: 0 for the first button, and 1 once the second is
    // clicked below.
    EXPECT_EQ(list.last.judge, 0);
    EXPECT_EQ(list.last.printName, QStringLiteral("県標準       "));
    EXPECT_EQ(list.last.rankLimit, 3);

    dialogs.answer(out.path());
    // The text file has its own chooser, Drive2, apart from Drive1 of the SCMSYS files.
    click(screen->Drive2);
    click(screen->optLimit[1]);
    key(Qt::Key_F3);
    // The output is handed the folder with a slash at its end, while the message to the user shows
    // it without.
    EXPECT_EQ(list.calls.last(), QStringLiteral("file ") + out.path() + u'/');
    EXPECT_EQ(list.last.judge, 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ファイル出力が完了しました\r\n出力先：") + QDir::toNativeSeparators(out.path()));
    // A file not written has said why itself: nothing more is shown.
    list.answer = false;
    const size_t shown = boxes.shown().size();
    key(Qt::Key_F3);
    EXPECT_EQ(list.calls.size(), 3);
    EXPECT_EQ(boxes.shown().size(), shown);
    click(screen->OptPrint[1]);
    key(Qt::Key_F4);
    EXPECT_EQ(list.calls.last(), QStringLiteral("print"));
    // Unlike the text file, a list that fails to print is reported by the screen itself.
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("印刷できませんでした。"));
}

// The program's own list and file: the report engine draws the staged rows, the file is
// written into the chosen folder.
TEST_F(frmDataStdTest, TheListPrintsTheStagedRowsAndTheFileIsWrittenWithItsCompletion) {
    registerRecordListReports();
    // Printing changes the global print parameters. The destructor puts the saved copy back even
    // when a failing ASSERT leaves the case early.
    struct Restore {
        PrintParameters saved = gPrintParameters;
        ~Restore() { gPrintParameters = saved; }
    } restore;
    // Takes the place of the real printers and keeps each job, so the texts of a page can be read
    // back.
    FakePrinters printers{{"Office-A"}, "Office-A"};
    printers.recordJobs();
    open();
    screen->txtStdName->setText(QStringLiteral("県標準"));  // typed through the input method
    click(screen->OptPrint[1]);
    key(Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    const QStringList page = printers.jobs()[0].textsOfPage(1);
    EXPECT_TRUE(page.contains(QStringLiteral("標準記録突破者一覧")));
    EXPECT_TRUE(page.contains(QStringLiteral("県標準       ")));  // ten characters
    EXPECT_TRUE(page.contains(QStringLiteral("山田太郎")));
    EXPECT_FALSE(page.contains(QStringLiteral("所属なし")));  // slower than the standard, and no rank asked

    // The preview: a window of its own with the list's page.
    click(screen->OptPrint[2]);
    key(Qt::Key_F4);
    int previews = 0;
    // The preview is a top-level window and not a child of the screen, so it is looked for among
    // all of them and closed here.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<frmPreview*>(w)) {
            ++previews;
            EXPECT_EQ(p->mlMaxPage(), 1);
            EXPECT_EQ(p->session().parameters().gsRptID, QStringLiteral("Rpt040100"));
            p->close();
        }
    }
    EXPECT_EQ(previews, 1);

    dialogs.answer(out.path());
    click(screen->Drive2);
    key(Qt::Key_F3);
    // The file name carries the day of the run: SRB, then year, month and day in two digits each.
    const QString name = QStringLiteral("SRB") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
    QFile file(out.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is written in CP932 with CR LF line ends, so it is decoded before it is split.
    const QStringList lines = cp932::decode(file.readAll()).split(QStringLiteral("\r\n"));
    // Makes sure that line index 6, read below, exists.
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("標準記録突破者"));
    EXPECT_EQ(lines[2], QStringLiteral("県標準       "));
    // Below the heading lines comes the one achiever: number, name, affiliation and time separated
    // by commas, with the unused fields left empty.
    EXPECT_EQ(lines[6], QStringLiteral("   7,山田太郎,みなとＳＣ,, 1:01.00 ,"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ファイル出力が完了しました\r\n出力先：") + QDir::toNativeSeparators(out.path()));
}

// ------------------------------------------------------------------ folders

TEST_F(frmDataStdTest, AFolderWithoutItsMediumAsksForItAndCancelKeepsTheOldFolder) {
    const QString stick = out.filePath(QStringLiteral("stick"));
    QDir().mkpath(stick);
    volumes.add(stick, 8'000'000'000LL).setNoMedium(stick);
    open();
    // A good folder is chosen first, so that there is an old one to fall back on.
    chooseOutput(out.path());
    // Answers the request for a disk that choosing the stick brings up.
    boxes.answer(vbCancel);
    chooseOutput(stick);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("ディスクをセットしてください。")});
    EXPECT_EQ(QDir::fromNativeSeparators(screen->Dir1->text()), out.path());
}

TEST_F(frmDataStdTest, ClosesWithF10) {
    open();
    // A QPointer becomes null when its object is deleted, so this shows that F10 destroys the form
    // and does not merely hide it.
    QPointer<frmDataStd> form = screen;
    key(Qt::Key_F10);
    EXPECT_TRUE(form.isNull());
}

// ------------------------------------------------------------------ in the main window

class frmDataStdInMainWindow : public ExchangeMainWindowTest {};

TEST_F(frmDataStdInMainWindow, TheDataMenuAndTheTreeNodeOpenTheScreenOnceAtTheTopLeft) {
    // Found by the name of the menu action and the class of the form; the cast fails if another
    // form came up.
    auto* screen = qobject_cast<frmDataStd*>(openFromMenu(QStringLiteral("mnuDataStd"), QStringLiteral("frmDataStd")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->parentWidget()->pos(), QPoint(0, 0));
    // The screen from the menu is still open, so the tree node must lead to that one and not add a
    // second.
    EXPECT_EQ(openFromTree(QStringLiteral("DataStd"), QStringLiteral("frmDataStd")), 1);
    EXPECT_TRUE(boxes.shown().empty());
    saveScreenshot(*main, QStringLiteral("frmDataStd-in-main"));
}

}  // namespace
