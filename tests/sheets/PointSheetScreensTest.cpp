// The point totals and point detail screens offscreen: opened from the main
// window's menu, built with F5, re-sorted with F1, printed with F4 into the
// recording target, saved to and loaded from a file.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "SheetMeet.h"
#include "platform/print/PdfTarget.h"
#include "sheets/PointSheetPrint.h"
#include "platform/db/MeetConnection.h"
#include "platform/grid/GridTestSupport.h"
#include "platform/grid/SpreadGrid.h"
#include "sheets/PointDetailSheet.h"
#include "setup/ScreenHost.h"
#include "sheets/SheetScreens.h"
#include "sheets/frmPrintAllPo.h"
#include "sheets/frmPrintSubPo.h"
#include "shell/ProgramScreens.h"
#include "shell/frmMain.h"
#include "support/ExternalTool.h"
#include "support/FakePrinters.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "support/TypeText.h"
#include "common/IniFile.h"

namespace {

// Opens the point screens in a ScreenHost over a small stored meet, drives them with function
// keys, clicks and typed text, and reads the outcome from the grids, the recorded print jobs and
// the recorded boxes. The usual order is to store totals, open the screen, build with F5, then
// print, save or load; settings and classes are stored before the screen opens. The sheets array
// runs parallel to the tabs: men, women, combined. Jobs and boxes pile up within a test, so a
// check on a later step counts from the earlier ones or clears the boxes first.
class PointSheetScreensTest : public ::testing::Test {
protected:
    PointSheetScreensTest() {
        // The arguments start with unit, sheet and points. On the men's sheet 13 and 14 tie at 20,
        // 5 has 7.5 and 12 has 0.0, which gives three rows with ranks 1, 1, 3.
        meet.total(13, 1, 20, 0, {}, 2).total(14, 1, 20).total(5, 1, 7.5).total(12, 1, 0.0);
        // The women's sheet gets one row. The combined one gets 24, 20 and 7.5, so it has three
        // rows like the men's but no tie.
        meet.total(13, 2, 4).total(13, 3, 24).total(14, 3, 20).total(5, 3, 7.5);
        printers.recordJobs();
    }
    void key(QWidget* form, int k) { QTest::keyClick(form, Qt::Key(k)); }
    // Searches every job recorded so far for a text equal to the whole of the given one. A false
    // result therefore covers earlier jobs too, while a true one does not tell which job matched;
    // tests that must know read jobs()[n].
    bool printed(const QString& text) const {
        for (const auto& job : printers.jobs())
            for (const auto& t : job.texts)
                if (t.text == text) return true;
        return false;
    }
    // Matches the start of a text only, for titles whose tail the test leaves open.
    bool printedStart(const QString& text) const {
        for (const auto& job : printers.jobs())
            for (const auto& t : job.texts)
                if (t.text.startsWith(text)) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the host goes first and the meet last; keep the
    // meet ahead of whatever still uses its data.
    SheetMeet meet;
    ScriptedMsgBox boxes;
    FakePrinters printers{{QStringLiteral("Printer")}, QStringLiteral("Printer")};
    ScreenHost host;
};

}  // namespace

TEST_F(PointSheetScreensTest, TotalsScreenBuildsRanksResortsAndPrintsKeepingTieCorrections) {
    auto* form = host.open(new frmPrintAllPo);
    EXPECT_EQ(form->SSTab1->tabText(0), QStringLiteral("男子"));
    EXPECT_EQ(form->SSTab1->tabText(2), QStringLiteral("総合"));
    // This test does not switch クラス分け on, so there is no class to choose: the combo is disabled
    // and Frame1 hidden.
    EXPECT_FALSE(form->Combo1->isEnabled());
    EXPECT_TRUE(form->Frame1->isHidden());
    key(form->sheets[0], Qt::Key_F5);
    SpreadGrid* men = form->sheets[0];
    ASSERT_EQ(men->maxRows(), 3);  // 千葉 with 0.0 is left off
    // Cells are addressed column first, with captions in row 0: text(1, 3) is the rank in row 3.
    // It is 3 and not 2 because the two units tied at 20 take positions 1 and 2.
    EXPECT_EQ(men->text(1, 3), QStringLiteral("3"));
    EXPECT_EQ(men->text(3, 3), QStringLiteral("岩手"));
    EXPECT_EQ(men->text(4, 3), QStringLiteral("7.5"));
    EXPECT_EQ(form->sheets[2]->maxRows(), 3);
    EXPECT_EQ(form->sheets[1]->maxRows(), 1);
    EXPECT_EQ(form->Label2->text(), QStringLiteral(" 総合結果印刷のデータを作成します。"));

    // The tied units re-sorted by the typed tie corrections.
    const QString first = men->text(2, 1);
    // The first row gets correction 2 and the second 1, so F1 has to swap them: the unit noted
    // above moves to row 2, and the 1 typed in row 2 is found in row 1 afterwards.
    men->setText(5, 1, QStringLiteral("2"));
    men->setText(5, 2, QStringLiteral("1"));
    key(form, Qt::Key_F1);
    EXPECT_EQ(men->text(2, 2), first);
    EXPECT_EQ(men->text(5, 1), QStringLiteral("1"));

    form->Check2->setChecked(true);
    // The limit counts ranks and not rows: with 1, both units tied at rank 1 print, while 岩手 at
    // rank 3 does not.
    form->Text1->setText(QStringLiteral("1"));
    key(form, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printedStart(QStringLiteral("テスト大会")));
    EXPECT_TRUE(printed(QStringLiteral("男  子     ")));
    EXPECT_TRUE(printed(QStringLiteral("神奈川")));
    EXPECT_TRUE(printed(QStringLiteral("東京")));
    EXPECT_FALSE(printed(QStringLiteral("岩手")));  // beyond the rank limit
    EXPECT_FALSE(printed(QStringLiteral("同得点修正")));
    EXPECT_FALSE(printed(QStringLiteral("加盟団体番号")));
    EXPECT_FALSE(printed(QStringLiteral("入賞者")));
    EXPECT_TRUE(printed(QStringLiteral("1ページ")));
    EXPECT_FALSE(printers.jobs()[0].landscape) << "the printer's own orientation";
    // The unit code and tie correction columns are off the paper but must still be visible on the
    // screen after printing, with the typed corrections in place.
    EXPECT_FALSE(men->colHidden(2));
    EXPECT_FALSE(men->colHidden(5));
    EXPECT_EQ(men->text(5, 1), QStringLiteral("1"));
    EXPECT_TRUE(form->Command4->isEnabled());
    EXPECT_TRUE(boxes.shown().empty());

    // A rank limit typed in full-width digits is that limit; one that cannot be read is
    // refused, never taken as every rank, and nothing is printed.
    const auto typeLimit = [&](const QString& text) {
        form->Text1->setFocus();
        form->Text1->selectAll();
        QTest::keyClick(form->Text1, Qt::Key_Backspace);
        typeText(form->Text1, text);
    };
    typeLimit(QStringLiteral("x"));
    key(form, Qt::Key_F4);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("印刷順位には数字を入力して下さい。")});
    EXPECT_EQ(printers.jobs().size(), 1u);
    // The focus goes back to the limit box, so the user can correct the entry at once.
    EXPECT_EQ(form->focusWidget(), form->Text1);  // the box to mend
    boxes.clear();
    // An ideographic space and a full-width 1 are read as the limit 1, so 岩手 is left out again.
    typeLimit(QStringLiteral("\u3000１"));
    key(form, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_TRUE(boxes.shown().empty());
    // Read from the second job alone, since printed() would already find 東京 in the first.
    EXPECT_TRUE(printers.jobs()[1].textsOfPage(1).contains(QStringLiteral("東京")));
    EXPECT_FALSE(printers.jobs()[1].textsOfPage(1).contains(QStringLiteral("岩手")));
}

