/*
 * Converts text between full-width and half-width forms by looking characters up in tables that
 * are built once, on first use, and then shared by both directions. Narrowing works one character
 * at a time and may lengthen the text, since a voiced kana becomes two characters. Widening tries
 * a kana and its mark as a pair first, then the single character. A character without an entry
 * passes through unchanged.
 */
#include "platform/text/TextWidth.h"

#include <QHash>

namespace textwidth {

namespace {

struct WidthTable {
    QHash<char16_t, QString> narrow;        // full-width character -> half-width form
    QHash<char16_t, char16_t> wide;         // half-width character -> full-width form
    QHash<QString, char16_t> wideVoiced;    // half-width kana + mark -> voiced kana

    WidthTable() {
        for (char16_t a = 0x21; a <= 0x7E; ++a) {
            // The two blocks run in parallel at a fixed distance: "A" (0x41) gives 0xFF01 + 0x41 -
            // 0x21 = 0xFF21, "Ａ".
            narrow.insert(static_cast<char16_t>(0xFF01 + a - 0x21), QString(QChar(a)));
            wide.insert(a, static_cast<char16_t>(0xFF01 + a - 0x21));
        }
        // CP932 has no full-width quotation mark, apostrophe or backslash of its own:
        // its full-width forms are the typographic quotes and the yen sign.
        wide[u'"'] = u'\u201D';
        // Replaces the entry the loop made. The loop's narrow entries stay, so both U+FF07 and
        // U+2019 narrow to an apostrophe.
        wide[u'\''] = u'\u2019';
        wide[u'\\'] = u'\uFFE5';
        narrow.insert(u'\u201D', QStringLiteral("\""));
        // One way: an opening quote narrows to the plain mark, which widens to the closing quote
        // U+201D.
        narrow.insert(u'\u201C', QStringLiteral("\""));
        narrow.insert(u'\u2019', QStringLiteral("'"));
        narrow.insert(u'\u2018', QStringLiteral("'"));
        narrow.insert(u'\uFFE5', QStringLiteral("\\"));
        narrow.insert(u'\u3000', QStringLiteral(" "));
        wide.insert(u' ', u'\u3000');

        pair(u"ァアィイゥウェエォオカキクケコサシスセソタチッツテトナニヌネノハヒフヘホマミムメモャヤュユョヨラリルレロワヲン",
             u"ｧｱｨｲｩｳｪｴｫｵｶｷｸｹｺｻｼｽｾｿﾀﾁｯﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓｬﾔｭﾕｮﾖﾗﾘﾙﾚﾛﾜｦﾝ");
        pair(u"。「」、・ー゛゜", u"｡｢｣､･ｰﾞﾟ");
        voiced(u"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ", u"ｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎｳ", u'ﾞ');
        voiced(u"パピプペポ", u"ﾊﾋﾌﾍﾎ", u'ﾟ');
    }

    // Characters are matched by position, so both strings must keep the same order and length.
    void pair(QStringView full, QStringView half) {
        Q_ASSERT(full.size() == half.size());
        for (qsizetype i = 0; i < full.size(); ++i) {
            narrow.insert(full[i].unicode(), QString(half[i]));
            wide.insert(half[i].unicode(), full[i].unicode());
        }
    }

    void voiced(QStringView full, QStringView half, char16_t mark) {
        Q_ASSERT(full.size() == half.size());
        for (qsizetype i = 0; i < full.size(); ++i) {
            const QString two = QString(half[i]) + QChar(mark);
            narrow.insert(full[i].unicode(), two);
            wideVoiced.insert(two, full[i].unicode());
        }
    }
};

const WidthTable& widthTable() {
    static const WidthTable table;
    return table;
}

}  // namespace

QString narrow(const QString& text) {
    const WidthTable& table = widthTable();
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const auto it = table.narrow.constFind(c.unicode());
        if (it != table.narrow.cend())
            out += *it;
        else
            out += c;
    }
    return out;
}

QString wide(const QString& text) {
    const WidthTable& table = widthTable();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a voicing mark after a character can make the two one.
        if (i + 1 < text.size() && (text[i + 1] == u'ﾞ' || text[i + 1] == u'ﾟ')) {
            // A pair without a voiced form, such as "ｱﾞ", falls through: "ｱ" widens alone and the
            // mark becomes "゛" on the next turn.
            const auto voiced = table.wideVoiced.constFind(text.mid(i, 2));
            if (voiced != table.wideVoiced.cend()) {
                out += QChar(*voiced);
                // Steps over the mark, which the voiced kana already contains.
                ++i;
                continue;
            }
        }
        out += QChar(table.wide.value(text[i].unicode(), text[i].unicode()));
    }
    return out;
}

}  // namespace textwidth
