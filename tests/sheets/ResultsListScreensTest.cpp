// 成績一覧表印刷 and 成績一覧表 offscreen: the event lists and their moves, the run that
// opens the sheet window from the main window's menu, the sheets shown, saved, loaded
// back (also into the other sex's tab) and refused, and printed page by page.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include "ProgramWindow.h"

#include "platform/db/MeetConnection.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/file/WholeFile.h"
#include "platform/print/PdfTarget.h"
#include "platform/text/Cp932.h"
#include "report/frmPrintSei.h"
#include "setup/ScreenHost.h"
#include "shell/frmMain.h"
#include "sheets/BuiltSheet.h"
#include "sheets/frmSeisekiLst.h"
#include "support/ExternalTool.h"
#include "support/FakePrinters.h"
#include "support/MeetFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Checks the path from choosing events to a finished sheet. frmPrintSei turns its lists and
// options into a ResultsListSelection; frmSeisekiLst builds from it one grid each for the boys,
// the girls and the points, VSS[0] to VSS[2]. Saving, loading and printing by key then act on the
// tab in front, with the file named in txtFileName. The tests after the menu one hand a selection
// straight to the sheet window and leave the first step out. They change the meet before they open
// the window, because the grids are built as it opens.
class ResultsListScreensTest : public ::testing::Test {
protected:
    ResultsListScreensTest() {
        meet.setting(QStringLiteral("大会名1"), QStringLiteral("テスト大会")).setting(QStringLiteral("学校"), 1);
        meet.addEvent({.uid = 1, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m")});
        meet.addEvent({.uid = 2, .sex = 2, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("  50m")});
        meet.addEvent({.uid = 3, .sex = 1, .stroke = QStringLiteral("背泳ぎ"), .distance = QStringLiteral(" 100m")});
        // Only this swimmer has a school and a year: 中学 and 2 come out as 中2 beside his name,
        // while the second swimmer's cell stays empty.
        meet.addSwimmer({.number = 1, .sex = 1, .name = QStringLiteral("山田太郎"), .extra = {{"学校", "中学"}, {"学年", 2}}});
        meet.addSwimmer({.number = 2, .sex = 1, .name = QStringLiteral("鈴木一郎")});
        meet.addSwimmer({.number = 3, .sex = 2, .name = QStringLiteral("佐藤花子")});
        meet.addLane({.uid = 1, .lane = 1, .swimmer = 1, .goal = QStringLiteral("   30.00")});
        meet.addLane({.uid = 1, .lane = 2, .swimmer = 2, .goal = QStringLiteral("   31.00")});
        meet.addLane({.uid = 2, .lane = 1, .swimmer = 3, .goal = QStringLiteral("   33.00")});
        meet.addLane({.uid = 3, .lane = 1, .swimmer = 2, .goal = QStringLiteral(" 1:10.00")});
        printers.recordJobs();
    }
    ResultsListSelection allEvents() {
        ResultsListSelection s;
        s.events = resultsListItems();
        return s;
    }
    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Writes the text as it is, in CP932, with no line end added; an empty text leaves a file of
    // no bytes. ASSERT is possible here because the function returns nothing, but it leaves this
    // function only, and the test goes on.
    static void writeFile(const QString& path, const QString& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp932::encode(text));
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    FakePrinters printers{{QStringLiteral("Printer")}, QStringLiteral("Printer")};
    // Declared after the meet, the boxes and the printers, and so destroyed before them: they are
    // still there while the host is torn down.
    ScreenHost host;
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ResultsListScreensTest, SelectionOpensWithDefaultsAndMovesEvents) {
    auto* form = host.open(new frmPrintSei);
    EXPECT_EQ(form->CmbJuni->currentText(), QStringLiteral("　３位まで"));
    EXPECT_TRUE(form->OptPoint2->isChecked());
    EXPECT_TRUE(form->cmbClass->isHidden());
    EXPECT_TRUE(form->Label2->isHidden());
    ASSERT_EQ(form->List1->count(), 2);  // boys' and girls' 50 m give one item
    EXPECT_EQ(form->List2->count(), 0);

    // CmdExit looks at List2, not List1: two events stand there to choose from, but none has been
    // moved over.
    form->CmdExit->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("表示対象競技がありません。"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("[Warning]"));

    // A press in List2 enables its buttons only.
    QTest::mouseClick(form->List2->viewport(), Qt::LeftButton);
    EXPECT_FALSE(form->Command1->isEnabled());
    EXPECT_TRUE(form->Command2->isEnabled());
    // The press lands on the middle of the second item, so it both picks that item and makes List1
    // the list pressed last, which turns Command1 on.
    QTest::mouseClick(form->List1->viewport(), Qt::LeftButton, {},
                      form->List1->visualItemRect(form->List1->item(1)).center());
    EXPECT_TRUE(form->Command1->isEnabled());
    form->Command1->click();
    ASSERT_EQ(form->List2->count(), 1);
    EXPECT_TRUE(form->List2->item(0)->text().startsWith(QStringLiteral("2    背泳ぎ")));
    form->Command3->click();
    EXPECT_EQ(form->List1->count(), 0);
    EXPECT_EQ(form->List2->count(), 2);
    form->Command4->click();  // disabled while List1 was pressed last
    EXPECT_EQ(form->List1->count(), 0);
    // The press in List2 turns Command4 on; the same click before it did nothing, as click has no
    // effect on a disabled button.
    QTest::mouseClick(form->List2->viewport(), Qt::LeftButton);
    form->Command4->click();
    EXPECT_EQ(form->List1->count(), 2);
    EXPECT_EQ(form->List2->count(), 0);
    // Three places is the default still standing, and a meet without classes gives no class at all
    // instead of a zero.
    const ResultsListSelection s = form->selection();
    EXPECT_EQ(s.places, 3);
    EXPECT_FALSE(s.points);
    EXPECT_FALSE(s.classNo.has_value());
}

TEST_F(ResultsListScreensTest, SelectionListsTheClassesOfAMeetWithClasses) {
    // The class setting and the classes have to be in the meet before the form is opened, since
    // cmbClass is already filled right after that.
    meet.setting(QStringLiteral("クラス分け"), true);
    meet.addClass({.number = 1, .name = QStringLiteral("一般")}).addClass({.number = 2, .name = QStringLiteral("学童")});
    auto* form = host.open(new frmPrintSei);
    ASSERT_EQ(form->cmbClass->count(), 2);
    form->cmbClass->setCurrentIndex(1);
    form->OptPoint1->setChecked(true);
    // The boxes count from 0: index 9 is ten places, as index 1 of the classes is the class
    // numbered 2.
    form->CmbJuni->setCurrentIndex(9);
    const ResultsListSelection s = form->selection();
    EXPECT_EQ(s.classNo, 2);
    EXPECT_EQ(s.className, QStringLiteral("学童"));
    EXPECT_EQ(s.places, 10);
    EXPECT_TRUE(s.points);
}

TEST_F(ResultsListScreensTest, MenuOpensTheSelectionAndF5OpensTheSheetWindowOnce) {
    ProgramWindow program;
    frmMain* main = program.main;
    auto* selection = qobject_cast<frmPrintSei*>(program.fromMenu(QStringLiteral("mnuPrintSei"), QStringLiteral("frmPrintSei")));
    ASSERT_NE(selection, nullptr);
    selection->Command3->click();
    QTest::keyClick(selection->List2, Qt::Key_F5);
    auto* sheet = qobject_cast<frmSeisekiLst*>(main->findForm(QStringLiteral("frmSeisekiLst")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("成績一覧表："));
    EXPECT_EQ(sheet->VSS[0]->text(2, 1), QStringLiteral("山田太郎"));
    EXPECT_EQ(sheet->VSS[1]->text(2, 1), QStringLiteral("佐藤花子"));
    // Running again brings the same window to the front, unchanged.
    selection->Command4->click();
    selection->List1->setCurrentRow(0);
    selection->Command1->click();
    QTest::keyClick(selection->List2, Qt::Key_F5);
    EXPECT_EQ(main->findForm(QStringLiteral("frmSeisekiLst")), sheet);
    // The second run chose a single event. The block of the second event, which starts at row 5,
    // is still there, so the sheet was not built again.
    EXPECT_EQ(sheet->VSS[0]->text(1, 5), QStringLiteral("背泳ぎ "));
}

TEST_F(ResultsListScreensTest, SheetIsSavedAndLoadedBackIntoEitherResultsTab) {
    auto* form = host.open(new frmSeisekiLst(allEvents()));
    EXPECT_EQ(form->SSTab1->tabText(0), QStringLiteral("    男子    "));
    SpreadGrid* boys = form->VSS[0];
    // Two events of four rows each. Row 0 holds the captions and is not counted.
    ASSERT_EQ(boys->maxRows(), 8);
    EXPECT_EQ(boys->text(3, 1), QStringLiteral("中2"));
    EXPECT_EQ(boys->text(2, 0), QStringLiteral("1位"));
    // Page limits as row numbers: the one page runs from the row after 0 to row 8. The points were
    // not chosen, so their sheet has no page.
    EXPECT_EQ(form->msPageRows(0), QStringLiteral("0,8"));
    EXPECT_EQ(form->msPrintMode(), QStringLiteral("学校・学年印字"));
    EXPECT_EQ(form->miPageCount(2), 0);
    boys->setText(2, 2, QStringLiteral("A,B"));  // a comma inside a text

    // The folder sub is not there yet; saving has to make it.
    const QString path = dir.filePath(QStringLiteral("sub/成績一覧表.csv"));
    form->txtFileName->setText(path);
    form->cmdSave->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("ファイルには選択されたデータを保存しました｡")));
    const QByteArray bytes = fileBytes(path);
    // The bytes can be split before decoding because the second byte of a CP932 character is never
    // a line feed. The carriage return stays at the end of a line's piece, and the last line end
    // leaves an empty tenth piece.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 10);  // captions, 8 rows, the end
    // 21 fields: the event column and two for each of ten places, the name and what stands beside
    // it, so a place's caption appears twice.
    EXPECT_EQ(cp932::decode(lines[0]), QStringLiteral("   ,1位,1位,2位,2位,3位,3位,4位,4位,5位,5位,6位,6位,7位,7位,8位,8位,9位,9位,10位,10位\r"));
    EXPECT_TRUE(cp932::decode(lines[1]).startsWith(QStringLiteral("自由形 ,山田太郎,中2,鈴木一郎,,")));
    // The comma typed into the cell is written as a full-width one, so that it does not split the
    // cell into two fields when the file is read.
    EXPECT_TRUE(cp932::decode(lines[2]).startsWith(QStringLiteral("50m ,A，B,")));

    form->SSTab1->setCurrentIndex(1);
    // txtFileName still names the file just saved and the girls' tab is in front, so the boys'
    // rows go into the girls' grid.
    form->cmdLoad->click();
    SpreadGrid* girls = form->VSS[1];
    ASSERT_EQ(girls->maxRows(), 8);
    EXPECT_EQ(girls->text(2, 1), QStringLiteral("山田太郎"));
    // The full-width comma is not turned back, so a text with a comma differs after a save and a
    // load.
    EXPECT_EQ(girls->text(2, 2), QStringLiteral("A，B"));
    EXPECT_EQ(girls->text(1, 5), QStringLiteral("背泳ぎ "));
    // A load sets the tab names without their padding, on the other tabs too; the padded name
    // belongs to a sheet that came from a build.
    EXPECT_EQ(form->SSTab1->tabText(0), QStringLiteral("男子"));
    EXPECT_EQ(form->SSTab1->tabText(2), QStringLiteral("ポイント"));
    EXPECT_EQ(form->SSTab1->currentIndex(), 1);
    EXPECT_EQ(form->msPageRows(1), QStringLiteral("0,8"));
    EXPECT_EQ(boxes.shown().size(), 1u);

    // The same results file on the points tab: refused, the sheet untouched.
    form->SSTab1->setCurrentIndex(2);
    const int pointRows = form->VSS[2]->maxRows();
    form->cmdLoad->click();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("選択されたファイルの内容は間違っています。")));
    EXPECT_EQ(form->VSS[2]->maxRows(), pointRows);
}

