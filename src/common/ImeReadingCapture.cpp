#include "common/ImeReadingCapture.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "common/ShiftJisText.h"

namespace {

bool isHiragana(char16_t c) { return c >= 0x3041 && c <= 0x3096; }
bool isKatakana(char16_t c) { return c >= 0x30A1 && c <= 0x30F6; }

// Kana, Latin letters, digits and blanks, of either width: a preedit that is still the
// kana composition (not yet converted to kanji).
bool isKanaText(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        const bool ok = isHiragana(c) || isKatakana(c) || c == 0x30FC || c == 0x3000 || c < 0x80 ||
                        (c >= 0xFF01 && c <= 0xFF9F);
        if (!ok) return false;
    }
    return true;
}

// The input method composes in hiragana; readings are katakana.
QString toKatakana(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        if (ch.unicode() >= 0x3041 && ch.unicode() <= 0x3094) ch = QChar(char16_t(ch.unicode() + 0x60));
    return out;
}

}  // namespace

ImeReadingCapture::ImeReadingCapture(QObject* parent) : QObject(parent) {}

std::vector<ImeReadingCapture::Piece> ImeReadingCapture::take() {
    std::vector<Piece> out;
    out.swap(m_pieces);
    return out;
}

QString ImeReadingCapture::readingOf(const QString& commit, const QString& kanaPreedit) {
    if (kanaPreedit.isEmpty()) return QString();  // no composition: no reading
    const QString narrow = funToNarrow(commit);
    if (funIsAscii(narrow)) return narrow;  // katakana, Latin letters, digits: the text itself
    return funToNarrow(toKatakana(kanaPreedit));
}

void ImeReadingCapture::follow(QObject* watched) {
    if (watched == m_watched) return;
    m_watched = watched;
    m_pieces.clear();
    m_kanaPreedit.clear();
    m_restart = false;
}

namespace {

// Whether what is typed now replaces the whole name: it is all selected.
bool wholeNameSelected(QWidget* widget) {
    const auto* line = qobject_cast<QLineEdit*>(widget);
    return line && !line->text().isEmpty() && line->selectedText() == line->text();
}

}  // namespace

bool ImeReadingCapture::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (event->type() != QEvent::InputMethod && event->type() != QEvent::KeyPress))
        return QObject::eventFilter(watched, event);
    follow(watched);
    // An input's reading is taken as it changes the name: what the last one left untaken
    // never reached the name.
    m_pieces.clear();
    const int caret = widget->inputMethodQuery(Qt::ImCursorPosition).toInt();
    if (event->type() == QEvent::InputMethod) {
        auto* ime = static_cast<QInputMethodEvent*>(event);
        if ((!ime->preeditString().isEmpty() || !ime->commitString().isEmpty()) && wholeNameSelected(widget))
            m_restart = true;
        // The composition is kept when the input method hides it just before committing it.
        if (isKanaText(ime->preeditString())) m_kanaPreedit = ime->preeditString();
        if (!ime->commitString().isEmpty()) {
            const QString reading = readingOf(ime->commitString(), m_kanaPreedit);
            if (!reading.isEmpty() || m_restart) m_pieces.push_back({reading, caret == 0, m_restart});
            m_kanaPreedit.clear();
            m_restart = false;
        }
    } else {
        // A key is no reading, whatever it carries; typed over the whole name it starts
        // the reading anew. A composition left behind is over.
        m_kanaPreedit.clear();
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier) &&
            wholeNameSelected(widget))
            m_pieces.push_back({QString(), caret == 0, true});
    }
    return QObject::eventFilter(watched, event);
}
