// A key held down repeats where it went down: the window (a top-level window, or a child
// window of a main window) it went down in, as long as it is held. Anywhere else, or once
// it came up, or before the watching began, a repeat is a stray.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QTest>
#include <QWindow>

#include <memory>

#include "platform/desktop/KeyRepeats.h"
#include "support/HeldKey.h"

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

// The application's guard refuses every stray for as long as anyone holds it (the main
// window, a screen's keys, a box while it stands), and nothing once the last lets it go.
TEST(KeyRepeats, TheApplicationsGuardRefusesStraysWhileAnyoneHoldsIt) {
    Windows w;
    auto mainWindows = std::make_unique<KeyRepeats::Guard>();
    {
        KeyRepeats::Guard box;
        down(w.first, Qt::Key_A, "a");
        repeat(w.first, Qt::Key_A, "a");
        repeat(w.second, Qt::Key_A, "a");
    }
    repeat(w.first, Qt::Key_A, "a");
    repeat(w.second, Qt::Key_A, "a");
    up(w.first, Qt::Key_A, "a");
    EXPECT_EQ(QStringLiteral("aaa"), w.first->text());
    EXPECT_EQ(QString(), w.second->text()) << "a stray, the guard still held";

    mainWindows.reset();
    repeat(w.second, Qt::Key_B, "b");
    EXPECT_EQ(QStringLiteral("b"), w.second->text()) << "let go by everyone";
}

// A key held down in a window of its own (a box) and repeating into the main window once
// that has the keys sets off none of the main window's shortcuts; pressed there anew, its
// repeats do.
TEST(KeyRepeats, AStrayRepeatSetsOffNoShortcut) {
    Windows w;
    KeyRepeats::Guard guard;
    int fired = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F2), &w.area);
    QObject::connect(&shortcut, &QShortcut::activated, [&] { ++fired; });

    w.own.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.own));
    down(w.own.windowHandle(), Qt::Key_F2);
    w.area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.area));
    QWindow* main = w.area.windowHandle();
    repeat(main, Qt::Key_F2);
    repeat(main, Qt::Key_F2);
    up(main, Qt::Key_F2);
    EXPECT_EQ(0, fired);

    down(main, Qt::Key_F2);
    repeat(main, Qt::Key_F2);
    up(main, Qt::Key_F2);
    EXPECT_EQ(2, fired);
}

// The presses of a key that reach a control.
class PressesSeen final : public QObject {
public:
    PressesSeen(QWidget* control, Qt::Key key) : m_key(key) { control->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key) ++count;
        return false;
    }

private:
    Qt::Key m_key;
};

// The window system repeats a held key as the key coming up and going down again at one
// moment, and Qt may leave those presses unmarked: they are repeats all the same, acting
// where the key went down and nowhere else.
TEST(KeyRepeats, AHeldKeysUnmarkedPressesRepeatOnlyWhereItWentDown) {
    Windows w;
    KeyRepeats::Guard guard;
    PressesSeen inOwn(&w.own, Qt::Key_F2);
    PressesSeen inFirst(w.first, Qt::Key_F2);
    w.own.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.own));
    w.own.setFocus();
    holdKey(w.own.windowHandle(), Qt::Key_F2, {}, 3, HeldRepeats::Unmarked);
    EXPECT_EQ(4, inOwn.count) << "the press and three repeats";

    keyGoesDown(w.own.windowHandle(), Qt::Key_F2);
    w.area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.area));
    w.area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w.first->parentWidget()));
    ASSERT_EQ(w.first, QApplication::focusWidget());
    keyRepeatsAndComesUp(w.area.windowHandle(), Qt::Key_F2, {}, 3, HeldRepeats::Unmarked);
    EXPECT_EQ(5, inOwn.count);
    EXPECT_EQ(0, inFirst.count) << "went down in another window";

    holdKey(w.area.windowHandle(), Qt::Key_F2, {}, 3, HeldRepeats::Unmarked);
    EXPECT_EQ(4, inFirst.count) << "pressed anew there";
}

}  // namespace
