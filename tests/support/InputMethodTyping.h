#pragma once
// Typing through the input method, as the desktop's input method delivers it: the
// composition grows character by character (preedit events), is converted, and the
// converted text is committed. Each event goes where the keys go (the focus), or to the
// widget given.
#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

namespace ime {

inline QWidget* keyTarget(QWidget* target) { return target ? target : QApplication::focusWidget(); }

inline void preedit(QWidget* target, const QString& text) {
    QInputMethodEvent e(text, {});
    QApplication::sendEvent(keyTarget(target), &e);
}

inline void commit(QWidget* target, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(keyTarget(target), &e);
}

// Composes `kana`, converts it to `converted` and commits that. With no target each
// event goes to the focus as it then is (a grid's cell editor opens on the first one).
inline void compose(QWidget* target, const QString& kana, const QString& converted) {
    for (int n = 1; n <= kana.size(); ++n) preedit(target, kana.left(n));
    if (converted != kana) preedit(target, converted);
    commit(target, converted);
    QApplication::processEvents();
}

}  // namespace ime
