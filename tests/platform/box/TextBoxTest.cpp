// A text box given a stored text longer than it lets one type: it shows the text whole,
// gives it back exactly as stored while the operator leaves it alone (blanks at its end
// aside), and takes an edit of it as typed up to the stored text's length; one line
// holds no tab or line break.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "BoxWindow.h"
#include "platform/box/TextBox.h"
#include "platform/desktop/MsgBox.h"
#include "support/DropText.h"
#include "support/FullRoomCase.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedMsgBox.h"
#include "support/TypeText.h"

TEST(TextBox, AStoredTextLongerThanTheBoxShowsWholeAndStaysAsStoredUntilChanged) {
    ScriptedMsgBox boxes;
    BoxWindow<TextBox> w(6);
    const QString stored = QStringLiteral("みなと水泳クラブ  ");  // 16 bytes and two blanks
    w.box->showStored(stored);
    EXPECT_EQ(w.box->text(), stored);
    EXPECT_FALSE(w.box->changed());
    EXPECT_EQ(w.box->value(), stored);

    // Entered, the box may show it without its end blanks: still the stored text.
    w.box->setText(QStringLiteral("みなと水泳クラブ"));
    EXPECT_FALSE(w.box->changed());
    EXPECT_EQ(w.box->value(), stored);
    w.tabAway();
    EXPECT_EQ(w.box->value(), stored);
}

TEST(TextBox, AnEditOfAHeldTextIsTakenAsTypedUpToItsLength) {
    ScriptedMsgBox boxes;
    BoxWindow<TextBox> w(10);
    const QString stored = QStringLiteral("東京都立みなと水泳クラブ");  // 24 bytes: the box lets one type 10
    w.box->showStored(stored);
    w.box->setFocus(Qt::TabFocusReason);
    // The character before the last replaced: the edit is stored whole.
    w.box->setCursorPosition(int(stored.size()) - 1);
    QTest::keyClick(w.box, Qt::Key_Backspace);
    typeText(w.box, QStringLiteral("ル"));
    EXPECT_EQ(w.box->text(), QStringLiteral("東京都立みなと水泳クルブ"));
    w.tabAway();
    EXPECT_TRUE(w.box->changed());
    EXPECT_EQ(w.box->value(), QStringLiteral("東京都立みなと水泳クルブ"));
    // Shorter than stored, yet over the limit: kept as typed, never cut to 10 bytes.
    w.box->setFocus(Qt::TabFocusReason);
    w.box->end(false);
    QTest::keyClick(w.box, Qt::Key_Backspace);
    w.tabAway();
    EXPECT_EQ(w.box->value(), QStringLiteral("東京都立みなと水泳クル"));
    // Longer than the stored text is more than the column held: not taken.
    w.box->setFocus(Qt::TabFocusReason);
    w.box->end(false);
    typeText(w.box, QStringLiteral("ブ部"));
    EXPECT_EQ(w.box->text(), QStringLiteral("東京都立みなと水泳クルブ"));
    // The key refused (部, past the stored length) is said.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
}

TEST(TextBox, AShortStoredTextKeepsTheBoxToItsBytes) {
    ScriptedMsgBox boxes;
    BoxWindow<TextBox> w(6);
    w.box->showStored(QStringLiteral("ab"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->end(false);
    QTest::keyClicks(w.box, QStringLiteral("cdefgh"));
    EXPECT_EQ(w.box->text(), QStringLiteral("abcdef"));
    w.box->selectAll();
    typeText(w.box, QStringLiteral("水泳部です"));  // two bytes each
    EXPECT_EQ(w.box->text(), QStringLiteral("水泳部"));
    EXPECT_EQ(w.box->value(), QStringLiteral("水泳部"));
}

// A line break is one, however it is written (CR LF, LF alone, CR alone): one blank.
TEST(TextBox, ATabOrALineBreakPastedBecomesABlank) {
    const struct {
        const char* what;
        QString pasted;
        QString shown;
    } cases[] = {
        {"a tab", QStringLiteral("第1回\t大会"), QStringLiteral("第1回 大会")},
        {"a line feed", QStringLiteral("第1回\n大会"), QStringLiteral("第1回 大会")},
        {"CR LF", QStringLiteral("第1回\r\n大会"), QStringLiteral("第1回 大会")},
        {"CR alone", QStringLiteral("第1回\r大会"), QStringLiteral("第1回 大会")},
        {"two lines ended by CR LF", QStringLiteral("第1回\r\n大会\r\n"), QStringLiteral("第1回 大会 ")},
        {"an empty line between two", QStringLiteral("第1回\r\n\r\n大会"), QStringLiteral("第1回  大会")},
    };
    for (const auto& c : cases) {
        ScriptedMsgBox boxes;
        BoxWindow<TextBox> w(50);
        w.box->showStored(QStringLiteral("春季大会"));
        w.box->setFocus(Qt::TabFocusReason);
        w.box->selectAll();
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.box->text(), c.shown) << c.what;
        EXPECT_EQ(w.box->value(), c.shown) << c.what;
        EXPECT_EQ(w.box->cursorPosition(), c.shown.size()) << c.what;
    }
}

TEST(TextBox, APasteLongerThanTheRoomIsNotTaken) {
    ScriptedMsgBox boxes;
    BoxWindow<TextBox> w(8);
    w.box->showStored(QStringLiteral("abc"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("みなと水泳クラブ"));
    QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.box->text(), QStringLiteral("abc"));
}

// A text dropped on a text box, while another box has the focus, is taken as a paste of it
// is: where it was dropped, one line as one line, the box taking the focus, so that the
// screen's check of it runs before a button acts.
TEST(TextBox, ATextDroppedIsTakenAsAPasteAndMeetsTheScreensCheck) {
    ScriptedMsgBox boxes;
    BoxWindow<TextBox> w(20);
    w.box->setCheck([&] {
        if (!w.box->text().contains(u'!')) return true;
        MsgBox(QStringLiteral("記号は入力できません。"));
        return false;
    });
    w.box->showStored(QStringLiteral("abc"));
    w.focusOther();
    ASSERT_TRUE(dropText(w.box, QStringLiteral("x\ty!"), w.box->rect().bottomRight() - QPoint(2, 2)));
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_EQ(w.box->text(), QStringLiteral("abcx y!"));
    w.clickSave();
    EXPECT_EQ(w.saves, 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("記号は入力できません。")});
    EXPECT_TRUE(w.box->hasFocus());
}

