// 大会条件 with its class grid, driven by keys and clicks in a stand-in main window:
// the period check, the save of the row and the classes in one transaction, and
// the question on leaving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "ScreenHost.h"
#include "SetupMeet.h"
#include "platform/box/DateBox.h"
#include "platform/box/NotesBox.h"
#include "platform/box/TextBox.h"
#include "setup/FormKeys.h"
#include "setup/frmSetClass.h"
#include "setup/frmSetTaikai.h"
#include "report/PrintParameters.h"
#include "reports/MeetDocumentReports.h"
#include "support/FakePrinters.h"
#include "support/OtherWritesQuestion.h"
#include "support/RealMsgBoxes.h"
#include "support/TypeText.h"

using namespace gridtest;

namespace {

class frmSetTaikaiTest : public SetupMeetTest {
protected:
    frmSetTaikai* open() {
        screen = host.open(new frmSetTaikai);
        return screen;
    }
    static void typeInto(QWidget* box, const QString& text) {
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
        typeText(box, text);
    }
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void fillPeriod(const QString& from, const QString& to, const QString& kijun) {
        for (auto [box, text] : {std::pair{screen->txtFrom, from}, {screen->txtTo, to}, {screen->txtKijun, kijun}}) {
            box->setFocus();
            QApplication::processEvents();
            QTest::keyClick(box, Qt::Key_Delete);
            box->setCursorPosition(0);
            QTest::keyClicks(box, QString(text).remove('/'));
        }
    }
    int classCount() { return scalar("SELECT count(*) FROM クラス").toInt(); }
    static QString classInsert() {
        return "INSERT INTO クラス (番号, クラス名称, カナ, 始生年月日, 終生年月日, 始学校, 始学年, 終学校, 終学年, 始年齢,"
               " 終年齢) VALUES (?, ?, '', '', '', '', 0, '', 0, 0, 0)";
    }
    // The stored classes: "number name", in number order.
    QStringList classes() {
        QStringList out;
        for (int n = 1; n <= 9; ++n) {
            const QVariant name = scalar("SELECT クラス名称 FROM クラス WHERE 番号 = ?", {n});
            if (!name.isNull()) out << QString::number(n) + " " + name.toString();
        }
        return out;
    }
    // A meet with its period and classes 1 A, 2 B and 3 C.
    void meetWithClasses() {
        exec("UPDATE 大会設定 SET クラス分け = 1, 始期間 = '2024/05/03', 終期間 = '2024/05/04', 基準日 = '2024/05/03'");
        for (const auto& [number, name] : {std::pair{1, "A"}, {2, "B"}, {3, "C"}}) exec(classInsert(), {number, name});
    }

    ScreenHost host;
    frmSetTaikai* screen = nullptr;
};

}  // namespace

TEST_F(frmSetTaikaiTest, PeriodErrorsAreShownAndNothingIsSaved) {
    open();
    typeInto(screen->txtText[0], "春季大会");
    fillPeriod("2024/05/03", "2024/05/02", "2024/04/01");
    EXPECT_EQ(screen->txtTo->maskedText(), "2024/05/02");
    QTest::keyClick(screen->CmdEnd, Qt::Key_F5);
    ASSERT_EQ(boxes.prompts(), QStringList{"期間を正しく入力して下さい。"});
    EXPECT_TRUE(screen->txtFrom->hasFocus());
    EXPECT_NE(setting("大会名1").toString(), "春季大会");

    screen->txtTo->setFocus();
    QTest::keyClick(screen->txtTo, Qt::Key_Delete);
    QTest::keyClick(screen->CmdEnd, Qt::Key_F5);
    EXPECT_EQ(screen->txtTo->maskedText(), "____/__/__");
    EXPECT_EQ(boxes.prompts().last(), "終了日を正しく入力して下さい。");  // an unfilled box is no date
}