// Two terminals save their results list as seiseki.csv in one folder. This one picked the
// file in ファイル選択 (saving over it is what the operator chose); the other terminal's list
// took the name after that, before 保存 here. The other's file is kept, this list goes under
// the next free name, which the message and the box name; the next save replaces this
// screen's own file and nothing else.
TEST_F(ResultsListScreensTest, AListSavedElsewhereAfterTheFileWasChosenIsKept) {
    auto* form = host.open(new frmSeisekiLst(allEvents()));
    const QString path = dir.filePath(QStringLiteral("seiseki.csv"));
    const QString next = dir.filePath(QStringLiteral("seiseki (2).csv"));
    writeFile(path, QStringLiteral("an older list"));
    ScriptedFileDialogs files;
    files.answer(path);
    form->cmdFileSelect->click();
    ASSERT_EQ(form->txtFileName->text(), path);
    ASSERT_TRUE(writeWholeFile(path, "other terminal"));

    form->cmdSave->click();
    EXPECT_EQ(fileBytes(path), QByteArray("other terminal"));
    EXPECT_TRUE(cp932::decode(fileBytes(next)).contains(QStringLiteral("山田太郎")));
    const QString saved = QStringLiteral("ファイルには選択されたデータを保存しました｡");
    EXPECT_EQ(boxes.prompts(), QStringList{saved + QStringLiteral("\r\nファイル「seiseki (2).csv」を作成しました。\r\n"
                                                                   "同じ名前のファイル「seiseki.csv」が他の処理で作成されていたため、"
                                                                   "置き換えずに別の名前で作成しました。\r\n出力先：") +
                                           dir.path()});
    // The box now names the file really written, so the next save goes to that one and not to the
    // name the other terminal took.
    EXPECT_EQ(form->txtFileName->text(), next);

    boxes.clear();
    form->cmdSave->click();
    // No note about another name this time: the file replaced is the one this screen wrote itself.
    EXPECT_EQ(boxes.prompts(), QStringList{saved + QStringLiteral("\r\n出力先：") + dir.path()});
    EXPECT_EQ(fileBytes(path), QByteArray("other terminal"));
    EXPECT_TRUE(cp932::decode(fileBytes(next)).contains(QStringLiteral("山田太郎")));
    // Two files only: a second save that took its own file for someone else's would have made a
    // third.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("seiseki (2).csv"), QStringLiteral("seiseki.csv")}));
}

