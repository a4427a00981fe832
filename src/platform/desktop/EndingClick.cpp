/*
 * Returns true from an application-wide event filter, which ends delivery of mouse presses,
 * releases and double clicks; moves, wheel turns and keys pass.
 */
#include "platform/desktop/EndingClick.h"

#include <QCoreApplication>
#include <QEvent>

EndingClick::EndingClick(QObject* parent) : QObject(parent) { QCoreApplication::instance()->installEventFilter(this); }

bool EndingClick::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
    }
}