// The totals print as the sheet shows them: whole points when 有効桁数 is 整数値,
// one decimal when it is 小数点以下第１位; the rank column numbers the rows, the
// grid's own row numbers stay off the paper.
TEST_F(PointSheetScreensTest, TotalsPrintPointsByTheDigitsOptionWithoutRowNumbers) {
    // The option is stored before a new screen is opened, and the screen is closed at the end of
    // the pass, so each pass builds and prints under its own option.
    for (const qint16 option : {1, 2}) {
        meet.setting(QStringLiteral("FLDF"), option);
        auto* form = host.open(new frmPrintAllPo);
        key(form->sheets[0], Qt::Key_F5);
        SpreadGrid* men = form->sheets[0];
        ASSERT_EQ(men->maxRows(), 3);
        const QString twenty = option == 1 ? QStringLiteral("20") : QStringLiteral("20.0");
        EXPECT_EQ(men->text(4, 1), twenty);
        EXPECT_EQ(men->text(4, 3), QStringLiteral("7.5"));
        // Jobs from the first pass are still recorded in the second, so the count is compared with
        // the one before F4.
        const size_t before = printers.jobs().size();
        key(form, Qt::Key_F4);
        ASSERT_EQ(printers.jobs().size(), before + 1);
        QStringList paper;
        // Each printed text is one list entry and contains() compares whole entries, so "20" is
        // not found inside "20.0" and the two formats can be told apart.
        for (const auto& t : printers.jobs().back().texts) paper << t.text;
        EXPECT_TRUE(paper.contains(twenty)) << option;
        EXPECT_FALSE(paper.contains(option == 1 ? QStringLiteral("20.0") : QStringLiteral("20"))) << option;
        EXPECT_TRUE(paper.contains(QStringLiteral("7.5")));
        // Ranks 1, 1, 3 stand on the paper; the row number 2 does not.
        EXPECT_TRUE(paper.contains(QStringLiteral("3")));
        EXPECT_FALSE(paper.contains(QStringLiteral("2"))) << "row numbers printed";
        form->close();
    }
}

