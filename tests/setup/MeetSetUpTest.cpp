// A new meet set up end to end on the screens: meet conditions with classes,
// courses and lanes, print conditions and school grade ages are saved, the meet is
// closed and opened again and every value is back; the meet-settings sheet is
// previewed, printed into a PDF file, and its drawing carries what was entered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "ScreenHost.h"
#include "SetupMeet.h"
#include "common/Cp932.h"
#include "platform/box/DateBox.h"
#include "platform/print/RecordingTarget.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/frmPreview.h"
#include "reports/MeetDocumentReports.h"
#include "reports/Rpt010100.h"
#include "setup/frmSetClass.h"
#include "setup/frmSetCourse.h"
#include "setup/frmSetGradeAge.h"
#include "setup/frmSetPrint.h"
#include "setup/frmSetTaikai.h"
#include "support/FakePrinters.h"
#include "support/ScriptedFileDialogs.h"
#include "platform/box/NotesBox.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"

using namespace gridtest;

namespace {

// The boxes are driven by key and mouse events rather than by setters, so the screens' own
// handlers take part in what gets saved. The helpers are static because the timer lambda in the
// test, which captures nothing, calls them too.
class MeetSetUpTest : public SetupMeetTest {
protected:
    // A line edit has its text selected first, so the typing replaces it; other boxes get the text
    // at their cursor. ASCII goes through keyClicks. A character such as 第 has no key of its own,
    // so it is sent as an unknown key carrying the text, much as an input method would deliver it.
    static void typeText(QWidget* box, const QString& text) {
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        for (const QChar ch : text) {
            if (ch.unicode() < 128) QTest::keyClicks(box, QString(ch));
            else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), {});
        }
    }
    // Only the digits are typed, so "2026/07/18" goes in as 20260718, starting at position 0. The
    // slashes belong to the box's mask, which is why the test later compares maskedText.
    static void typeDate(DateBox* box, const QString& date) {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Delete);
        box->setCursorPosition(0);
        QTest::keyClicks(box, QString(date).remove('/'));
    }
    static void click(QAbstractButton* button) {
        // Check boxes and radio buttons react only around their indicator and label, so the centre
        // of a wide one could miss. Six pixels from the left edge, at half height, lands on the
        // indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Closes the meet and opens the same file again, as the next session would.
    void reopenMeet() {
        // The path has to be read before the database object is closed and replaced. Both globals
        // are replaced as well, so the values checked afterwards come from the file and not from
        // objects of the first session.
        const QString path = gdbMain.Name();
        gdbMain.Close();
        gdbMain = Database();
        gwsMain = Workspace();
        gdbMain = gwsMain.OpenDatabase(path);
    }

    ScopedPrintParameters params{PrintParameters{}};
};

}  // namespace