// The date boxes take a date typed with its slashes and single digits too ("2024/5/3"
// leaves blanks behind the single digits of the mask): it reads as 2024/05/03, shows so
// once the box is left, and is saved so.
TEST_F(frmSetTaikaiTest, DatesTypedWithSlashesAndSingleDigitsAreTaken) {
    open();
    typeInto(screen->txtText[0], "春季大会");
    for (auto [box, text] : {std::pair{screen->txtFrom, "2024/5/3"}, {screen->txtTo, "2024/05/04"}, {screen->txtKijun, "20240401"}}) {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Delete);
        box->setCursorPosition(0);
        QTest::keyClicks(box, QString::fromUtf8(text));
    }
    screen->txtText[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(screen->txtFrom->maskedText(), "2024/05/03");
    EXPECT_EQ(screen->txtTo->maskedText(), "2024/05/04");
    EXPECT_EQ(screen->txtKijun->maskedText(), "2024/04/01");
    QTest::keyClick(screen->CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(setting("始期間").toString(), "2024/05/03");
    EXPECT_EQ(setting("終期間").toString(), "2024/05/04");
    EXPECT_EQ(setting("基準日").toString(), "2024/04/01");
}

TEST_F(frmSetTaikaiTest, MeetConditionsAndClassesAreSavedTogether) {
    open();
    typeInto(screen->txtText[0], "第１回春季大会");
    typeInto(screen->txtText[1], "兼選考会");
    typeInto(screen->txtText[3], "辰巳");
    fillPeriod("2024/05/03", "2024/05/05", "2024/04/01");
    screen->txtRemarks->setFocus();
    typeText(screen->txtRemarks, "備考です");
    click(screen->optClass[0]);
    ASSERT_NE(screen->classGrid(), nullptr);
    click(screen->optEntry[3]);
    screen->cmbShozoku->setCurrentIndex(1);
    SpreadGrid& grid = *screen->classGrid()->vasData;
    typeIntoCell(grid, 1, 1, "1");
    typeIntoCell(grid, 2, 1, "一般");

    QTest::keyClick(screen->CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(setting("大会名1").toString(), "第１回春季大会");
    EXPECT_EQ(setting("始期間").toString(), "2024/05/03");
    EXPECT_EQ(setting("基準日").toString(), "2024/04/01");
    EXPECT_EQ(setting("備考").toString(), "備考です");
    EXPECT_TRUE(setting("クラス分け").toBool());
    EXPECT_EQ(setting("選手エントリーチェック").toInt(), 3);
    EXPECT_EQ(setting("選手使用所属").toInt(), 2);
    EXPECT_EQ(classCount(), 1);
    EXPECT_TRUE(host.close(screen));  // nothing differs: no question
}

TEST_F(frmSetTaikaiTest, ARefusedClassMarkStoresNeitherPart) {
    open();
    typeInto(screen->txtText[0], "大会X");
    fillPeriod("2024/05/03", "2024/05/03", "2024/05/03");
    click(screen->optClass[0]);
    typeIntoCell(*screen->classGrid()->vasData, 1, 1, "7");
    typeIntoCell(*screen->classGrid()->vasData, 2, 1, "一般");
    otherTerminalHolds(1010);
    QTest::keyClick(screen->CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts().last(), "他の処理でクラスデータの登録中です。\r\nこの登録処理は中断します。ご確認ください。");
    EXPECT_NE(setting("大会名1").toString(), "大会X");
    EXPECT_FALSE(setting("クラス分け").toBool());
    EXPECT_EQ(classCount(), 0);
    // The save failed: leaving still asks.
    boxes.answer(vbNo);
    EXPECT_TRUE(host.close(screen));
    EXPECT_EQ(boxes.prompts().last(), "変更内容を保存しますか？");
}

// Leaving compares the screen with what it loaded, not with the stored row: an edit is
// asked about even when the row cannot be read, and another writer's store is no edit.
TEST_F(frmSetTaikaiTest, LeavingAsksAboutTheScreensEditsOnly) {
    open();
    otherTerminalRuns("UPDATE 大会設定 SET 開催地 = '市民プール', 選手使用所属 = 3");
    EXPECT_TRUE(host.close(screen));
    EXPECT_TRUE(boxes.prompts().isEmpty());

    open();
    typeInto(screen->txtText[0], "大会X");
    gdbMain.Execute(QStringLiteral("ALTER TABLE 大会設定 RENAME TO 大会設定_gone"));
    boxes.answer(vbNo);
    EXPECT_TRUE(host.close(screen));
    EXPECT_EQ(boxes.prompts(), QStringList{"変更内容を保存しますか？"});  // the edits are not dropped without a word
}

// Dates stored in another form than the boxes' own ("2026/8/1", as an older meet or an
// import holds them) show as dates and are no change: closing the untouched screen asks
// nothing, a save of a name leaves them as stored, and a date the operator types is stored
// as typed.
TEST_F(frmSetTaikaiTest, DatesStoredInAnotherFormShowAsDatesAndAreNoChange) {
    exec("UPDATE 大会設定 SET 始期間 = '2026/8/1', 終期間 = '2026/8/2', 基準日 = '2026-04-01'");
    open();
    EXPECT_EQ(screen->txtFrom->maskedText(), "2026/08/01");
    EXPECT_EQ(screen->txtTo->maskedText(), "2026/08/02");
    EXPECT_EQ(screen->txtKijun->maskedText(), "2026/04/01");
    EXPECT_TRUE(host.close(screen));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(setting("始期間").toString(), "2026/8/1");

    open();
    // Entered and left, the dates are as stored.
    for (DateBox* box : {screen->txtFrom, screen->txtTo, screen->txtKijun}) {
        box->setFocus();
        QApplication::processEvents();
    }
    typeInto(screen->txtText[0], "夏季大会");
    click(screen->CmdSave);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(setting("大会名1").toString(), "夏季大会");
    EXPECT_EQ(setting("始期間").toString(), "2026/8/1");
    EXPECT_EQ(setting("終期間").toString(), "2026/8/2");
    EXPECT_EQ(setting("基準日").toString(), "2026-04-01");
    EXPECT_EQ(screen->txtFrom->maskedText(), "2026/08/01");

    boxes.clear();
    fillPeriod("2026/08/01", "2026/08/03", "2026/04/01");
    click(screen->CmdSave);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(setting("始期間").toString(), "2026/8/1");  // typed as it was: no change
    EXPECT_EQ(setting("終期間").toString(), "2026/08/03");
    EXPECT_EQ(setting("基準日").toString(), "2026-04-01");
    EXPECT_TRUE(host.close(screen));
}

TEST_F(frmSetTaikaiTest, EditsAfterASaveAreAskedAboutOnLeaving) {
    open();
    fillPeriod("2024/05/03", "2024/05/04", "2024/05/03");
    click(screen->CmdSave);
    screen->cmbShozoku->setCurrentIndex(2);
    boxes.answer(vbYes);
    EXPECT_TRUE(host.close(screen));
    EXPECT_EQ(setting("選手使用所属").toInt(), 3);
}

TEST_F(frmSetTaikaiTest, DroppingClassesWithUnsavedClassEditsAsksFirst) {
    exec("UPDATE 大会設定 SET クラス分け = 1");
    open();
    ASSERT_NE(screen->classGrid(), nullptr);
    typeIntoCell(*screen->classGrid()->vasData, 1, 1, "5");
    saveScreenshot(host.window, "frmSetTaikaiWithClasses");
    boxes.answer(vbNo);
    click(screen->optClass[1]);
    EXPECT_TRUE(screen->optClass[0]->isChecked());
    EXPECT_NE(screen->classGrid(), nullptr);
    boxes.answer(vbYes);
    click(screen->optClass[1]);
    EXPECT_EQ(screen->classGrid(), nullptr);
    EXPECT_FALSE(screen->frmEntryChk->isEnabled());
}

TEST_F(frmSetTaikaiTest, NamesKeepToFiftyBytes) {
    open();
    typeInto(screen->txtText[0], QString(30, QChar(u'あ')));
    EXPECT_EQ(screen->txtText[0]->text(), QString(25, QChar(u'あ')));
    // Each key past the 50 bytes is refused aloud.
    EXPECT_EQ(boxes.prompts(), QStringList(5, QStringLiteral("入力範囲外です。")));
    saveScreenshot(*screen, "frmSetTaikai");
}

// Names and a remark stored longer than their boxes let one type (an older meet's) show
// whole; entering and leaving their boxes keeps them, and a save of the period stores the
// period and leaves them as stored, padded as they were.
TEST_F(frmSetTaikaiTest, TextsStoredLongerThanTheirBoxesStayWholeWhenThePeriodIsSaved) {
    const QString name1 = QString(30, QChar(u'春'));  // 60 bytes
    const QString name2 = QStringLiteral("第６５回　市民水泳競技大会兼ジュニアオリンピック予選会");
    const QString venue = QStringLiteral("みなと市総合運動公園屋内温水プール（５０ｍ）メインプール");
    const QString remark = QString(120, QChar(u'備'));  // 240 bytes
    exec("UPDATE 大会設定 SET 大会名1 = ?, 大会名2 = ?, 開催地 = ?, 備考 = ?",
         {name1 + QStringLiteral("  "), name2, venue, remark});
    open();
    const std::pair<QLineEdit*, QString> names[] = {
        {screen->txtText[0], name1}, {screen->txtText[1], name2}, {screen->txtText[3], venue}};
    for (const auto& [box, text] : names) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(box->text(), text);
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(box->text(), text);
    }
    EXPECT_EQ(screen->txtRemarks->toPlainText(), remark);
    fillPeriod("2024/05/03", "2024/05/04", "2024/05/03");
    click(screen->CmdSave);
    EXPECT_TRUE(boxes.prompts().contains(QStringLiteral("設定内容を保存しました")));
    EXPECT_EQ(setting("終期間").toString(), "2024/05/04");
    EXPECT_EQ(setting("大会名1").toString(), name1 + QStringLiteral("  "));
    EXPECT_EQ(setting("大会名2").toString(), name2);
    EXPECT_EQ(setting("開催地").toString(), venue);
    EXPECT_EQ(setting("備考").toString(), remark);
    for (const auto& [box, text] : names) EXPECT_EQ(box->text(), text);
    EXPECT_EQ(screen->txtRemarks->toPlainText(), remark);
}

// A name stored longer than its box lets one type (30 full-width characters, 60 bytes),
// edited near its end, is stored as typed, whether the box is left by Tab before the
// save, the save is asked for with the cursor still in it, by key or by button, or the
// edit is saved on leaving the screen; the save says it saved only what it stored.
TEST_F(frmSetTaikaiTest, AnEditOfANameStoredLongerThanItsBoxIsStoredAsTyped) {
    const QString stored = QString(30, QChar(u'春'));
    QString edited = stored;
    edited[27] = QChar(u'夏');
    const struct {
        const char* column;
        int box;
    } names[] = {{"大会名1", 0}, {"大会名2", 1}, {"開催地", 3}};
    enum Ending { TabThenF5, F5, ClickSave, CloseYes };
    const struct {
        Ending ending;
        const char* name;
        const char* said;
    } endings[] = {{TabThenF5, "Tab, then F5", "設定内容を保存しました"},
                   {F5, "F5 in the box", "設定内容を保存しました"},
                   {ClickSave, "a click on 保存", "設定内容を保存しました"},
                   {CloseYes, "closing with Yes", "変更内容を保存しますか？"}};
    for (const auto& name : names) {
        for (const auto& ending : endings) {
            SCOPED_TRACE(std::string(name.column) + ", " + ending.name);
            exec("UPDATE 大会設定 SET 大会名1 = ?, 大会名2 = ?, 開催地 = ?, 始期間 = '2024/05/03', 終期間 = '2024/05/04',"
                 " 基準日 = '2024/05/03'",
                 {stored, stored, stored});
            boxes.clear();
            open();
            TextBox* box = screen->txtText[size_t(name.box)];
            ASSERT_EQ(box->text(), stored);
            replaceCharacter(box, 27, QStringLiteral("夏"));
            ASSERT_EQ(box->text(), edited);
            switch (ending.ending) {
            case TabThenF5:
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_EQ(box->text(), edited);  // leaving cuts nothing
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                break;
            case F5: QTest::keyClick(box, Qt::Key_F5); break;
            case ClickSave: click(screen->CmdSave); break;
            case CloseYes:
                boxes.answer(vbYes);
                EXPECT_TRUE(host.close(screen));
                break;
            }
            EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(ending.said)});
            EXPECT_EQ(setting(QString::fromUtf8(name.column)).toString(), edited);
            for (const auto& other : names)
                if (other.box != name.box) EXPECT_EQ(setting(QString::fromUtf8(other.column)).toString(), stored);
            if (ending.ending == CloseYes) continue;
            EXPECT_EQ(box->text(), edited);
            EXPECT_TRUE(host.close(screen));  // nothing left to save
            EXPECT_EQ(boxes.prompts().size(), 1);
        }
    }
}

