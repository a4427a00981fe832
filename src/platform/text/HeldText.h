#pragma once
// A text stored in the meet or the settings, as a box or a cell editor holds it for the
// operator to change. One may type a limited length there (CP932 bytes, characters), but
// what is stored may be longer (an import's, an older meet's): such a text shows whole
// and stays exactly as stored until the operator changes it, and an edit of it is taken
// as typed, up to the stored text's length: the column held a text that long, so an edit
// no longer fits it too. The one rule of held texts, for the boxes and the grids alike.
#include <QString>

class HeldText {
public:
    HeldText() = default;
    // `maxBytes` CP932 bytes and `maxChars` characters (UTF-16 units, as an editor counts
    // them) are what one may type; 0 for no limit.
    HeldText(const QString& stored, int maxBytes, int maxChars = 0);

    const QString& stored() const { return m_stored; }
    // The most one may type: the limit, or the stored text's length when that is longer
    // (0: no limit).
    int roomBytes() const;
    int roomChars() const;
    // Whether a text is within that room.
    bool fits(const QString& text) const;
    // Whether `shown` is the stored text as a box shows it: blanks at the end aside (a box
    // entered shows its text without them). The operator did not change it.
    bool unchanged(const QString& shown) const;
    // What to store for `shown`: the stored text itself while it is unchanged, else the
    // text as shown.
    QString toStore(const QString& shown) const;

private:
    QString m_stored;
    int m_maxBytes = 0;
    int m_maxChars = 0;
};

// The text with the blanks at its end removed.
QString withoutEndBlanks(const QString& text);