TEST_F(PointSheetScreensTest, PrintingAnEmptySheetSaysThereIsNoData) {
    auto* form = host.open(new frmPrintAllPo);
    // F5 was never pressed, so the sheet has no rows. F4 answers with a box and no job, and
    // Command4 has to be enabled afterwards for another try.
    key(form, Qt::Key_F4);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("該当ﾃﾞｰﾀがありません。")});
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));
    EXPECT_TRUE(printers.jobs().empty());
    EXPECT_TRUE(form->Command4->isEnabled());
}

TEST_F(PointSheetScreensTest, TotalsScreenSavesAndLoadsTheShownSheet) {
    QTemporaryDir dir;
    auto* form = host.open(new frmPrintAllPo);
    key(form, Qt::Key_F5);
    // Save writes the sheet of the tab in front, so the combined tab is chosen before the click.
    form->SSTab1->setCurrentIndex(2);
    form->txtFileName->setText(dir.filePath(QStringLiteral("総合.csv")));
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("ファイルには選択されたデータを保存しました｡\r\n出力先：") + dir.path());
    // Load fills the tab in front, whichever sheet the file came from: the women's sheet goes from
    // one row to the three of the combined one.
    form->SSTab1->setCurrentIndex(1);
    QTest::mouseClick(form->cmdLoad, Qt::LeftButton);
    ASSERT_EQ(form->sheets[1]->maxRows(), 3);
    for (int c = 1; c <= 17; ++c) EXPECT_EQ(form->sheets[1]->text(c, 2), form->sheets[2]->text(c, 2)) << c;
    // The one box is the save message; a successful load shows none.
    EXPECT_EQ(boxes.shown().size(), 1u);
}

