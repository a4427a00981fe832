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
