#include "setup/FormKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QWidget>

#include "platform/grid/SpreadGrid.h"

FormKeys::FormKeys(QWidget* form, std::function<bool(int key)> handler, QList<int> keys)
    : QObject(form), m_form(form), m_handler(std::move(handler)), m_keys(std::move(keys)) {
    watchChildren();
    commitCellEditorsOnClose(form);
}

void FormKeys::watchChildren() {
    m_form->removeEventFilter(this);
    m_form->installEventFilter(this);
    for (QWidget* child : m_form->findChildren<QWidget*>()) {
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (m_keys.contains(key) && m_handler(key)) return true;
    }
    return QObject::eventFilter(watched, event);
}

bool closeScreen(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) return sub->close();
    return form->close();
}

QLabel* twLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->move(tw(left), tw(top));
    l->adjustSize();
    return l;
}