// A file name without a folder goes to the output folder chosen last, never to whatever
// folder the program happened to be started in; the file dialog starts there too.
TEST_F(PointSheetScreensTest, TotalsFilesWithoutAFolderGoToTheOutputFolder) {
    QTemporaryDir output;
    // Stored before the screen opens; both the suggested name and the bare file name below are
    // resolved against this folder.
    ASSERT_TRUE(funINIWrite(QStringLiteral("Path"), QStringLiteral("Output"), output.path()));
    auto* form = host.open(new frmPrintAllPo);
    key(form, Qt::Key_F5);
    form->SSTab1->setCurrentIndex(2);

    ScriptedFileDialogs files;
    files.answer(QString());  // cancelled: the suggested name stays
    QTest::mouseClick(form->cmdFileSelect, Qt::LeftButton);
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].directory, QDir(output.path()).filePath(QStringLiteral("総合.csv")));
    EXPECT_EQ(form->txtFileName->text(), QDir(output.path()).filePath(QStringLiteral("総合.csv")));

    // No folder is given, so the file has to appear under the output folder, and the later load
    // has to find it there by the same bare name.
    form->txtFileName->setText(QStringLiteral("points.csv"));
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(QDir(output.path()).filePath(QStringLiteral("points.csv"))));
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("ファイルには選択されたデータを保存しました｡\r\n出力先：") + output.path());
    form->SSTab1->setCurrentIndex(0);
    QTest::mouseClick(form->cmdLoad, Qt::LeftButton);
    ASSERT_EQ(form->sheets[0]->maxRows(), form->sheets[2]->maxRows());
    // Both sheets had three rows before the load, so the row count alone proves little. Row 2
    // does: its rank was 1 on the men's sheet, through the tie at 20, and is 2 on the combined
    // sheet.
    for (int c = 1; c <= 17; ++c) EXPECT_EQ(form->sheets[0]->text(c, 2), form->sheets[2]->text(c, 2)) << c;

    // A file chosen in another folder makes that the output folder.
    QTemporaryDir other;
    // Choosing a file is enough to store its folder; neither save nor load follows. Only the
    // folder is stored, without the file name.
    files.answer(QDir(other.path()).filePath(QStringLiteral("mine.csv")));
    QTest::mouseClick(form->cmdFileSelect, Qt::LeftButton);
    QString stored;
    ASSERT_TRUE(funINIRead(QStringLiteral("Path"), QStringLiteral("Output"), stored));
    EXPECT_EQ(stored, other.path());
}

TEST_F(PointSheetScreensTest, ADamagedFileLeavesTheShownSheetAsItWasAndOneSavedWithCrAloneLoads) {
    QTemporaryDir dir;
    auto* form = host.open(new frmPrintAllPo);
    key(form, Qt::Key_F5);
    form->SSTab1->setCurrentIndex(2);
    const QString file = dir.filePath(QStringLiteral("総合.csv"));
    form->txtFileName->setText(file);
    QTest::mouseClick(form->cmdSave, Qt::LeftButton);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The bytes of a real save are the base for both altered files, so each differs from a
    // loadable file in its line ends alone.
    const QByteArray bytes = saved.readAll();
    saved.close();
    SpreadGrid* shown = form->sheets[2];
    const int rows = shown->maxRows();
    ASSERT_GT(rows, 0);
    const QString rank = shown->text(1, 1);
    // The same sheet with its lines run together: refused, the sheet as it was.
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The copy matters: replace() changes the array it is called on, and the original bytes are
    // needed again below. Without line breaks the whole sheet is one long first line, which is the
    // line the message names.
    saved.write(QByteArray(bytes).replace("\r\n", ","));
    saved.close();
    boxes.clear();
    QTest::mouseClick(form->cmdLoad, Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("選択されたファイルの内容は間違っています。\r\n（1行目）")});
    // The refusal must come before the grid is touched: row count and first rank are those from
    // before the click.
    EXPECT_EQ(shown->maxRows(), rows);
    EXPECT_EQ(shown->text(1, 1), rank);
    // Saved again by an editor with CR alone as line ends: the same sheet loads.
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
    saved.write(QByteArray(bytes).replace("\r\n", "\r"));
    saved.close();
    boxes.clear();
    // The cell is spoiled first, so finding the old rank again shows that the load really wrote
    // the sheet; unchanged content would prove nothing.
    shown->setText(1, 1, QStringLiteral("x"));
    QTest::mouseClick(form->cmdLoad, Qt::LeftButton);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(shown->maxRows(), rows);
    EXPECT_EQ(shown->text(1, 1), rank);
}

