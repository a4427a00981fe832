#pragma once
// Refuses input longer than a number of CP932 bytes (a full-width character counts two,
// a half-width katakana one). Given the text its box or cell holds, it lets one type as
// long a text as that one (platform/text/HeldText.h), so that Enter closes it untouched
// and an edit of it is taken as typed.
#include <QValidator>

#include "platform/text/HeldText.h"

class Cp932LengthValidator : public QValidator {
    Q_OBJECT
public:
    Cp932LengthValidator(int maxBytes, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    int maxBytes() const { return m_maxBytes; }
    // The text the box or cell held when its editor opened.
    void allowHeld(const QString& held);

private:
    int m_maxBytes;
    HeldText m_held;
};
