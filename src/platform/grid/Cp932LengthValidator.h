#pragma once
// Refuses input longer than a number of CP932 bytes (a full-width character
// counts two, a half-width katakana one).
#include <QValidator>

class Cp932LengthValidator : public QValidator {
    Q_OBJECT
public:
    Cp932LengthValidator(int maxBytes, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    int maxBytes() const { return m_maxBytes; }

private:
    int m_maxBytes;
};