TEST_F(PointSheetScreensTest, DetailScreenBuildsAndPrintsItsOwnSheets) {
    meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral("  50m")});
    meet.addEvent({.uid = 2, .sex = 2, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral(" 100m")});
    // 東京 gets 10 in the men's event and 4 in the women's, 神奈川 6 in the men's. The men's sheet thus
    // shows 10.0 for 東京 and the combined sheet 10 + 4 = 14.0, with two rows on each.
    meet.eventPoints(1, 13, 10, "1").eventPoints(1, 14, 6, "1").eventPoints(2, 13, 4, "2");
    // Built before the detail screen, so that its three rows would change if the two screens
    // shared their grids.
    auto* totals = host.open(new frmPrintAllPo);
    key(totals, Qt::Key_F5);
    auto* form = host.open(new frmPrintSubPo);
    key(form, Qt::Key_F5);
    SpreadGrid* men = form->sheets[0];
    ASSERT_EQ(men->maxRows(), 2);
    EXPECT_EQ(men->text(3, 1), QStringLiteral("東京"));
    EXPECT_EQ(men->text(6, 1), QStringLiteral("10.0"));
    EXPECT_EQ(form->sheets[2]->maxRows(), 2);
    EXPECT_EQ(form->sheets[2]->text(4, 1), QStringLiteral("14.0"));
    EXPECT_EQ(totals->sheets[0]->maxRows(), 3);  // the other screen's sheets stay

    // A 3 appears neither as a rank nor as points on this sheet, so its absence from the paper
    // shows that the tie correction column was not printed.
    men->setText(5, 1, QStringLiteral("3"));
    key(form, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printed(QStringLiteral("神奈川")));
    EXPECT_TRUE(printed(QStringLiteral("10.0")));
    EXPECT_FALSE(printed(QStringLiteral("3")));
    // Landscape without any change to the printer's settings; a totals sheet without information
    // columns follows the printer instead.
    EXPECT_TRUE(printers.jobs()[0].landscape);
    EXPECT_EQ(men->text(5, 1), QStringLiteral("3"));
    EXPECT_FALSE(men->colHidden(5));
}

