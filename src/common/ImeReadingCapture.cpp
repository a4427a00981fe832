#include "common/ImeReadingCapture.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include "common/Cp932.h"

namespace {

// Half-width forms of the katakana ァ (U+30A1) .. ヶ (U+30F6), with their voiced marks.
const char16_t* const kHalfKatakana[] = {
    u"ｧ", u"ｱ", u"ｨ", u"ｲ", u"ｩ", u"ｳ", u"ｪ", u"ｴ", u"ｫ", u"ｵ", u"ｶ", u"ｶﾞ", u"ｷ", u"ｷﾞ", u"ｸ", u"ｸﾞ",
    u"ｹ", u"ｹﾞ", u"ｺ", u"ｺﾞ", u"ｻ", u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ", u"ｽﾞ", u"ｾ", u"ｾﾞ", u"ｿ", u"ｿﾞ", u"ﾀ",
    u"ﾀﾞ", u"ﾁ", u"ﾁﾞ", u"ｯ", u"ﾂ", u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ", u"ﾄﾞ", u"ﾅ", u"ﾆ", u"ﾇ", u"ﾈ", u"ﾉ", u"ﾊ",
    u"ﾊﾞ", u"ﾊﾟ", u"ﾋ", u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ", u"ﾍ", u"ﾍﾞ", u"ﾍﾟ", u"ﾎ", u"ﾎﾞ", u"ﾎﾟ", u"ﾏ",
    u"ﾐ", u"ﾑ", u"ﾒ", u"ﾓ", u"ｬ", u"ﾔ", u"ｭ", u"ﾕ", u"ｮ", u"ﾖ", u"ﾗ", u"ﾘ", u"ﾙ", u"ﾚ", u"ﾛ", u"ﾜ",
    u"ﾜ", u"ｲ", u"ｴ", u"ｦ", u"ﾝ", u"ｳﾞ", u"ｶ", u"ｹ",
};

bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }
bool isKatakana(char16_t c) { return c >= 0x30A1 && c <= 0x30F6; }

// A preedit that is still the kana composition (not yet converted to kanji).
bool isKanaComposition(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool ok = isHiragana(c) || isKatakana(c) || c == 0x30FC || c == 0x3000 || c < 0x80 ||
                        (c >= 0xFF01 && c <= 0xFF9F);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

QString imeNarrow(const QString& text) {
    QString out;
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (isHiragana(c) && c <= 0x3094) c = char16_t(c + 0x60);  // to katakana
        if (isKatakana(c)) out += QString::fromUtf16(kHalfKatakana[c - 0x30A1]);
        else if (c >= 0xFF01 && c <= 0xFF5E) out += QChar(char16_t(c - 0xFEE0));
        else if (c == 0x3000) out += QLatin1Char(' ');
        else if (c == 0x30FC) out += QChar(char16_t(0xFF70));  // ー
        else if (c == 0x3001) out += QChar(char16_t(0xFF64));  // 、
        else if (c == 0x3002) out += QChar(char16_t(0xFF61));  // 。
        else if (c == 0x300C) out += QChar(char16_t(0xFF62));  // 「
        else if (c == 0x300D) out += QChar(char16_t(0xFF63));  // 」
        else if (c == 0x30FB) out += QChar(char16_t(0xFF65));  // ・
        else if (c == 0x309B) out += QChar(char16_t(0xFF9E));  // ゛
        else if (c == 0x309C) out += QChar(char16_t(0xFF9F));  // ゜
        else out += ch;
    }
    return out;
}

bool imeIsSingleByte(const QString& text) { return cp932::byteLength(text) == text.size(); }

ImeReadingCapture::ImeReadingCapture(QObject* parent) : QObject(parent) {}

std::vector<ImeReadingCapture::Piece> ImeReadingCapture::take() {
    std::vector<Piece> out;
    out.swap(m_pieces);
    return out;
}

QString ImeReadingCapture::readingOf(const QString& commit, const QString& kanaPreedit) {
    QString narrow = imeNarrow(commit);
    bool hasHiragana = false;
    for (const QChar ch : commit) hasHiragana = hasHiragana || isHiragana(ch.unicode());
    if (!hasHiragana && imeIsSingleByte(narrow)) return narrow;
    if (!kanaPreedit.isEmpty()) return imeNarrow(kanaPreedit);
    return isKanaComposition(commit) ? narrow : QString();
}

bool ImeReadingCapture::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::InputMethod && widget) {
        auto* ime = static_cast<QInputMethodEvent*>(event);
        if (isKanaComposition(ime->preeditString())) m_kanaPreedit = ime->preeditString();
        if (!ime->commitString().isEmpty()) {
            const int caret = widget->inputMethodQuery(Qt::ImCursorPosition).toInt();
            const QString reading = readingOf(ime->commitString(), m_kanaPreedit);
            if (!reading.isEmpty()) m_pieces.push_back({reading, caret == 0});
            m_kanaPreedit.clear();
        }
    } else if (event->type() == QEvent::KeyPress && widget) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).unicode() >= 32 && !(key->modifiers() & Qt::ControlModifier)) {
            const int caret = widget->inputMethodQuery(Qt::ImCursorPosition).toInt();
            m_pieces.push_back({text, caret == 0});
        }
    }
    return QObject::eventFilter(watched, event);
}
