#pragma once
// Refuses input longer than a number of CP932 bytes (a full-width character
// counts two, a half-width katakana one). A cell may hold a longer text than one
// may type (an import's or an older meet's): given it, the editor takes it as it is
// and any edit of it that is no longer, so that Enter closes it untouched.
#include <QValidator>

class Cp932LengthValidator : public QValidator {
    Q_OBJECT
public:
    Cp932LengthValidator(int maxBytes, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    int maxBytes() const { return m_maxBytes; }
    // The text the cell held when its editor opened.
    void allowHeld(const QString& held);

private:
    int m_maxBytes;
    int m_heldBytes = 0;
};
