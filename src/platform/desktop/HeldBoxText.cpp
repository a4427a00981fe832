/*
 * Keeps its state on the QLineEdit itself, in two dynamic properties: the held text and the length
 * one may type. Showing a held text widens the box as far as needed, and boxValue() later compares
 * the box with that property to choose between stored and typed text.
 */
#include "platform/desktop/HeldBoxText.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>

#include "platform/grid/Cp932LengthValidator.h"

namespace {

const char* const kHeld = "heldBoxText";
const char* const kTypedLength = "typedBoxLength";

Cp932LengthValidator* byteLimit(const QLineEdit* box) {
    return qobject_cast<Cp932LengthValidator*>(const_cast<QValidator*>(box->validator()));
}

// The number of characters one may type, as the box was given it before any held text.
int typedLength(QLineEdit* box) {
    const QVariant kept = box->property(kTypedLength);
    if (kept.isValid()) return kept.toInt();
    box->setProperty(kTypedLength, box->maxLength());
    return box->maxLength();
}

QString withoutEndBlanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ') --n;
    return text.left(n);
}

}  // namespace

void limitBoxBytes(QLineEdit* box, int maxBytes) {
    box->setMaxLength(maxBytes);
    // Replaces any length remembered earlier, so that showHeldText() falls back to this limit.
    box->setProperty(kTypedLength, maxBytes);
    box->setValidator(new Cp932LengthValidator(maxBytes, box));
}

void showHeldText(QLineEdit* box, const QString& text) {
    if (auto* limit = byteLimit(box)) limit->allowHeld(text);
    // Widened before setText(), which would cut the text: with a typed length of 10, a text of 14
    // gives 14, and a later one of 3 gives 10 again.
    box->setMaxLength(std::max(typedLength(box), int(text.size())));
    box->setProperty(kHeld, text);
    box->setText(text);
}

bool boxShowsHeldText(const QLineEdit* box) {
    const QVariant held = box->property(kHeld);
    return held.isValid() && withoutEndBlanks(held.toString()) == withoutEndBlanks(box->text());
}

QString boxValue(const QLineEdit* box) {
    return boxShowsHeldText(box) ? box->property(kHeld).toString() : box->text();
}
