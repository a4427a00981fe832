/*
 * Tells the operator's moves by the event's type, then its reason; the type is tested first
 * because the cast needs it.
 */
#include "platform/box/FocusMove.h"

#include <QFocusEvent>

bool isOperatorsFocusMove(const QEvent* focusEvent) {
    if (focusEvent->type() != QEvent::FocusIn && focusEvent->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(focusEvent)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