TEST_F(PointSheetScreensTest, MenuItemsOpenBothScreens) {
    // Declared ahead of the registration and the main window, so it outlives both and is destroyed
    // only after the window has been deleted.
    ScopedProgramState state;
    registerProgramScreens();
    auto* main = new frmMain;
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    // A frmInit form may already be open after the window is shown; it is closed before the menu
    // items run.
    if (QWidget* list = main->findForm(QStringLiteral("frmInit"))) main->closeForm(list);
    main->runMenuItem(QStringLiteral("mnuPrintAllPo"));
    main->runMenuItem(QStringLiteral("mnuPrintSubPo"));
    // The cast checks the type as well as the name: an item that opened another form under this
    // name would give null.
    EXPECT_NE(qobject_cast<frmPrintAllPo*>(main->findForm(QStringLiteral("frmPrintAllPo"))), nullptr);
    EXPECT_NE(qobject_cast<frmPrintSubPo*>(main->findForm(QStringLiteral("frmPrintSubPo"))), nullptr);
    delete main;
    // No event loop runs between here and the end of the test, so objects waiting for deleteLater
    // are deleted now, while the program state still stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PointSheetScreensTest, AStoppedBuildIsMarkedAndCannotBePrintedOrSaved) {
    auto* form = host.open(new frmPrintAllPo);
    key(form, Qt::Key_F5);
    // The first build succeeded, so the sheets hold rows. Dropping the table makes the second
    // build fail, and those rows must not pass for a complete result.
    gdbMain.Execute(QStringLiteral("DROP TABLE SWPTOT"));
    key(form, Qt::Key_F5);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().title, QStringLiteral("総合結果印刷"));
    EXPECT_FALSE(form->sheetsComplete());
    EXPECT_EQ(form->Label2->text(), QStringLiteral(" 結果作成が中断されました。"));
    EXPECT_TRUE(form->Command5->isEnabled());
    key(form, Qt::Key_F4);
    EXPECT_TRUE(printers.jobs().empty());
    // The first box is the build's error, the second comes from F4, which refuses to print.
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(PointSheetScreensTest, ClassesChooseOrSumTheirRowsAndInformationColumnsPrint) {
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 1, .name = QStringLiteral("一般")}).addClass({.number = 2, .name = QStringLiteral("学童")});
    // In class 1 unit 13 has 3 points and unit 14 has 6; in class 2 only 13 scores, with 5. The
    // leader therefore depends on the choice: 14 in class 1 alone, 13 with 3 + 5 = 8 over both.
    meet.total(13, 1, 3, 1).total(13, 1, 5, 2).total(14, 1, 6, 1);
    auto* form = host.open(new frmPrintAllPo);
    // The two classes and the entry for all classes; the tick list holds the classes only.
    ASSERT_EQ(form->Combo1->count(), 3);
    EXPECT_EQ(form->vaClass->maxRows(), 2);
    EXPECT_EQ(form->vaClass->text(2, 2), QStringLiteral("02  学童"));

    form->Combo1->setCurrentIndex(1);
    key(form, Qt::Key_F5);
    ASSERT_EQ(form->sheets[0]->maxRows(), 2);
    EXPECT_EQ(form->sheets[0]->text(3, 1), QStringLiteral("神奈川"));

    // The combo still stands on class 1, so the sum of 8 shows that ticked classes take precedence
    // over the chosen one.
    form->vaClass->setText(1, 1, QStringLiteral("1"));
    form->vaClass->setText(1, 2, QStringLiteral("1"));
    key(form, Qt::Key_F5);
    ASSERT_EQ(form->sheets[0]->maxRows(), 2);
    EXPECT_EQ(form->sheets[0]->text(3, 1), QStringLiteral("東京"));
    EXPECT_EQ(form->sheets[0]->text(4, 1), QStringLiteral("8"));  // 有効桁数 整数値

    // With the information columns the sheet goes out in landscape, although the printer's
    // settings have not been touched yet.
    form->Check1->setChecked(true);
    key(form, Qt::Key_F4);
    EXPECT_TRUE(printed(QStringLiteral("入賞者")));
    EXPECT_TRUE(printed(QStringLiteral("10位")));
    EXPECT_TRUE(printedStart(QStringLiteral("男  子     一般")));
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].landscape);

    // Without the information columns the printer's orientation holds.
    form->Check1->setChecked(false);
    // The first totals test prints the same kind of sheet in portrait under the untouched
    // settings, so landscape here can come only from this change.
    PrinterSettings settings = printerService().settings();
    settings.orientation = QPageLayout::Landscape;
    printerService().setSettings(settings);
    key(form, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 2u);
    EXPECT_TRUE(printers.jobs()[1].landscape);
    EXPECT_FALSE(printed(QStringLiteral("同得点修正")));
}

TEST_F(PointSheetScreensTest, AMeetWhoseClassesCannotBeReadBuildsNoSheet) {
    meet.setting(QStringLiteral("クラス分け"), true);
    // Dropped before the screen opens, because the class list is read on opening. That failure
    // shows the one box; F5 and F4 afterwards add neither rows, nor a job, nor another box.
    meet.exec(QStringLiteral("DROP TABLE クラス"));
    auto* form = host.open(new frmPrintAllPo);
    ASSERT_EQ(boxes.shown().size(), 1u);  // the class list's error
    EXPECT_EQ(form->Combo1->count(), 0);
    key(form, Qt::Key_F5);
    EXPECT_EQ(form->sheets[0]->dataRowCount(), 0);
    key(form, Qt::Key_F4);
    EXPECT_TRUE(printers.jobs().empty());
    EXPECT_EQ(boxes.shown().size(), 1u);
}

