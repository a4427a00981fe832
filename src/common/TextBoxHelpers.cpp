/*
 * Tidies a line edit's text around focus changes by trimming or padding it; the rewrites go
 * through setText only when the text really differs.
 */
#include "common/TextBoxHelpers.h"

#include <QLineEdit>
#include <QTimer>

#include "common/ShiftJisText.h"
#include "common/VbText.h"

namespace {

// QLineEdit's own default: a box whose maximum length was never set.
constexpr int kNoMaxLength = 32767;

void setTextIfChanged(QLineEdit* box, const QString& text) {
    // Even with equal text, setText would drop the undo history, cursor position and selection.
    if (box->text() != text) box->setText(text);
}

void setTextAndSelectAll(QLineEdit* box, const QString& text) {
    setTextIfChanged(box, text);
    box->setSelection(0, static_cast<int>(text.size()));
}

}  // namespace

void subTextSelect(QWidget* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) setTextAndSelectAll(box, vbRTrim(box->text()));
}

void subTextTrim(QWidget* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) setTextAndSelectAll(box, vbTrim(box->text()));
}

void selectWholeOnceEntered(QWidget* control) {
    auto* box = qobject_cast<QLineEdit*>(control);
    if (!box) return;
    // The zero timer fires once control is back in the event loop; with box as context, it is
    // dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
    });
}

void subTextPadMax(QWidget* control) {
    auto* box = qobject_cast<QLineEdit*>(control);
    if (!box) return;
    const int width = box->maxLength();
    const QString trimmed = vbTrim(box->text());
    if (width >= kNoMaxLength || funStrLenB(trimmed) > width) return;

    const QString padded = funPadB(trimmed, width);
    if (padded == box->text()) return;
    // setText loses selection and cursor, so both are put back, clamped because padding counts
    // bytes: at maximum length 4, "あ" plus three blanks (4 characters) becomes two blanks and "あ"
    // (3), and cursor 4 becomes 3.
    const bool selected = box->hasSelectedText();
    const int selStart = box->selectionStart();
    const int selLength = static_cast<int>(box->selectedText().size());
    const int cursor = box->cursorPosition();
    box->setText(padded);
    const int len = static_cast<int>(padded.size());
    if (selected)
        box->setSelection(std::min(selStart, len), std::min(selLength, len - std::min(selStart, len)));
    else
        box->setCursorPosition(std::min(cursor, len));
}
