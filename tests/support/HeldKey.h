#pragma once
// A key held down as a person holds it past the keyboard's repeat delay (some 0.6 s): it
// goes down, repeats (each repeat a release and a press marked as repeated, as X gives
// them) and comes up. Each event goes to the window that has the keys at that moment (the
// one the key's press opened or left active; `otherwise` when none has), and what it did
// is done before the next, windows closed for good deleted, as by the time a repeat comes.
#include <QApplication>
#include <QTest>
#include <QWindow>

inline void holdKey(QWindow* otherwise, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, int repeats = 3) {
    const auto send = [&](bool down, bool repeat) {
        QWindow* to = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : otherwise;
        QTest::simulateEvent(to, down, key, modifiers, QString(), repeat);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    send(true, false);
    for (int i = 0; i < repeats; ++i) {
        send(false, true);
        send(true, true);
    }
    send(false, false);
}
