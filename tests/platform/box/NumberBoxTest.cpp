// A number box refuses a text that is no number, typed or pasted, whichever way it is
// left: Tab, a click on a button, the check before a key or a close acts. It says the
// screen's message once, shows again the value it held, and keeps the focus; the button
// whose click ended it is not pressed. A number (full-width digits too) and a blank are
// taken.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>

#include "BoxWindow.h"
#include "platform/box/NumberBox.h"
#include "platform/desktop/MsgBox.h"
#include "support/DropText.h"
#include "support/RealMsgBoxes.h"
#include "support/ScriptedMsgBox.h"
#include "support/TypeText.h"

namespace {

void tellNoNumber() { MsgBox(QStringLiteral("入力範囲外です。"), vbCritical); }

struct Typed {
    const char* what;
    QString text;
    bool paste;
};

const Typed kNoNumbers[] = {
    {"letters", QStringLiteral("abc"), false},
    {"a digit and a letter", QStringLiteral("1x"), false},
    {"letters pasted", QStringLiteral("abc"), true},
    {"a sign alone", QStringLiteral("-"), false},
};

void enter(NumberBox* box, const Typed& t) {
    box->selectAll();
    if (t.paste) {
        QGuiApplication::clipboard()->setText(t.text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(box, t.text);
    }
    ASSERT_EQ(box->text(), t.text) << t.what;
}

}  // namespace

TEST(NumberBox, ATextThatIsNoNumberIsRefusedOnTabWithTheValueKept) {
    for (const Typed& t : kNoNumbers) {
        ScriptedMsgBox boxes;
        BoxWindow<NumberBox> w(tellNoNumber);
        w.box->showStored(QStringLiteral("13"));
        w.box->setFocus(Qt::TabFocusReason);
        enter(w.box, t);
        w.tabAway();
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")}) << t.what;
        EXPECT_EQ(w.box->text(), QStringLiteral("13")) << t.what;
        EXPECT_TRUE(w.box->hasFocus()) << t.what;
        EXPECT_EQ(w.box->selectedText(), QStringLiteral("13")) << t.what;
        EXPECT_TRUE(w.box->number().whole() == 13) << t.what;
    }
}

TEST(NumberBox, AClickOnAButtonThatEndsARefusedBoxDoesNothingElse) {
    for (const Typed& t : kNoNumbers) {
        ScriptedMsgBox boxes;
        BoxWindow<NumberBox> w(tellNoNumber);
        w.box->showStored(QStringLiteral("10"));
        w.box->setFocus(Qt::TabFocusReason);
        enter(w.box, t);
        w.clickSave();
        EXPECT_EQ(w.saves, 0) << t.what;
        EXPECT_EQ(boxes.prompts().size(), 1) << t.what;
        EXPECT_EQ(w.box->text(), QStringLiteral("10")) << t.what;
        EXPECT_TRUE(w.box->hasFocus()) << t.what;
        // The next click is the button's.
        w.clickSave();
        EXPECT_EQ(w.saves, 1) << t.what;
    }
}

TEST(NumberBox, AButtonThatTakesNoFocusOrACloseChecksTheBoxFirst) {
    ScriptedMsgBox boxes;
    BoxWindow<NumberBox> w(tellNoNumber);
    w.save->setFocusPolicy(Qt::NoFocus);
    w.box->showStored(QStringLiteral("10"));
    w.box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.box, QStringLiteral("1x"));
    w.clickSave();
    EXPECT_EQ(w.saves, 0);
    EXPECT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(w.box->text(), QStringLiteral("10"));

    QTest::keyClicks(w.box, QStringLiteral("abc"));
    EXPECT_FALSE(w.window.close());
    EXPECT_EQ(boxes.prompts().size(), 2);
    EXPECT_TRUE(w.window.isVisible());
    EXPECT_EQ(w.box->text(), QStringLiteral("10"));
}

TEST(NumberBox, NumbersAndABlankAreTakenAsTyped) {
    const QString taken[] = {QStringLiteral("12"), QStringLiteral("１２"), QStringLiteral("－３"), QStringLiteral(" 7 "),
                             QStringLiteral("1.5"), QString()};
    for (const QString& text : taken) {
        ScriptedMsgBox boxes;
        BoxWindow<NumberBox> w(tellNoNumber);
        w.box->showStored(QStringLiteral("13"));
        w.box->setFocus(Qt::TabFocusReason);
        w.box->selectAll();
        if (text.isEmpty()) QTest::keyClick(w.box, Qt::Key_Delete);
        else typeText(w.box, text);
        w.tabAway();
        EXPECT_TRUE(boxes.prompts().isEmpty()) << text.toStdString();
        EXPECT_EQ(w.box->text(), text) << text.toStdString();
        EXPECT_TRUE(w.other->hasFocus()) << text.toStdString();
        EXPECT_TRUE(commitWhatIsTyped(&w.window));
    }
}

