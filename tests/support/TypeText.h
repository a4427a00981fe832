#pragma once
// Text typed into a widget key by key, as the user types it: an ASCII character as its
// key, any other (full-width digits and kana as the input method gives them) as a key
// event carrying the character, which QTest::keyClicks cannot send.
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

inline void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128) QTest::keyClicks(target, QString(ch));
        else QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), {});
    }
}

// The character at `index` of a box's text replaced as the user does it: into the box,
// the cursor put behind the character, Backspace, and the new character typed.
inline void replaceCharacter(QLineEdit* box, int index, const QString& character) {
    box->setFocus();
    QApplication::processEvents();
    box->deselect();
    box->setCursorPosition(index + 1);
    QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, character);
}
