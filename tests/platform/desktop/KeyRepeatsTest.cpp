// A key held down repeats where it went down: the window (a top-level window, or a child
// window of a main window) it went down in, as long as it is held. Anywhere else, or once
// it came up, or before the watching began, a repeat is a stray.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>

#include "platform/desktop/KeyRepeats.h"

namespace {

// A main window of two child windows, each with a box, and a window of its own with a box.
struct Windows {
    QMdiArea area;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QLineEdit own;

    Windows() {
        area.addSubWindow(first);
        area.addSubWindow(second);
        area.show();
        own.show();
    }
};

// A key sent to a control (QWidget), or to a window (QWindow) as the windowing system
// hands it over, for the window to pass on to the control that has its keys.
template <class To>
void down(To* to, Qt::Key key, const char* text = "") {
    QTest::simulateEvent(to, true, key, {}, QString::fromLatin1(text), false);
}
template <class To>
void up(To* to, Qt::Key key, const char* text = "") {
    QTest::simulateEvent(to, false, key, {}, QString::fromLatin1(text), false);
}
template <class To>
void repeat(To* to, Qt::Key key, const char* text = "") {
    QTest::simulateEvent(to, false, key, {}, QString::fromLatin1(text), true);
    QTest::simulateEvent(to, true, key, {}, QString::fromLatin1(text), true);
}

TEST(KeyRepeats, ARepeatIsAStrayOutsideTheWindowItsKeyWentDownIn) {
    Windows w;
    KeyRepeats repeats(nullptr);
    const auto repeatOf = [](Qt::Key key) { return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), true); };
    const QKeyEvent f10 = repeatOf(Qt::Key_F10);

    EXPECT_TRUE(repeats.isStray(w.first, f10)) << "held before the watching began";
    down(w.first, Qt::Key_F10);
    EXPECT_FALSE(repeats.isStray(w.first, f10));
    EXPECT_FALSE(repeats.isStray(w.first->parentWidget(), f10)) << "its child window";
    EXPECT_TRUE(repeats.isStray(w.second, f10)) << "another child window of the same main window";
    EXPECT_TRUE(repeats.isStray(&w.own, f10)) << "another window";
    EXPECT_TRUE(repeats.isStray(w.first, repeatOf(Qt::Key_F4))) << "another key";
    EXPECT_FALSE(repeats.isStray(w.second, QKeyEvent(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier)))
        << "a key pressed anew is no repeat";

    // Pressed again elsewhere, it repeats there.
    down(&w.own, Qt::Key_F10);
    EXPECT_FALSE(repeats.isStray(&w.own, f10));
    EXPECT_TRUE(repeats.isStray(w.first, f10));
    up(&w.own, Qt::Key_F10);
    EXPECT_TRUE(repeats.isStray(&w.own, f10)) << "after it came up";

    // The window it went down in closed for good: its repeats belong nowhere.
    down(w.first, Qt::Key_F10);
    delete w.first->parentWidget();
    EXPECT_TRUE(repeats.isStray(w.second, f10));
}

TEST(KeyRepeats, RefusedStraysGoNowhereWhileTheRepeatsWhereTheKeyWentDownType) {
    Windows w;
    {
        KeyRepeats repeats(nullptr, KeyRepeats::Strays::Refused);
        down(w.first, Qt::Key_A, "a");
        repeat(w.first, Qt::Key_A, "a");
        repeat(w.second, Qt::Key_A, "a");
        repeat(&w.own, Qt::Key_A, "a");
        up(w.first, Qt::Key_A, "a");
        repeat(w.first, Qt::Key_A, "a");
        EXPECT_EQ(QStringLiteral("aa"), w.first->text());
        EXPECT_EQ(QString(), w.second->text());
        EXPECT_EQ(QString(), w.own.text());
    }
    // Gone, it refuses nothing.
    repeat(w.second, Qt::Key_B, "b");
    EXPECT_EQ(QStringLiteral("b"), w.second->text());
}

// A real key reaches the window first (the window a dialog or a message box is, or the
// main window of the child windows) and then the control with its keys. Held down there,
// it repeats there: in a window of its own, in the child window it went down in; once
// another child window has the keys, its repeats go nowhere.
TEST(KeyRepeats, RefusedStraysLetAKeyHeldAsTheWindowSystemGivesItRepeatWhereItWentDown) {
    Windows w;
    KeyRepeats repeats(nullptr, KeyRepeats::Strays::Refused);

    w.own.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.own));
    QWindow* own = w.own.windowHandle();
    down(own, Qt::Key_A, "a");
    repeat(own, Qt::Key_A, "a");
    repeat(own, Qt::Key_A, "a");
    up(own, Qt::Key_A, "a");
    EXPECT_EQ(QStringLiteral("aaa"), w.own.text()) << "a window of its own";

    w.area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.area));
    w.area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w.first->parentWidget()));
    ASSERT_EQ(w.first, QApplication::focusWidget());
    QWindow* main = w.area.windowHandle();
    down(main, Qt::Key_B, "b");
    repeat(main, Qt::Key_B, "b");
    EXPECT_EQ(QStringLiteral("bb"), w.first->text()) << "the child window it went down in";
    w.area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w.second->parentWidget()));
    ASSERT_EQ(w.second, QApplication::focusWidget());
    repeat(main, Qt::Key_B, "b");
    up(main, Qt::Key_B, "b");
    EXPECT_EQ(QStringLiteral("bb"), w.first->text());
    EXPECT_EQ(QString(), w.second->text()) << "another child window";
}

}  // namespace