// A remark stored at 240 bytes (the box lets one type 200) takes an edit without being
// cut at the first key, and the edit is stored as typed.
TEST_F(frmSetTaikaiTest, AnEditOfARemarkStoredLongerThanItsBoxIsStoredAsTyped) {
    const QString stored = QString(120, QChar(u'備'));
    exec("UPDATE 大会設定 SET 備考 = ?, 始期間 = '2024/05/03', 終期間 = '2024/05/04', 基準日 = '2024/05/03'", {stored});
    open();
    ASSERT_EQ(screen->txtRemarks->toPlainText(), stored);
    screen->txtRemarks->setFocus();
    QApplication::processEvents();
    QTextCursor cursor = screen->txtRemarks->textCursor();
    cursor.setPosition(100);
    screen->txtRemarks->setTextCursor(cursor);
    QTest::keyClick(screen->txtRemarks, Qt::Key_Backspace);
    QString edited = stored;
    edited.remove(99, 1);
    EXPECT_EQ(screen->txtRemarks->toPlainText(), edited);  // the first key cuts nothing
    typeText(screen->txtRemarks, QStringLiteral("考"));
    edited.insert(99, QChar(u'考'));
    EXPECT_EQ(screen->txtRemarks->toPlainText(), edited);
    QTest::keyClick(screen->txtRemarks, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(setting("備考").toString(), edited);
    EXPECT_EQ(screen->txtRemarks->toPlainText(), edited);
}

// A full remark (200 bytes: 100 full-width characters) takes nothing more: a key typed five
// characters before its end and a paste at its start are each refused aloud, the remark
// keeps its end and the cursor stays; the save stores it whole. A paste of 70 characters
// into 大会名１ is refused aloud too, the name kept.
TEST_F(frmSetTaikaiTest, AFullRemarkOrNameTakesNothingMoreAndIsStoredWhole) {
    const QString full = QString(50, QChar(u'備')) + QString(50, QChar(u'考'));
    exec("UPDATE 大会設定 SET 大会名1 = ?, 備考 = ?, 始期間 = '2024/05/03', 終期間 = '2024/05/04', 基準日 = '2024/05/03'",
         {QStringLiteral("春季大会"), full});
    open();
    const QString outOfRoom = QStringLiteral("入力範囲外です。");
    NotesBox* remarks = screen->txtRemarks;
    remarks->setFocus();
    QApplication::processEvents();
    QTextCursor cursor = remarks->textCursor();
    cursor.setPosition(95);
    remarks->setTextCursor(cursor);
    typeText(remarks, QStringLiteral("X"));
    EXPECT_EQ(remarks->toPlainText(), full);
    EXPECT_EQ(remarks->textCursor().position(), 95);
    cursor.setPosition(0);
    remarks->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(QStringLiteral("ZZZ"));
    QTest::keyClick(remarks, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(remarks->toPlainText(), full);
    EXPECT_EQ(remarks->textCursor().position(), 0);
    EXPECT_EQ(boxes.prompts(), QStringList(2, outOfRoom));
    EXPECT_EQ(boxes.last().title, QStringLiteral("文字入力チェック"));

    boxes.clear();
    TextBox* name = screen->txtText[0];
    name->setFocus();
    QApplication::processEvents();
    name->selectAll();
    QGuiApplication::clipboard()->setText(QString(70, QChar(u'泳')));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("春季大会"));
    EXPECT_EQ(boxes.prompts(), QStringList{outOfRoom});

    boxes.clear();
    QTest::keyClick(name, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(setting("備考").toString(), full);
    EXPECT_EQ(setting("大会名1").toString(), QStringLiteral("春季大会"));
}

// The box that says a name is full takes the keys; once it is answered the name is not
// entered anew: nothing in it is selected, so the keys typed next go where the cursor stood
// and never replace the name.
TEST_F(frmSetTaikaiTest, AfterTheBoxThatSaysANameIsFullTheNextKeysGoWhereTheCursorStood) {
    open();
    TextBox* name = screen->txtText[0];
    name->setFocus();
    QApplication::processEvents();
    const QString full(name->maxBytes(), QChar(u'a'));
    typeText(name, full);
    ASSERT_EQ(name->text(), full);

    RealMsgBoxes real;
    QTest::keyClicks(name, QStringLiteral("b"));
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts(), QStringList{QStringLiteral("入力範囲外です。")});
    ASSERT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(name->hasSelectedText());
    EXPECT_EQ(name->cursorPosition(), full.size());
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, QStringLiteral("z"));
    EXPECT_EQ(name->text(), full.chopped(1) + u'z');
}

