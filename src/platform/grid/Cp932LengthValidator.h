#pragma once
// Refuses input longer than a number of CP932 bytes (a full-width character counts two,
// a half-width katakana one) or of characters. Given the text its box or cell holds, it
// lets one type as long a text as that one (platform/text/HeldText.h), so that Enter
// closes it untouched and an edit of it is taken as typed. An edit it refuses is not
// taken at all, never cut to the room: the box or cell keeps what it held. A box may have
// a rule of its own besides (a range of numbers): that rule judges a text that fits.
#include <QValidator>

#include "platform/text/HeldText.h"

class Cp932LengthValidator : public QValidator {
    Q_OBJECT
public:
    // `maxBytes` CP932 bytes and `maxChars` characters; 0 for no limit. `within`: the
    // box's own rule, asked about a text that fits (null: none); it stays its owner's.
    Cp932LengthValidator(int maxBytes, int maxChars, QObject* parent = nullptr, const QValidator* within = nullptr);
    State validate(QString& input, int& pos) const override;
    int maxBytes() const { return m_maxBytes; }
    int maxChars() const { return m_maxChars; }
    // The text the box or cell held when its editor opened.
    void allowHeld(const QString& held);
    // Whether the last text refused was refused for its length, not by the box's own rule.
    bool refusedForRoom() const { return m_refusedForRoom; }
    // A rule of the box's own that judges each character (a number box that refuses
    // letters), asked before the room: a text it refuses is refused by it, however long.
    // It stays its owner's.
    void judgeFirst(const QValidator* rule) { m_first = rule; }

private:
    int m_maxBytes;
    int m_maxChars;
    HeldText m_held;
    const QValidator* m_within;
    const QValidator* m_first = nullptr;
    mutable bool m_refusedForRoom = false;
};