TEST_F(ResultsListScreensTest, ASheetWhoseBuildStoppedIsNeitherSavedNorPrinted) {
    // The selection is taken while the event still exists, so the build is asked for an event that
    // is gone by then.
    const ResultsListSelection chosen = allEvents();
    meet.exec(QStringLiteral("DELETE FROM mt1100 WHERE RTRIM(sKind) = '背泳ぎ'"));  // the boys' second event
    auto* form = host.open(new frmSeisekiLst(chosen));
    ASSERT_EQ(boxes.shown().size(), 1u);  // the build's error
    EXPECT_EQ(form->VSS[0]->text(2, 1), QStringLiteral("山田太郎"));  // what was built before it shows
    const QString path = dir.filePath(QStringLiteral("成績一覧表.csv"));
    form->txtFileName->setText(path);
    form->cmdSave->click();
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("結果作成が中断されたため、最後まで作成し直してください。"));
    QTest::keyClick(form, Qt::Key_F4);
    EXPECT_TRUE(printers.jobs().empty());
    EXPECT_EQ(boxes.shown().size(), 3u);

    // The girls' sheet was built to its end: it is saved.
    form->SSTab1->setCurrentIndex(1);
    form->cmdSave->click();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("ファイルには選択されたデータを保存しました｡")));
}

