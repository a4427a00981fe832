/*
 * Filters a line edit's events so that a drop from elsewhere is judged before Qt handles it. Drag
 * enter saves the cursor and selection; the drop builds the text the line would hold and asks the
 * validator, then either refuses and restores what was saved or hands the text to `put`. Returning
 * false leaves an event to the line edit.
 */
#include "platform/box/LineDrop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include "platform/box/OutOfRoom.h"
#include "platform/grid/Cp932LengthValidator.h"

LineDrop* LineDrop::watch(QLineEdit* line) {
    // One filter for each line: a second would handle the same drop again.
    if (auto* drops = line->findChild<LineDrop*>(QString(), Qt::FindDirectChildrenOnly)) return drops;
    return new LineDrop(line);
}

LineDrop::LineDrop(QLineEdit* line) : QObject(line), m_line(line) {
    put = [line](const QString& text, int at) {
        line->deselect();
        line->setCursorPosition(at);
        line->insert(text);
    };
    line->installEventFilter(this);
}

bool LineDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_line) return false;
    if (event->type() == QEvent::DragEnter) {
        m_cursor = m_line->cursorPosition();
        m_selectionStart = m_line->selectionStart();
        m_selectionLength = int(m_line->selectedText().size());
        return false;
    }
    if (event->type() != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    if (m_line->isReadOnly() || !drop->mimeData()->hasText() || drop->source() == m_line) return false;
    const QString text = drop->mimeData()->text();
    const int at = m_line->cursorPositionAt(drop->position().toPoint());
    // What the line would hold, judged by its own limit as a paste there is.
    QString after = m_line->text();
    // Selected text stays in, as `put` deselects first: "XY" dropped at 1 in "abc" gives "aXYbc"
    // and pos 3.
    after.insert(at, text);
    int pos = at + int(text.size());
    const QValidator* rule = m_line->validator();
    if (rule && rule->validate(after, pos) == QValidator::Invalid) {
        const auto* limit = qobject_cast<const Cp932LengthValidator*>(rule);
        if (limit && limit->refusedForRoom()) refuseDrop(m_line, drop);
        else refuseDrop(m_line, drop, [line = m_line] { tellRuleRefused(line); });
        // The start is -1 when nothing was selected.
        if (m_selectionStart >= 0) m_line->setSelection(m_selectionStart, m_selectionLength);
        else m_line->setCursorPosition(m_cursor);
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // The drop point's caret goes, as when a drop is let go.
    QDragLeaveEvent leave;
    // This event passes through the filter too, which lets it go on to the line.
    QCoreApplication::sendEvent(m_line, &leave);
    put(text, at);
    return true;
}
