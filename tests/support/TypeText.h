#pragma once
// Text typed into a widget key by key, as the user types it: an ASCII character as its
// key, any other (full-width digits and kana as the input method gives them) as a key
// event carrying the character, which QTest::keyClicks cannot send.
#include <QString>
#include <QTest>
#include <QWidget>

inline void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 128) QTest::keyClicks(target, QString(ch));
        else QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), {});
    }
}
