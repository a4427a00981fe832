/*
 * Decides whether a seeding or entry-list command may go ahead, from the selection passed in
 * alone. The checks run in order and the first that fails supplies the message, so a missing
 * selection is reported before an unsuitable round.
 */
#include "shell/SeedingChoice.h"

namespace {

// Strips ASCII spaces only; a full-width space stays and makes the round word differ.
QString trimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.left(end);
}

QString trimmedBoth(const QString& text) {
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == QLatin1Char(' ')) ++begin;
    return trimmedRight(text.mid(begin));
}

}  // namespace

QString preliminarySeedingRefusal(const QStringList& selectedRoundWords) {
    if (selectedRoundWords.isEmpty()) return QStringLiteral("班組するﾌﾟﾛｸﾞﾗﾑを選択してください。");
    for (const QString& word : selectedRoundWords) {
        // Only padding at the end is ignored here, while finalSeedingRefusal ignores it at both
        // ends. One unsuitable round refuses the whole selection.
        const QString round = trimmedRight(word);
        if (round != QStringLiteral("予選") && round != QStringLiteral("タイム決勝"))
            return QStringLiteral("「予選」と「タイム決勝」のみ選択することが出来ます。");
    }
    return QString();
}

QString finalSeedingRefusal(int selectedCount, const QString& currentRoundWord) {
    if (selectedCount != 1) return QStringLiteral("決勝班組するﾌﾟﾛｸﾞﾗﾑを１つ選択してください。");
    static const QStringList seeded = {QStringLiteral("予選"), QStringLiteral("準決勝"),
                                       QStringLiteral("決勝"), QStringLiteral("Ａ決勝"),
                                       QStringLiteral("Ｂ決勝")};
    // タイム決勝 is not among the seeded rounds, so it is refused here though preliminary seeding takes
    // it.
    if (!seeded.contains(trimmedBoth(currentRoundWord)))
        return QStringLiteral("選択された予決は決勝班組することは出来ません。");
    return QString();
}

QString entryListRefusal(int eventCount, bool eventChosen) {
    if (eventCount == 0) return QStringLiteral("プログラム登録を行ってください。");
    if (!eventChosen) return QStringLiteral("ｴﾝﾄﾘｰ一覧を表示するﾌﾟﾛｸﾞﾗﾑを選択してください。");
    return QString();
}