TEST_F(ResultsListScreensTest, RefusedFilesLeaveTheSheetAsItWas) {
    auto* form = host.open(new frmSeisekiLst(allEvents()));
    SpreadGrid* boys = form->VSS[0];
    struct Case {
        QString name;
        QString content;
        QString prompt;
    };
    // none.csv is never written. The points file has rows of 11 columns, the width of the points
    // sheet, where a results sheet has 21.
    const Case cases[] = {
        {QStringLiteral("none.csv"), QString(), QStringLiteral("ファイルが存在しません。")},
        {QStringLiteral("empty.csv"), QStringLiteral(""), QStringLiteral("選択されたファイルの内容は間違っています。")},
        {QStringLiteral("points.csv"), QStringLiteral("h\r\n総合,A,B,C,D,E,F,G,H,I,J\r\n"),
         QStringLiteral("選択されたファイルの内容は間違っています。")},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        if (c.name != QStringLiteral("none.csv")) writeFile(path, c.content);
        form->txtFileName->setText(path);
        boxes.clear();
        form->cmdLoad->click();
        ASSERT_EQ(boxes.shown().size(), 1u) << c.name.toStdString();
        EXPECT_TRUE(boxes.last().prompt.startsWith(c.prompt)) << c.name.toStdString();
        EXPECT_EQ(boys->maxRows(), 8);
        EXPECT_EQ(boys->text(2, 1), QStringLiteral("山田太郎"));
        // A load that went through would have taken the blanks off the tab's name.
        EXPECT_EQ(form->SSTab1->tabText(0), QStringLiteral("    男子    "));
    }
}