TEST_F(MeetSetUpTest, EverySettingSurvivesReopeningAndPrints) {
    registerMeetDocumentReports();
    {
        // The member-body list of the installation, which 帳票条件 registers the meet's from.
        QFile list(folder.file("NEWNO.txt"));
        // The file closes with this block, which flushes both lines before the save of the print
        // conditions needs them. The two entries are the two 加盟団体 rows counted later.
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(cp932::encode("13東京\r\n14神奈川\r\n"));
    }
    {
        ScreenHost host;
        auto* taikai = host.open(new frmSetTaikai);
        typeText(taikai->txtText[0], "第１回ミオラ記録会");
        typeText(taikai->txtText[1], "兼県選考会");
        typeText(taikai->txtText[3], "横浜国際プール");
        typeDate(taikai->txtFrom, "2026/07/18");
        typeDate(taikai->txtTo, "2026/07/19");
        typeDate(taikai->txtKijun, "2026/04/01");
        typeText(taikai->txtRemarks, "雨天決行");
        click(taikai->optClass[0]);
        click(taikai->optEntry[2]);
        // The index counts from 0 while the item's text is what gets compared after reopening:
        // index 1 is the item shown as "2".
        taikai->cmbShozoku->setCurrentIndex(1);
        SpreadGrid& grid = *taikai->classGrid()->vasData;
        // The arguments are column, then row. Column 2 therefore receives 一般 and マスターズ, and that
        // column is read back after reopening.
        typeIntoCell(grid, 1, 1, "1");
        typeIntoCell(grid, 2, 1, "一般");
        typeIntoCell(grid, 1, 2, "2");
        typeIntoCell(grid, 2, 2, "マスターズ");
        QTest::keyClick(taikai->CmdEnd, Qt::Key_F5);
        // The whole list is compared, so an additional warning or question during the entry or the
        // save fails here too.
        ASSERT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
        ASSERT_TRUE(host.close(taikai));

        auto* course = host.open(new frmSetCourse);
        click(course->opt(2, 7));
        // A click toggles, and the box is expected unchecked after reopening, so this relies on a
        // new meet starting with it checked.
        click(course->chkCourse(1));
        // The lane item is chosen by its data, 10, not by its position. If no item had that data,
        // findData would give -1, the combo would have no selection and the later check for 10
        // would fail.
        course->cmbSuiro(1)->setCurrentIndex(course->cmbSuiro(1)->findData(10));
        click(course->optPool(3));
        click(course->optTach(2));
        QTest::keyClick(course->CmdEnd, Qt::Key_F5);
        ASSERT_TRUE(host.close(course));

        auto* print = host.open(new frmSetPrint);
        click(print->option("学校", 2));
        click(print->option("ラップ", 2));
        click(print->option("iBaseAge", 2));
        // School grade ages on the window that 詳細設定 opens.
        QTimer::singleShot(0, [] {
            // Queued before the click on chkGradeAge, because that click does not return while the
            // modal window is open. The handler runs inside the window's own event loop.
            auto* ages = qobject_cast<frmSetGradeAge*>(QApplication::activeModalWidget());
            // Without the window nothing is typed and the test goes on. The count of the message
            // ending in "。" and the two 学種年齢 queries then fail.
            if (!ages) return;
            typeText(ages->box(1, 2), "14");  // 中学 2
            typeText(ages->box(4, 1), "19");  // 大学 1
            click(ages->cmdSave);
            // Ends the modal loop; until then the click that opened the window is still waiting
            // and the F5 after it is not sent.
            ages->reject();
        });
        click(print->chkGradeAge);
        QTest::keyClick(print->CmdEnd, Qt::Key_F5);
        ASSERT_TRUE(host.close(print));
    }
    // Whole strings are counted, so the full stop tells the savers apart: three F5 saves without
    // it, and one save of the grade ages with it.
    EXPECT_EQ(boxes.prompts().count("設定内容を保存しました"), 3);
    EXPECT_EQ(boxes.prompts().count("設定内容を保存しました。"), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM 加盟団体").toInt(), 2);

    reopenMeet();
    {
        ScreenHost host;
        auto* taikai = host.open(new frmSetTaikai);
        EXPECT_EQ(taikai->txtText[0]->text(), "第１回ミオラ記録会");
        EXPECT_EQ(taikai->txtText[1]->text(), "兼県選考会");
        EXPECT_EQ(taikai->txtText[3]->text(), "横浜国際プール");
        EXPECT_EQ(taikai->txtFrom->maskedText(), "2026/07/18");
        EXPECT_EQ(taikai->txtTo->maskedText(), "2026/07/19");
        EXPECT_EQ(taikai->txtKijun->maskedText(), "2026/04/01");
        EXPECT_EQ(taikai->txtRemarks->toPlainText(), "雨天決行");
        EXPECT_TRUE(taikai->optClass[0]->isChecked());
        EXPECT_TRUE(taikai->optEntry[2]->isChecked());
        EXPECT_EQ(taikai->cmbShozoku->currentText(), "2");
        ASSERT_NE(taikai->classGrid(), nullptr);
        // The column also holds the rows below the two classes, so only the first two entries are
        // compared.
        EXPECT_EQ(column(*taikai->classGrid()->vasData, 2).mid(0, 2), (QStringList{"一般", "マスターズ"}));

        // The sheet in a preview window: the settings page and one class page.
        click(taikai->Option2);
        QTest::keyClick(taikai->CmdEnd, Qt::Key_F4);
        frmPreview* preview = nullptr;
        // The F4 key returns no pointer to the preview, so it is searched for among the
        // application's widgets.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<frmPreview*>(w)) preview = p;
        ASSERT_NE(preview, nullptr);
        preview->Form_Activate();
        EXPECT_EQ(preview->mlMaxPage(), 2);
        EXPECT_FALSE(preview->shownPage().isNull());
        preview->cmdClose_Click();
        ASSERT_TRUE(host.close(taikai));

        auto* course = host.open(new frmSetCourse);
        EXPECT_EQ(course->conditions().box(2), 7);
        // No button of group 7 was clicked in the first session. Its value must still agree
        // between conditions() and the checked button.
        EXPECT_EQ(course->conditions().box(7), 2);
        EXPECT_TRUE(course->opt(7, 2)->isChecked());
        EXPECT_FALSE(course->chkCourse(1)->isChecked());
        EXPECT_EQ(course->cmbSuiro(1)->currentData().toInt(), 10);
        EXPECT_TRUE(course->optPool(3)->isChecked());
        EXPECT_TRUE(course->optTach(2)->isChecked());
        ASSERT_TRUE(host.close(course));

        auto* print = host.open(new frmSetPrint);
        EXPECT_TRUE(print->option("学校", 2)->isChecked());
        EXPECT_TRUE(print->option("ラップ", 2)->isChecked());
        EXPECT_TRUE(print->option("iBaseAge", 2)->isChecked());
        ASSERT_TRUE(host.close(print));
    }
    // The grade-age window is not opened again, so its two values are checked in the table itself.
    EXPECT_EQ(scalar("SELECT 年齢 FROM 学種年齢 WHERE 学種 = '中学' AND 学年 = 2").toInt(), 14);
    EXPECT_EQ(scalar("SELECT 年齢 FROM 学種年齢 WHERE 学種 = '大学' AND 学年 = 1").toInt(), 19);

    // The recorded drawing carries the values entered.
    gsRptID = kMeetSettingsSheetId;
    RecordingTarget sheet(true);
    qint32 first = 1, last = 2;
    EXPECT_EQ(funRpt010100(sheet, first, last, DispatchView::Print), 2);
    const QStringList page1 = sheet.textsOfPage(1);
    // The list's contains needs an entry equal to the whole text. The period, for one, must be
    // drawn as a single text holding both dates and the "～", not as two pieces.
    for (const char* text : {"第１回ミオラ記録会", "兼県選考会", "横浜国際プール", "2026/07/18 ～ 2026/07/19", "あり",
                             "生年月日によるエントリーチェック", "所属名２を使用", "ボックスNo. 7", "使用しない",
                             "屋内・短水路", "短水路・片側", "10コース", "学年のみ", "全ラップ", "雨天決行"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(text))) << text;
    // Joined first, so here the class name may also be part of a longer text.
    EXPECT_TRUE(sheet.textsOfPage(2).join("|").contains("マスターズ"));

    // And printed into a PDF file where no printer is installed.
    FakePrinters printers;
    ScriptedFileDialogs dialogs;
    const QString pdf = folder.file("meet-settings.pdf");
    // The answer is set before SubPrint, which asks for the file name while it runs.
    dialogs.answer(pdf);
    EXPECT_TRUE(SubPrint());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    // The variable holds the path for a copy to look at. QFile::copy does not overwrite, so a file
    // already there stays as it is.
    if (qEnvironmentVariableIsSet("MIORA_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("MIORA_KEEP_PDF"));
}