// A tab and a line break (CR LF being one) pasted into a name are taken as blanks, as the
// text files write them; the name is stored right-trimmed.
TEST_F(frmSetTaikaiTest, ATabAndALineBreakPastedIntoANameAreTakenAsBlanks) {
    open();
    fillPeriod("2024/05/03", "2024/05/04", "2024/05/03");
    TextBox* box = screen->txtText[1];
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("兼\t選考会\r\n"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("兼 選考会 "));
    QTest::keyClick(box, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(setting("大会名2").toString(), QStringLiteral("兼 選考会"));
    EXPECT_EQ(box->text(), QStringLiteral("兼 選考会"));
}

TEST_F(frmSetTaikaiTest, TheDayOfTheMeetShowsAndF4PrintsTheStoredSheet) {
    registerMeetDocumentReports();
    ScopedPrintParameters params{PrintParameters{}};
    FakePrinters printers{{"Laser 1"}, "Laser 1"};
    printers.recordJobs();
    const QDate today = QDate::currentDate();
    exec("UPDATE 大会設定 SET 大会名1 = '記録会', 始期間 = ?, 終期間 = ?",
         {today.addDays(-1).toString("yyyy/MM/dd"), today.addDays(1).toString("yyyy/MM/dd")});
    open();
    EXPECT_EQ(screen->txtDay->text(), "2");
    typeInto(screen->txtText[0], "未保存の名前");
    QTest::keyClick(screen->CmdEnd, Qt::Key_F4);
    ASSERT_EQ(printers.jobs().size(), 1u);
    EXPECT_TRUE(printers.jobs()[0].textsOfPage(1).contains("記録会"));  // the stored row, not the screen
    boxes.answer(vbNo);
    EXPECT_TRUE(host.close(screen));
}

TEST_F(frmSetTaikaiTest, AStoredRemarkWithTwoLinesIsNoChange) {
    exec("UPDATE 大会設定 SET 備考 = ?", {QStringLiteral("一行目\r\n二行目")});
    open();
    EXPECT_EQ(screen->txtRemarks->toPlainText(), "一行目\n二行目");
    EXPECT_TRUE(host.close(screen));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(setting("備考").toString(), "一行目\r\n二行目");
}

TEST_F(frmSetTaikaiTest, ARemarkLineTypedIsStoredWithTheRowsLineBreaks) {
    exec("UPDATE 大会設定 SET 備考 = ?", {QStringLiteral("一行目\r\n二行目")});
    open();
    fillPeriod("2024/05/03", "2024/05/03", "2024/05/03");
    screen->txtRemarks->setFocus();
    screen->txtRemarks->moveCursor(QTextCursor::End);
    QTest::keyClick(screen->txtRemarks, Qt::Key_Return);
    typeText(screen->txtRemarks, "三");
    click(screen->CmdSave);
    EXPECT_EQ(setting("備考").toString(), "一行目\r\n二行目\r\n三");
}

// Tab in the remarks moves on to the next box and Shift+Tab back, as from every other
// box: no tab character is typed into the remark.
TEST_F(frmSetTaikaiTest, TabInTheRemarksMovesOnAndTypesNothing) {
    open();
    fillPeriod("2024/05/03", "2024/05/03", "2024/05/03");
    screen->txtRemarks->setFocus();
    QApplication::processEvents();
    typeText(screen->txtRemarks, "備考");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, screen->txtRemarks);
    EXPECT_EQ(screen->txtRemarks->toPlainText(), "備考");
    QTest::keyClick(next, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), screen->txtRemarks);
    typeText(QApplication::focusWidget(), "欄");
    EXPECT_EQ(screen->txtRemarks->toPlainText(), "備考欄");
    click(screen->CmdSave);
    EXPECT_EQ(setting("備考").toString(), "備考欄");
}