TEST_F(ResultsListScreensTest, PrintingGoesPageByPageWithTheHeaderAndPageFooter) {
    meet.setting(QStringLiteral("始期間"), QStringLiteral("2026/8/1")).setting(QStringLiteral("終期間"), QStringLiteral("20260803"));
    ResultsListSelection s;
    const QStringList items = resultsListItems();
    // The same event twelve times makes 12 blocks of four rows, 48 in all. A page takes ten whole
    // blocks, which gives the limits 0, 40 and 48: rows 1 to 40, then 41 to 48.
    for (int i = 0; i < 12; ++i) s.events << items[0];
    s.points = true;
    auto* form = host.open(new frmSeisekiLst(s));
    EXPECT_EQ(form->msPageRows(0), QStringLiteral("0,40,48"));
    QTest::keyClick(form->VSS[0], Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    const FakePrinters::Job& job = printers.jobs()[0];
    EXPECT_TRUE(job.landscape);
    EXPECT_EQ(job.pages, 2);
    EXPECT_TRUE(job.textsOfPage(1).contains(QStringLiteral("1 / 2ページ")));
    EXPECT_TRUE(job.textsOfPage(2).contains(QStringLiteral("2 / 2ページ")));
    EXPECT_TRUE(job.textsOfPage(1).contains(QStringLiteral("テスト大会     男子成績一覧表 ")));
    EXPECT_TRUE(job.textsOfPage(1).contains(QStringLiteral("学校・学年印字   "))) << job.textsOfPage(1).join(QLatin1Char('|')).toStdString();
    // The period stored in other forms shows as dates.
    EXPECT_TRUE(job.textsOfPage(1).contains(QStringLiteral("2026/08/01 ～ 2026/08/03")))
        << job.textsOfPage(1).join(QLatin1Char('|')).toStdString();
    // Each page holds the rows of its range: 40 rows, then 8.
    EXPECT_EQ(job.textsOfPage(1).count(QStringLiteral("山田太郎")), 10);
    // The first swimmer stands once in each block, so his name counts the blocks on a page.
    EXPECT_EQ(job.textsOfPage(2).count(QStringLiteral("山田太郎")), 2);
    EXPECT_EQ(form->VSS[0]->colWidth(2), 11);  // screen widths back

    // The points sheet was chosen but holds no totals: nothing to print.
    form->SSTab1->setCurrentIndex(2);
    QTest::keyClick(form->VSS[2], Qt::Key_F4);
    EXPECT_EQ(printers.jobs().size(), 1u);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("該当ﾃﾞｰﾀがありません。"));
    QTest::keyClick(form->VSS[0], Qt::Key_F10);
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
}

TEST_F(ResultsListScreensTest, ALandscapeSheetPrintsToPdfWithBlocksWhole) {
    meet.addEvent({.uid = 4, .sex = 1, .stroke = QStringLiteral("自由形"), .distance = QStringLiteral("1500m")});
    meet.addEvent({.uid = 5, .sex = 1, .stroke = QStringLiteral("リレー"), .distance = QStringLiteral(" 200m")});
    // An intermediate time and its mark are stored beside the final one. The 800 looked for in the
    // print is not a value put into the meet; the sheet adds it.
    meet.addLane({.uid = 4, .lane = 1, .swimmer = 1, .goal = QStringLiteral("16:01.20"),
                  .extra = {{"中間記録", " 8:30.00"}, {"中間新記録マーク", "大会新"}}});
    meet.addTeam({.number = 901, .name = QStringLiteral("テストクラブＡ"), .sex = 1});
    meet.addLane({.uid = 5, .lane = 1, .swimmer = 901, .legs = {1, 2, 1, 2}, .goal = QStringLiteral(" 1:50.00")});
    ResultsListSelection s;
    const QStringList items = resultsListItems();
    for (int i = 0; i < 4; ++i) s.events << items;
    s.places = 10;
    auto* form = host.open(new frmSeisekiLst(s));
    // With the whole list of items chosen four times there must be more than one page; the exact
    // number is taken from the form and compared with the PDF further down.
    ASSERT_GE(form->miPageCount(0), 2);
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    PdfTarget pdf(file, QStringLiteral("印刷"));
    ASSERT_EQ(form->printSheet(0, pdf), GridPrintResult::Printed);
    ASSERT_TRUE(QFile::exists(file));
    // The checks of the PDF's content need outside programs and are skipped where those are not
    // installed; the print's result and the file are checked in either case.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("842 x 595 pts (A4)")));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString out = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        for (const QString& expected : {QStringLiteral("テスト大会"), QStringLiteral("男子成績一覧表"),
                                        QStringLiteral("テストクラブＡ"), QStringLiteral("800"),
                                        QStringLiteral("1 / %1ページ").arg(form->miPageCount(0)), QStringLiteral("KAVRO Miora")})
            EXPECT_TRUE(out.contains(expected)) << expected.toStdString() << "\n" << out.toStdString();
        // Every page range on one page of its own.
        EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {file})
                        .contains(QRegularExpression(QStringLiteral("Pages: +%1\\n").arg(form->miPageCount(0)))));
    }
}