TEST_F(PointSheetScreensTest, ALandscapeDetailSheetPrintsToPdfWithItsTitleBlock) {
    meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("バタフライ"), .distance = QStringLiteral(" 200m")});
    meet.addEvent({.uid = 2, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("1500m")});
    // 東京 has 10 + 4.5 = 14.5, the sum looked for in the PDF text below.
    meet.eventPoints(1, 13, 10, "1").eventPoints(1, 14, 6, "1").eventPoints(2, 13, 4.5, "1");
    auto* form = host.open(new frmPrintSubPo);
    key(form, Qt::Key_F5);
    SpreadGrid* men = form->sheets[0];
    ASSERT_EQ(men->maxRows(), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("detail.pdf"));
    PdfTarget pdf(file, QStringLiteral("印刷"));
    // Printed straight into a PdfTarget and not with F4, so the file can be examined. The footer
    // gets a fixed date and time, which keeps it independent of the clock.
    ASSERT_EQ(printDetailSheet(*men, men->maxRows(),
                               pointPrintHeader(QStringLiteral("テスト大会"), sheetTitleCode(QStringLiteral("男子")),
                                                QStringLiteral("00  総合")),
                               pointPrintFooter(QDateTime(QDate(2026, 12, 12), QTime(13, 5))), pdf),
              GridPrintResult::Printed);
    ASSERT_TRUE(QFile::exists(file));
    // pdfinfo and pdftotext are used only where they are installed; elsewhere the test ends with
    // the print result and the existence of the file. 842 x 595 points is A4 in landscape.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("842 x 595 pts (A4)")));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString out = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        for (const QString& expected : {QStringLiteral("テスト大会"), QStringLiteral("総合"), QStringLiteral("加盟団体名"),
                                        QStringLiteral("東京"), QStringLiteral("14.5"), QStringLiteral("1ページ"),
                                        QStringLiteral("KAVRO Miora")})
            EXPECT_TRUE(out.contains(expected)) << expected.toStdString() << "\n" << out.toStdString();
    }
}

// Letters typed into a number of a point sheet, the totals' or the detail's, are refused
// with the number message: the cell keeps its number and its editor the letters to
// correct, and F4 prints nothing.
TEST_F(PointSheetScreensTest, LettersTypedIntoANumberOfASheetAreRefusedAndNothingIsPrinted) {
    meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral("  50m")});
    meet.eventPoints(1, 13, 10, "1").eventPoints(1, 14, 6, "1");
    auto* totals = host.open(new frmPrintAllPo);
    key(totals, Qt::Key_F5);
    auto* detail = host.open(new frmPrintSubPo);
    key(detail, Qt::Key_F5);
    struct Case {
        QWidget* form;
        SpreadGrid* sheet;
        int col;
    };
    const Case cases[] = {
        {totals, totals->sheets[0], 1}, {totals, totals->sheets[0], 4}, {totals, totals->sheets[0], 5},
        {totals, totals->sheets[0], 7}, {detail, detail->sheets[0], 1}, {detail, detail->sheets[0], 4},
        {detail, detail->sheets[0], 5}, {detail, detail->sheets[0], kDetailFirstEventCol},
    };
    for (const Case& c : cases) {
        // Names the column caption in a failure, since the loop covers two screens and several
        // columns.
        SCOPED_TRACE(c.sheet->text(c.col, 0).toStdString());
        SpreadGrid& sheet = *c.sheet;
        // Both screens are open in the same area, so the one under test is brought to the front
        // and activated before it gets clicks and keys.
        c.form->parentWidget()->raise();
        host.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c.form->parentWidget()));
        ASSERT_GE(sheet.maxRows(), 1);
        // The number from before the typing; the cell must still hold it while the editor shows
        // the letters.
        const QString held = sheet.text(c.col, 1);
        boxes.clear();
        gridtest::clickCell(sheet, c.col, 1);
        gridtest::typeKeys(sheet, QStringLiteral("ab"));
        // F4 goes to the widget that takes the grid's keys while the edit is still open, so the
        // check on leaving the cell and the print request meet in one key press.
        QTest::keyClick(gridtest::keyTarget(sheet), Qt::Key_F4);
        // Two rounds, so that events posted while the first is being handled are delivered before
        // the checks.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(boxes.prompts(), QStringList{sheet.text(c.col, 0) + QStringLiteral("は数値を入力してください。")});
        EXPECT_EQ(sheet.text(c.col, 1), held);
        ASSERT_TRUE(sheet.isEditing());
        EXPECT_EQ(sheet.editText(), QStringLiteral("ab"));
        EXPECT_TRUE(printers.jobs().empty());
        // The refused text keeps the editor open; Escape abandons it before the next case turns to
        // another cell.
        gridtest::pressKey(sheet, Qt::Key_Escape);
    }
}
