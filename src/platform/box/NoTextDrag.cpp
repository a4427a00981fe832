/*
 * A filter on the box's viewport, where mouse presses arrive, clears the selection just before Qt
 * handles a plain left press, so that Qt finds nothing there to drag.
 */
#include "platform/box/NoTextDrag.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

class NoTextDrag final : public QObject {
public:
    explicit NoTextDrag(QPlainTextEdit* box) : QObject(box), m_box(box) { box->viewport()->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        // Shift and a press extend the selection: that is no drag either.
        if (press->button() != Qt::LeftButton || (press->modifiers() & Qt::ShiftModifier)) return false;
        QTextCursor cursor = m_box->textCursor();
        if (!cursor.hasSelection()) return false;
        cursor.clearSelection();
        // textCursor() gave a copy: the box changes only here.
        m_box->setTextCursor(cursor);
        return false;
    }

private:
    QPlainTextEdit* m_box;
};

}  // namespace

// The box is the filter's parent and deletes it.
void startNoDrags(QPlainTextEdit* box) { new NoTextDrag(box); }
