#include "platform/box/StoredBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/desktop/EndingClick.h"
#include "platform/box/FocusMove.h"

StoredBox::StoredBox(QWidget* self) : m_self(self) {}

StoredBox::~StoredBox() = default;

bool StoredBox::commit() {
    if (m_checking) return false;  // a check under way: its own answer counts
    if (boxText() == m_entered) return true;
    m_checking = true;
    const QPointer<QWidget> self = m_self;
    const bool taken = kindTakes() && (!m_check || m_check());
    if (!self) return taken;
    m_checking = false;
    if (taken) m_entered = boxText();
    else holdFocus();
    return taken;
}

void StoredBox::showEntered() {
    setBoxText(m_entered);
    selectBoxText();
}

void StoredBox::focusEntered(const QFocusEvent* event) {
    // The focus coming back after a message box or a popup is no new entry.
    if (isOperatorsFocusMove(event) && !m_checking) m_entered = boxText();
}

bool StoredBox::focusLeaving(const QFocusEvent* event) {
    // A message box, a popup or another window taking the keys leaves the box as it is, and
    // so does a box put away with its page or its screen (what asked for that checked it).
    if (!isOperatorsFocusMove(event) || m_checking || !m_self->isVisible()) return true;
    const bool endedByClick = event->reason() == Qt::MouseFocusReason || QGuiApplication::mouseButtons() != Qt::NoButton;
    const QPointer<QWidget> self = m_self;
    if (commit()) return true;
    if (!self) return false;
    if (endedByClick) {
        // The click that left the box asked for what is refused: it goes nowhere.
        auto* click = new EndingClick(m_self);
        QTimer::singleShot(0, click, [click] { delete click; });
    }
    return false;
}

void StoredBox::holdFocus() {
    // The focus coming back is no new entry: what the box held before stays.
    m_checking = true;
    m_self->setFocus(Qt::OtherFocusReason);
    m_checking = false;
    selectBoxText();
    // The box's own handling of the leave that follows clears the selection: select
    // again once it is over.
    // (Its window may take the keys back only later, once a message box is gone.)
    QTimer::singleShot(0, m_self, [this] {
        if (m_self->window()->focusWidget() == m_self) selectBoxText();
    });
}

void StoredBox::takeDrop(std::function<void()> paste) {
    // Once the drop is over: a message said now would hold the program that dragged.
    const QPointer<QWidget> self = m_self;
    QTimer::singleShot(0, m_self, [this, self, paste = std::move(paste)] {
        if (!self || !m_self->isEnabled()) return;
        if (m_self->window()->focusWidget() != m_self) {
            // The box that had the focus is left: what it holds is checked first (also in a
            // window in the background, whose boxes get no leave of their own).
            if (!commitTypedBox(m_self->window())) return;
            m_self->setFocus(Qt::OtherFocusReason);
            if (m_self->window()->focusWidget() != m_self) return;
            enteredNow();
        }
        paste();
    });
}

StoredBox* storedBox(QWidget* widget) { return dynamic_cast<StoredBox*>(widget); }

bool commitTypedBox(QWidget* root) {
    if (!root) return true;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !root->isAncestorOf(focus)) focus = root->window()->focusWidget();
    if (!focus || (focus != root && !root->isAncestorOf(focus))) return true;
    StoredBox* box = storedBox(focus);
    if (!box) return true;
    return box->commit();
}