TEST(NumberBox, AStoredValueLeftAloneIsNeverRefused) {
    // A value another program stored that no box would take stays as it is until changed.
    ScriptedMsgBox boxes;
    BoxWindow<NumberBox> w(tellNoNumber);
    w.box->showStored(QStringLiteral("**"));
    w.box->setFocus(Qt::TabFocusReason);
    w.tabAway();
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_TRUE(w.other->hasFocus());
}

TEST(NumberBox, AfterARealMessageBoxTheNextKeysLandInTheRefusedBox) {
    RealMsgBoxes real;
    BoxWindow<NumberBox> w(tellNoNumber);
    w.box->showStored(QStringLiteral("13"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->selectAll();
    QTest::keyClicks(w.box, QStringLiteral("1x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    real.waitForAnswers(1);
    EXPECT_EQ(real.texts(), QStringList{QStringLiteral("入力範囲外です。")});
    ASSERT_EQ(QApplication::focusWidget(), w.box);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("14"));
    EXPECT_EQ(w.box->text(), QStringLiteral("14"));
    EXPECT_EQ(w.other->text(), QString());
}

TEST(NumberBox, TheScreensOwnCheckFollowsTheKindsAndIsRunOnce) {
    ScriptedMsgBox boxes;
    BoxWindow<NumberBox> w(tellNoNumber);
    int checks = 0;
    w.box->setCheck([&] {
        ++checks;
        const auto age = w.box->number().whole();
        if (age && *age >= 1 && *age <= 99) return true;
        MsgBox(QStringLiteral("年齢は1～99で入力して下さい。"));
        return false;
    });
    w.box->showStored(QStringLiteral("13"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->selectAll();
    QTest::keyClicks(w.box, QStringLiteral("abc"));
    w.tabAway();
    EXPECT_EQ(checks, 0);  // no number: the screen's check is not asked
    w.box->selectAll();
    QTest::keyClicks(w.box, QStringLiteral("120"));
    w.tabAway();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("入力範囲外です。"), QStringLiteral("年齢は1～99で入力して下さい。")}));
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_FALSE(commitWhatIsTyped(&w.window));  // still refused: asked again
    EXPECT_EQ(checks, 2);
    w.box->selectAll();
    QTest::keyClicks(w.box, QStringLiteral("12"));
    w.tabAway();
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(w.other->hasFocus());
    EXPECT_TRUE(commitWhatIsTyped(&w.window));  // taken: nothing to check again
    EXPECT_EQ(checks, 3);
}

// A text dropped on a number box, while another box has the focus, is taken as a paste of
// it is: the box takes the focus, and letters are refused before the button acts.
TEST(NumberBox, LettersDroppedWhileAnotherBoxHasTheFocusAreRefusedAsPastedOnes) {
    ScriptedMsgBox boxes;
    BoxWindow<NumberBox> w(tellNoNumber);
    w.box->showStored(QStringLiteral("10"));
    w.focusOther();
    ASSERT_TRUE(dropText(w.box, QStringLiteral("abc")));
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_TRUE(w.box->text().contains(QStringLiteral("abc")));
    w.clickSave();
    EXPECT_EQ(w.saves, 0);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(w.box->text(), QStringLiteral("10"));
    EXPECT_TRUE(w.box->hasFocus());
}

// A number dropped is taken as a typed one.
TEST(NumberBox, ANumberDroppedIsTaken) {
    ScriptedMsgBox boxes;
    BoxWindow<NumberBox> w(tellNoNumber);
    w.box->showStored(QString());
    w.focusOther();
    ASSERT_TRUE(dropText(w.box, QStringLiteral("１２")));
    w.clickSave();
    EXPECT_EQ(w.saves, 1);
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_TRUE(w.box->number().whole() == 12);
}

// What a save reads of a number box is read through its kind: a text that is no number,
// however it came there, is refused there whichever box has the focus, with the box's
// message, the value it held shown again and the focus in it; a stored value left alone
// is read as it is.
TEST(NumberBox, ASaveReadsTheBoxThroughItsKindWhicheverBoxHasTheFocus) {
    ScriptedMsgBox boxes;
    BoxWindow<NumberBox> w(tellNoNumber);
    w.box->showStored(QStringLiteral("10"));
    w.focusOther();
    w.box->setText(QStringLiteral("abc"));  // put there while another box has the focus
    EXPECT_EQ(w.box->taken(), std::nullopt);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
    EXPECT_EQ(w.box->text(), QStringLiteral("10"));
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_EQ(w.box->selectedText(), QStringLiteral("10"));

    boxes.clear();
    const auto taken = w.box->taken();
    ASSERT_TRUE(taken.has_value());
    EXPECT_TRUE(taken->whole() == 10);
    w.box->showStored(QStringLiteral("**"));
    const auto stored = w.box->taken();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->unreadable());
    w.box->setText(QStringLiteral("１２．９"));
    ASSERT_TRUE(w.box->taken().has_value());
    EXPECT_TRUE(w.box->taken()->whole() == 12);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A number box has a room: what would take it past it, by any road, is refused aloud as a
// full text box refuses it, never cut to what fits. The box keeps the value it held with
// the cursor where it was, says "入力範囲外です。" once, and a save reads the value held.
TEST(NumberBox, WhatGoesPastItsRoomIsRefusedAloudByEveryRoad) {
    enum class Road { Key, CtrlV, ShiftInsert, InputMethod, Drop };
    const struct {
        const char* what;
        QString held;
        int from, to;  // the cursor, and the end of the text selected from it
        QString entered;
        Road road;
    } cases[] = {
        {"a key at its end", QStringLiteral("123.4"), 5, 5, QStringLiteral("5"), Road::Key},
        {"a full-width key in its middle", QStringLiteral("123.4"), 2, 2, QStringLiteral("５"), Road::Key},
        {"a paste over its value", QStringLiteral("10.0"), 0, 4, QStringLiteral("123.45"), Road::CtrlV},
        {"Shift+Insert of 5,000 digits", QStringLiteral("0.0"), 3, 3, QString(5000, u'9'), Road::ShiftInsert},
        {"an input method's digits", QStringLiteral("12"), 2, 2, QStringLiteral("２０２６"), Road::InputMethod},
        {"letters dropped at its end", QStringLiteral("0.0"), 3, 3, QStringLiteral("abc"), Road::Drop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMsgBox boxes;
        BoxWindow<NumberBox> w(tellNoNumber, 5);
        w.box->showStored(c.held);
        w.box->setFocus(Qt::TabFocusReason);
        w.box->setSelection(c.from, c.to - c.from);
        switch (c.road) {
        case Road::Key: typeText(w.box, c.entered); break;
        case Road::CtrlV:
        case Road::ShiftInsert:
            QGuiApplication::clipboard()->setText(c.entered);
            if (c.road == Road::CtrlV) QTest::keyClick(w.box, Qt::Key_V, Qt::ControlModifier);
            else QTest::keyClick(w.box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Road::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(c.entered);
            QApplication::sendEvent(w.box, &commit);
            break;
        }
        case Road::Drop:
            EXPECT_EQ(dragEnds(w.box, c.entered, w.box->rect().center() + QPoint(w.box->width() / 2 - 2, 0), true),
                      Qt::IgnoreAction);
            EXPECT_TRUE(boxes.prompts().isEmpty()) << "said while the drag was under way";
            QApplication::processEvents();
            break;
        }
        EXPECT_EQ(w.box->text(), c.held);
        EXPECT_EQ(w.box->cursorPosition(), c.to);
        ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
        EXPECT_EQ(boxes.last().title, QStringLiteral("文字入力チェック"));
        w.tabAway();
        EXPECT_EQ(boxes.prompts().size(), 1);
        const auto taken = w.box->taken();
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->value, readTypedNumber(c.held).value);
    }
}

// What fits is taken as it comes, and a stored value longer than the room shows whole and
// may be edited within its length.
TEST(NumberBox, WhatFitsItsRoomIsTakenAndALongerStoredValueShowsWhole) {
    ScriptedMsgBox boxes;
    BoxWindow<NumberBox> w(tellNoNumber, 2);
    w.box->showStored(QString());
    w.box->setFocus(Qt::TabFocusReason);
    typeText(w.box, QStringLiteral("２０"));
    EXPECT_EQ(w.box->text(), QStringLiteral("２０"));
    typeText(w.box, QStringLiteral("２"));
    EXPECT_EQ(w.box->text(), QStringLiteral("２０"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});

    boxes.clear();
    w.box->showStored(QStringLiteral("2025"));
    EXPECT_EQ(w.box->text(), QStringLiteral("2025"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->deselect();
    w.box->setCursorPosition(4);
    QTest::keyClick(w.box, Qt::Key_Backspace);
    typeText(w.box, QStringLiteral("6"));
    EXPECT_EQ(w.box->text(), QStringLiteral("2026"));
    typeText(w.box, QStringLiteral("7"));
    EXPECT_EQ(w.box->text(), QStringLiteral("2026"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("入力範囲外です。")});
}
