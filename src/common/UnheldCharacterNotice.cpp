#include "common/UnheldCharacterNotice.h"

#include "common/Cp932.h"
#include "common/MsgBox.h"
#include "platform/text/TextFieldWriter.h"

#include <exception>

namespace {

// The notice of this thread that is open outermost; the writers of one run note into it.
thread_local UnheldCharacterNotice* tOutermost = nullptr;

// The lines shown in the box at most; the rest are counted.
constexpr int kShownLines = 10;

}  // namespace

UnheldCharacterNotice::UnheldCharacterNotice() {
    if (tOutermost) return;
    tOutermost = this;
    m_outermost = true;
}

UnheldCharacterNotice::~UnheldCharacterNotice() {
    if (!m_outermost) return;
    tOutermost = nullptr;
    // A run broken off by an error says so itself.
    if (std::uncaught_exceptions() > 0) return;
    const QString text = message(m_changed);
    if (!text.isEmpty()) MsgBox(text, vbExclamation);
}

QString UnheldCharacterNotice::describe(const QString& fileName, qint64 number, const QString& line) {
    if (cp932::unheld(line).isEmpty()) return {};
    QStringList values;
    for (const QString& value : line.split(QLatin1Char(',')))
        if (!cp932::unheld(value).isEmpty()) values << value.trimmed();
    return QStringLiteral("%1 %2行目：%3").arg(fileName).arg(number).arg(values.join(QStringLiteral("、")));
}

QStringList UnheldCharacterNotice::describe(const QString& fileName, const TextLineWriter& lines) {
    QStringList out;
    for (const TextLineWriter::Unheld& line : lines.unheld()) out << describe(fileName, line.number, line.line);
    return out;
}

void UnheldCharacterNotice::note(const QStringList& changed) {
    if (tOutermost) tOutermost->m_changed << changed;
}

QString UnheldCharacterNotice::message(const QStringList& changed) {
    if (changed.isEmpty()) return {};
    QString text = QStringLiteral("テキストファイルに書けない文字（シフトJISにない文字）があったため、"
                                  "次の行のその文字を「?」に置き換えて書き込みました。");
    for (int i = 0; i < changed.size() && i < kShownLines; ++i) text += QStringLiteral("\r\n") + changed[i];
    if (changed.size() > kShownLines) text += QStringLiteral("\r\nほか %1 行").arg(changed.size() - kShownLines);
    return text;
}

QStringList UnheldCharacterNotice::changed() const { return m_outermost || !tOutermost ? m_changed : tOutermost->m_changed; }
