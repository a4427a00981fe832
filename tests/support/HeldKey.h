#pragma once
// A key held down as a person holds it past the keyboard's repeat delay (some 0.6 s): it
// goes down, repeats (each repeat a release and a press at one moment, as X gives them)
// and comes up. Qt marks such a press as repeated when it sees the pair together
// (Marked); on a busy X server it may not, and the pair comes unmarked (Unmarked). Each
// event goes to the window that has the keys at that moment (the one the key's press
// opened or left active; `otherwise` when none has), and what it did is done before the
// next, windows closed for good deleted, as by the time a repeat comes.
// A press that does its work before the repeats come (it answers a box, and the code that
// asked goes on: saves, closes a screen) goes down by keyGoesDown where it goes down; the
// repeats and the release follow later by keyRepeatsAndComesUp.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

enum class HeldRepeats { Marked, Unmarked };

namespace heldkey {

// A key event as the window system hands it to the window that has the keys. Marked
// repeats come as Qt gives them when it sees a repeat; unmarked ones come from the
// keyboard (with a scan code) at the moment of their pair (a moment of their own, apart
// from those of other keys).
inline void send(QWindow* otherwise, Qt::Key key, Qt::KeyboardModifiers modifiers, bool down, bool repeat,
                 HeldRepeats as, quint64 moment) {
    QWindow* to = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : otherwise;
    if (as == HeldRepeats::Marked) {
        QTest::simulateEvent(to, down, key, modifiers, QString(), repeat);
    } else {
        // From the keyboard: with a scan code of its own.
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, modifiers, quint32(200 + (key & 0xff)), 0, 0);
        event.setTimestamp(moment);
        QApplication::sendEvent(to, &event);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

inline quint64 nextMoment(quint64 step) {
    static quint64 moment = 4000000000ULL;
    return moment += step;
}

}  // namespace heldkey

inline void keyGoesDown(QWindow* otherwise, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    heldkey::send(otherwise, key, modifiers, true, false, HeldRepeats::Marked, 0);
}

inline void keyRepeatsAndComesUp(QWindow* otherwise, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                                 int repeats = 3, HeldRepeats as = HeldRepeats::Marked) {
    for (int i = 0; i < repeats; ++i) {
        const quint64 moment = heldkey::nextMoment(i == 0 ? 600 : 33);
        heldkey::send(otherwise, key, modifiers, false, true, as, moment);
        heldkey::send(otherwise, key, modifiers, true, true, as, moment);
    }
    heldkey::send(otherwise, key, modifiers, false, false, as, heldkey::nextMoment(20));
}

inline void holdKey(QWindow* otherwise, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int repeats = 3,
                    HeldRepeats as = HeldRepeats::Marked) {
    keyGoesDown(otherwise, key, modifiers);
    keyRepeatsAndComesUp(otherwise, key, modifiers, repeats, as);
}