// The box that had the focus is left as the drop moves it: a text it refuses keeps the
// focus there, and the drop takes nothing.
TEST(TextBox, ADropWhileAnotherBoxRefusesWhatItHoldsTakesNothing) {
    ScriptedMsgBox boxes;
    BoxWindow<TextBox> w(20);
    w.other->setCheck([&] {
        if (w.other->text() != QStringLiteral("no")) return true;
        MsgBox(QStringLiteral("入力できません。"));
        return false;
    });
    w.box->showStored(QStringLiteral("abc"));
    w.focusOther();
    QTest::keyClicks(w.other, QStringLiteral("no"));
    dropText(w.box, QStringLiteral("xyz"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力できません。")});
    EXPECT_EQ(w.box->text(), QStringLiteral("abc"));
    EXPECT_TRUE(w.other->hasFocus());
}

// A full box takes nothing more and says so, once for each key or paste it refuses; what
// it held stays whole and the cursor where it was. So does a paste longer than its room,
// wherever it goes.
TEST(TextBox, AFullBoxTakesNothingMoreAndSaysSo) {
    const FullRoomCase cases[] = {
        {"a key into the middle", QStringLiteral("大会名ﾃｽﾄｰ"), 3, QStringLiteral("X"), false},
        {"a full-width key at the start", QStringLiteral("大会名ﾃｽﾄｰ"), 0, QStringLiteral("第"), false},
        {"a paste into the middle", QStringLiteral("大会"), 1, QStringLiteral("みなと水泳"), true},
        {"a paste of 70 characters into an empty box", QString(), 0, QString(70, u'泳'), true},
        {"a paste of 5,000 characters", QStringLiteral("ab"), 2, QString(5000, u'z'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMsgBox boxes;
        BoxWindow<TextBox> w(10);
        w.box->showStored(c.held);
        w.box->setFocus(Qt::TabFocusReason);
        w.box->deselect();
        w.box->setCursorPosition(c.cursor);
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.entered);
            QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeText(w.box, c.entered);
        }
        EXPECT_EQ(w.box->text(), c.held);
        EXPECT_EQ(w.box->cursorPosition(), c.cursor);
        ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
        EXPECT_EQ(boxes.last().title, QStringLiteral("文字入力チェック"));
        EXPECT_EQ(boxes.last().style, vbInformation);
        w.tabAway();
        EXPECT_EQ(w.box->value(), c.held);
    }

    // A drop longer than the room, while another box has the cursor, is refused as a paste
    // is, at the drop: the drag ends with nothing moved, and the refusal is said after it.
    ScriptedMsgBox boxes;
    BoxWindow<TextBox> w(10);
    w.box->showStored(QStringLiteral("大会"));
    w.focusOther();
    EXPECT_EQ(dragEnds(w.box, QStringLiteral("みなと水泳"), QPoint(2, 2), true), Qt::IgnoreAction);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(w.box->text(), QStringLiteral("大会"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
}

// The box that refuses a key says so with a real box, which takes the focus: once it is
// answered, the box holds what it held with the cursor where it was, and takes the next keys.
TEST(TextBox, AfterARealMessageBoxAFullBoxTakesTheNextKeys) {
    RealMsgBoxes real;
    BoxWindow<TextBox> w(4);
    w.box->showStored(QStringLiteral("abcd"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->deselect();
    w.box->setCursorPosition(2);
    QTest::keyClicks(w.box, QStringLiteral("x"));
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts(), QStringList{QStringLiteral("入力範囲外です。")});
    ASSERT_EQ(QApplication::focusWidget(), w.box);
    EXPECT_EQ(w.box->text(), QStringLiteral("abcd"));
    EXPECT_EQ(w.box->cursorPosition(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    EXPECT_EQ(w.box->text(), QStringLiteral("azcd"));
}