TEST_F(ResultsListScreensTest, SheetsAreRuledAfterBuildLoadAndPrint) {
    auto* form = host.open(new frmSeisekiLst(allEvents()));
    constexpr int B = GridModel::BorderBottom, R = GridModel::BorderRight;
    // edges holds the border flags of a cell joined by OR. They are compared exactly, so a line
    // too many fails just as a missing one does.
    struct Case {
        int col, row, edges;
    };
    // Two blocks of four rows: lines under rows 4 and 8 in column 1, every cell of the
    // place columns underlined, column 1 and each side column ruled off on the right.
    const Case built[] = {{1, 0, R},     {1, 1, R},     {1, 3, R},     {1, 4, B | R}, {1, 8, B | R},
                          {2, 0, B},     {2, 5, B},     {3, 0, B | R}, {3, 5, B | R}, {19, 7, B | R},
                          {20, 7, B},    {21, 7, B},    {21, 0, B}};
    SpreadGrid* boys = form->VSS[0];
    // From column 2 on, a place's name and its side column take turns. Column 19 is a side column
    // with a line on the right, column 20 a name without one. Column 21 is a side column too, but
    // as the last column it has only the line below.
    for (const Case& c : built)
        EXPECT_EQ(boys->cellBorders(c.col, c.row), c.edges) << c.col << "," << c.row;
    EXPECT_FALSE(boys->model()->outline());

    // A file loaded back: its first block's line runs under the caption row, the last
    // block has none.
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    form->txtFileName->setText(path);
    form->cmdSave->click();
    form->SSTab1->setCurrentIndex(1);
    form->cmdLoad->click();
    SpreadGrid* girls = form->VSS[1];
    ASSERT_EQ(girls->maxRows(), 8);
    // In column 1 the rows 0 and 8 differ after a load, so they are left out here and checked on
    // their own below.
    for (const Case& c : built)
        if (c.col != 1 || (c.row != 0 && c.row != 8))
            EXPECT_EQ(girls->cellBorders(c.col, c.row), c.edges) << c.col << "," << c.row;
    EXPECT_EQ(girls->cellBorders(1, 0), B | R);
    EXPECT_EQ(girls->cellBorders(1, 8), R);  // a block's line is drawn when the next block starts

    // The points sheet: every column but the last ruled off on the right.
    SpreadGrid* points = form->VSS[2];
    BuiltSheet sheet(11);
    sheet.setRowCount(3);
    // blockEnds gives the rows under which column 1 gets a line: 3 here, so row 2 has none in that
    // column.
    sheet.blockEnds = {3};
    drawSheetRuling(*points, sheet);
    EXPECT_EQ(points->cellBorders(1, 3), B | R);
    EXPECT_EQ(points->cellBorders(1, 2), R);
    EXPECT_EQ(points->cellBorders(10, 2), B | R);
    EXPECT_EQ(points->cellBorders(11, 2), B);

    // Printing outlines the sheet from the caption row, and the outline stays.
    form->SSTab1->setCurrentIndex(0);
    QTest::keyClick(boys, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    // The block gives the first column and row, then the last: columns 1 to 21, rows 0 to 8.
    EXPECT_EQ(boys->model()->outline(), (GridBlock{1, 0, 21, 8}));
}