TEST_F(frmSetTaikaiTest, TheClassWindowGoesOnlyWithTheScreenOrTheClassOption) {
    exec("UPDATE 大会設定 SET クラス分け = 1");
    open();
    frmSetClass* grid = screen->classGrid();
    ASSERT_NE(grid, nullptr);
    auto* gridWindow = qobject_cast<QMdiSubWindow*>(grid->parentWidget());
    ASSERT_NE(gridWindow, nullptr);
    // A fixed single border without minimise, maximise or close box, directly below the screen.
    EXPECT_FALSE(gridWindow->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                              Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(gridWindow->minimumSize(), gridWindow->maximumSize());
    const QWidget* screenWindow = screen->parentWidget();
    EXPECT_EQ(gridWindow->pos(), QPoint(0, screenWindow->y() + screenWindow->height()));

    typeIntoCell(*grid->vasData, 1, 1, "5");
    EXPECT_FALSE(gridWindow->close());  // the class edits are not dropped on their own
    QApplication::processEvents();
    EXPECT_EQ(screen->classGrid(), grid);
    EXPECT_TRUE(gridWindow->isVisible());
    EXPECT_TRUE(boxes.prompts().isEmpty());

    // The main window closes all its windows in the order they opened: the screen asks first.
    boxes.answer(vbNo);
    host.area->closeAllSubWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.prompts(), QStringList{"変更内容を保存しますか？"});
    EXPECT_TRUE(host.area->subWindowList().isEmpty());
}

