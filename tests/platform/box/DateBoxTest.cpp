// A date box keeps a stored date against letters, typed or pasted (the keys, the menu),
// fills with a date pasted, and keeps a date its screen refuses as typed, with the
// focus, to be corrected.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include "BoxWindow.h"
#include "platform/box/DateBox.h"
#include "platform/desktop/MsgBox.h"
#include "platform/text/TypedDate.h"
#include "support/DropText.h"
#include "support/ScriptedMsgBox.h"

namespace {

void paste(DateBox* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace

TEST(DateBox, LettersTypedOrPastedOverAStoredDateChangeNothing) {
    ScriptedMsgBox boxes;
    BoxWindow<DateBox> w;
    w.box->showStored(QStringLiteral("2011/04/02"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->selectAll();
    QTest::keyClicks(w.box, QStringLiteral("abc"));
    EXPECT_EQ(w.box->typedDate(), QStringLiteral("2011/04/02"));
    for (const QString& pasted : {QStringLiteral("abc"), QStringLiteral("20110230x"), QStringLiteral("2011/02/30"),
                                  QStringLiteral(" ")}) {
        paste(w.box, pasted);
        EXPECT_EQ(w.box->typedDate(), QStringLiteral("2011/04/02")) << pasted.toStdString();
    }
    w.tabAway();
    EXPECT_EQ(w.box->typedDate(), QStringLiteral("2011/04/02"));
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST(DateBox, ADatePastedFillsTheBoxInEveryFormADateIsTyped) {
    ScriptedMsgBox boxes;
    BoxWindow<DateBox> w;
    w.box->showStored(QStringLiteral("2011/04/02"));
    w.box->setFocus(Qt::TabFocusReason);
    for (const QString& pasted : {QStringLiteral("2012/5/6"), QStringLiteral("20120506"), QStringLiteral("２０１２/０５/０６"),
                                  QStringLiteral(" 2012-05-06 ")}) {
        paste(w.box, pasted);
        EXPECT_EQ(w.box->typedDate(), QStringLiteral("2012/05/06")) << pasted.toStdString();
        w.box->showStored(QStringLiteral("2011/04/02"));
    }
}

TEST(DateBox, TheMenusPasteMeetsTheSameCheck) {
    ScriptedMsgBox boxes;
    BoxWindow<DateBox> w;
    w.box->showStored(QStringLiteral("2011/04/02"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), w.box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w.box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* pasteAction = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().endsWith(QStringLiteral("\tCtrl+V"))) pasteAction = a;
    ASSERT_NE(pasteAction, nullptr);
    pasteAction->trigger();
    menu->close();
    EXPECT_EQ(w.box->typedDate(), QStringLiteral("2011/04/02"));
}

TEST(DateBox, ADateTheScreenRefusesKeepsTheTypedTextWithTheFocus) {
    ScriptedMsgBox boxes;
    BoxWindow<DateBox> w;
    w.box->setCheck([&] {
        if (readTypedDate(w.box->typedDate())) return true;
        MsgBox(typedDateRefusal());
        return false;
    });
    w.box->showStored(QStringLiteral("2011/04/02"));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->selectAll();
    QTest::keyClicks(w.box, QStringLiteral("20110230"));
    w.tabAway();
    EXPECT_EQ(boxes.prompts(), QStringList{typedDateRefusal()});
    EXPECT_EQ(w.box->maskedText(), QStringLiteral("2011/02/30"));
    EXPECT_TRUE(w.box->hasFocus());
    // Still refused when a key or a button asks for it.
    w.clickSave();
    EXPECT_EQ(w.saves, 0);
    EXPECT_EQ(boxes.prompts().size(), 2);
    EXPECT_EQ(w.box->maskedText(), QStringLiteral("2011/02/30"));
}

// A text dropped on a date box is taken as a paste of it is: a date fills the box, which
// takes the focus; anything else changes nothing.
TEST(DateBox, ADroppedTextIsTakenAsAPasteIs) {
    ScriptedMsgBox boxes;
    BoxWindow<DateBox> w;
    w.box->showStored(QStringLiteral("2011/04/02"));
    w.focusOther();
    dropText(w.box, QStringLiteral("abc"));
    EXPECT_EQ(w.box->maskedText(), QStringLiteral("2011/04/02"));
    ASSERT_TRUE(dropText(w.box, QStringLiteral("2012/5/6")));
    EXPECT_EQ(w.box->maskedText(), QStringLiteral("2012/05/06"));
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_TRUE(w.box->changed());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

// A date stored in another form than the box's own shows as a date, and is what the box
// holds: left alone, it is no change and is given back as it was stored; a date typed over
// it is the date typed.
TEST(DateBox, ADateStoredInAnotherFormShowsAsADateAndIsNoChangeUntilEdited) {
    ScriptedMsgBox boxes;
    for (const QString& stored : {QStringLiteral("2026/8/1"), QStringLiteral("2026-08-01"), QStringLiteral(" 2026/08/1 ")}) {
        SCOPED_TRACE(stored.toStdString());
        BoxWindow<DateBox> w;
        w.box->showStored(stored);
        EXPECT_EQ(w.box->maskedText(), QStringLiteral("2026/08/01"));
        EXPECT_EQ(w.box->typedDate(), QStringLiteral("2026/08/01"));
        EXPECT_FALSE(w.box->changed());
        EXPECT_EQ(w.box->value(), stored);
        // Entered and left: still as stored.
        w.box->setFocus(Qt::TabFocusReason);
        w.tabAway();
        EXPECT_FALSE(w.box->changed());
        EXPECT_EQ(w.box->value(), stored);
        // A date typed over it.
        w.box->setFocus(Qt::TabFocusReason);
        w.box->selectAll();
        QTest::keyClicks(w.box, QStringLiteral("20260802"));
        w.tabAway();
        EXPECT_TRUE(w.box->changed());
        EXPECT_EQ(w.box->value(), QStringLiteral("2026/08/02"));
    }
    // A date the box shows as stored, or a stored text that is no date, as it is.
    BoxWindow<DateBox> w;
    w.box->showStored(QStringLiteral("2026/08/01"));
    EXPECT_EQ(w.box->value(), QStringLiteral("2026/08/01"));
    w.box->showStored(QString());
    EXPECT_EQ(w.box->maskedText(), QStringLiteral("____/__/__"));
    EXPECT_FALSE(w.box->changed());
    EXPECT_EQ(w.box->value(), QString());
    EXPECT_TRUE(boxes.prompts().isEmpty());
}
