#pragma once
// How the tests of the exchange screens drive them, as the user does: a click of the
// mouse on a button, an option or a check box; a text typed over a box's content; a key
// pressed where the focus is (or on the screen when nothing has it).
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "support/TypeText.h"

inline void clickOn(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
    QApplication::processEvents();
}

inline void typeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    typeText(field, text);
    QApplication::processEvents();
}

inline void pressKey(QWidget* screen, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, key, modifiers);
    QApplication::processEvents();
}