TEST_F(frmSetTaikaiTest, TheScreenHasAFixedBorderAtTheTopLeft) {
    auto* other = new QWidget;  // another window takes the place a new window would get
    other->resize(200, 100);
    host.open(other);
    open();
    auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_FALSE(sub->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    // The frame of the print choice stands below the affiliation list.
    EXPECT_EQ(screen->Option1->parentWidget()->pos(), QPoint(tw(8760), tw(2160)));
}

// Another terminal stores while the screen is open; the screen then saves a change of its
// own. What the other stored stays: its columns of the row, a class it renamed, deleted
// or added (the class grid was not touched here).
TEST_F(frmSetTaikaiTest, ASaveKeepsWhatAnotherTerminalStoredMeanwhile) {
    meetWithClasses();
    open();
    ASSERT_NE(screen->classGrid(), nullptr);
    otherTerminalRuns("UPDATE 大会設定 SET 開催地 = '市民プール', 選手使用所属 = 3");
    otherTerminalRuns("UPDATE クラス SET クラス名称 = 'A2' WHERE 番号 = 1");
    otherTerminalRuns("DELETE FROM クラス WHERE 番号 = 2");
    otherTerminalRuns(classInsert(), {4, "D"});
    typeInto(screen->txtText[0], "春季大会");

    QTest::keyClick(screen->CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{"設定内容を保存しました"});
    EXPECT_EQ(setting("大会名1").toString(), "春季大会");
    EXPECT_EQ(setting("開催地").toString(), "市民プール");
    EXPECT_EQ(setting("選手使用所属").toInt(), 3);
    EXPECT_EQ(classes(), (QStringList{"1 A2", "3 C", "4 D"}));
    // The screen shows what is stored now, and has nothing more to save.
    EXPECT_EQ(screen->txtText[3]->text(), "市民プール");
    EXPECT_EQ(screen->cmbShozoku->currentText(), "3");
    EXPECT_EQ(screen->classGrid()->vasData->text(2, 1), "A2");
    EXPECT_EQ(screen->classGrid()->vasData->text(2, 3), "D");
    EXPECT_TRUE(host.close(screen));
    EXPECT_EQ(boxes.prompts().size(), 1);
}

// Both terminals changed the same field of the row and the same class: the save asks,
// naming both. No writes nothing and keeps the screen's edits; Yes writes this
// screen's fields and keeps the other's other changes.
TEST_F(frmSetTaikaiTest, AFieldBothTerminalsChangedIsAskedAboutNamingIt) {
    meetWithClasses();
    open();
    otherTerminalRuns("UPDATE 大会設定 SET 大会名1 = '他の大会', 選手使用所属 = 3");
    otherTerminalRuns("UPDATE クラス SET クラス名称 = 'X', 始年齢 = 10 WHERE 番号 = 1");
    typeInto(screen->txtText[0], "春季大会");
    typeInto(screen->txtText[3], "辰巳");
    typeIntoCell(*screen->classGrid()->vasData, 2, 1, "Y");
    const QString question = otherWritesQuestion({"大会条件（大会名１）", "クラス1（名称）"});

    boxes.answer(vbNo);
    QTest::keyClick(screen->CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(setting("大会名1").toString(), "他の大会");
    EXPECT_EQ(setting("開催地").toString(), "");
    EXPECT_EQ(classes(), (QStringList{"1 X", "2 B", "3 C"}));
    EXPECT_EQ(screen->txtText[0]->text(), "春季大会");

    boxes.clear();
    boxes.answer(vbYes);
    QTest::keyClick(screen->CmdEnd, Qt::Key_F5);
    EXPECT_EQ(boxes.prompts(), (QStringList{question, "設定内容を保存しました"}));
    EXPECT_EQ(setting("大会名1").toString(), "春季大会");
    EXPECT_EQ(setting("開催地").toString(), "辰巳");
    EXPECT_EQ(setting("選手使用所属").toInt(), 3);
    EXPECT_EQ(classes(), (QStringList{"1 Y", "2 B", "3 C"}));
    EXPECT_EQ(scalar("SELECT 始年齢 FROM クラス WHERE 番号 = 1").toInt(), 10);
}
