/*
 * Ties a window to its owner through two named QObject marks, one a child of the window and one a
 * child of the owner, so Qt destroys each mark with its widget. ownWindow writes both sides,
 * disownWindow clears both, and each query reads one side.
 */
#include "platform/desktop/OwnedWindows.h"

#include <QPointer>
#include <QWidget>

namespace {

const char* const kOwnerMark = "OwnedWindowOwner";
const char* const kWindowsMark = "OwnedWindowList";

// Carried by an owned window: its screen and how it closes.
class OwnerMark final : public QObject {
public:
    OwnerMark(QWidget* window, QWidget* owner, OwnedWindowClose close)
        : QObject(window), owner(owner), close(close) {
        setObjectName(QString::fromLatin1(kOwnerMark));
    }
    QPointer<QWidget> owner;
    OwnedWindowClose close;
};

// Carried by a screen: the windows it owns.
class WindowsMark final : public QObject {
public:
    explicit WindowsMark(QWidget* owner) : QObject(owner) { setObjectName(QString::fromLatin1(kWindowsMark)); }
    QList<QPointer<QWidget>> windows;
};

OwnerMark* ownerMark(const QWidget* window) {
    // The object name alone tells the mark from the window's other direct children, so no other
    // child may carry it.
    return window ? window->findChild<OwnerMark*>(QString::fromLatin1(kOwnerMark), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

WindowsMark* windowsMark(const QWidget* owner) {
    return owner ? owner->findChild<WindowsMark*>(QString::fromLatin1(kWindowsMark), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

}  // namespace

void ownWindow(QWidget* owner, QWidget* window, OwnedWindowClose close) {
    if (!owner || !window || owner == window) return;
    // Dropping the earlier tie first leaves a window with one owner and one list entry, now the
    // last.
    disownWindow(window);
    new OwnerMark(window, owner, close);
    WindowsMark* list = windowsMark(owner);
    if (!list) list = new WindowsMark(owner);
    list->windows.append(window);
}

void disownWindow(QWidget* window) {
    OwnerMark* mark = ownerMark(window);
    if (!mark) return;
    // When the owner is already destroyed its QPointer is null, windowsMark returns nullptr and
    // only the window's mark remains to delete.
    if (WindowsMark* list = windowsMark(mark->owner)) list->windows.removeAll(window);
    delete mark;
}

QList<QWidget*> ownedWindows(const QWidget* owner) {
    QList<QWidget*> windows;
    // Destroyed windows stay in the list as null pointers, so they are skipped here.
    if (const WindowsMark* list = windowsMark(owner))
        for (const QPointer<QWidget>& w : list->windows)
            if (w) windows << w;
    return windows;
}

QWidget* closingOwner(const QWidget* window) {
    const OwnerMark* mark = ownerMark(window);
    return mark && mark->close == OwnedWindowClose::WithItsOwner ? mark->owner.data() : nullptr;
}
