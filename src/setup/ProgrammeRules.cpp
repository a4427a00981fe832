/*
 * Decides heat counts, warnings, duplicate numbers and meet dates from the arguments alone, with
 * no window and no database. Each function reports through its return value, and the caller has to
 * test for the empty text or nullopt.
 */
#include "setup/ProgrammeRules.h"

#include <QDate>

#include "meet/StoredDate.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");

}  // namespace

std::optional<int> heatsOfRound(const QString& round) {
    const QString r = round.trimmed();
    if (r == u"準決勝") return 2;
    if (r == u"決勝" || r == u"Ａ決勝" || r == u"Ｂ決勝" || r == u"スイムオフ") return 1;
    return std::nullopt;
}

QString distanceWarning(int touchPad, int metres, bool relayStroke, std::optional<bool> relayDistance) {
    if (touchPad < 1 || touchPad > 4) return {};
    // Values 1 and 2 mean a 50 m pool, 3 and 4 a 25 m pool; the even ones have a pad at one end
    // only.
    const int pool = touchPad <= 2 ? 50 : 25;
    const bool oneEnd = touchPad == 2 || touchPad == 4;
    if (metres < pool) return QStringLiteral("水路の%1mに距離が足りません。確認して下さい。").arg(pool);
    // An odd number of lengths ends at the other side: 150 m in a 50 m pool is 3 lengths and gets
    // the warning.
    if (oneEnd && (metres / pool) % 2 == 1) return QStringLiteral("ﾀｯﾁ版の位置と距離が合いません。確認して下さい。");
    if (!relayStroke) return {};
    // Each of the four swimmers needs two lengths to come back to the pad: 2 * 4 * 50 = 400 m, or
    // 200 m in a 25 m pool.
    if (oneEnd && metres < 2 * 4 * pool)
        return QStringLiteral("ﾀｯﾁ板が片面しかないので、ﾘﾚｰを行うには距離が足りません。確認して下さい。");
    if (relayDistance && !*relayDistance)
        return QStringLiteral("この距離はリレー関連の種目には使用できません。確認して下さい。");
    return {};
}

std::optional<DuplicateNumber> findDuplicateNumber(const std::vector<int>& numbers, const std::vector<bool>& skip) {
    for (size_t r = 0; r < numbers.size(); ++r) {
        // `skip` is indexed by the same row, so it must be at least as long as `numbers`. Numbers
        // 7, 3, 7 with nothing skipped give number 7 and row 3.
        if (skip[r]) continue;
        for (size_t s = r + 1; s < numbers.size(); ++s)
            if (!skip[s] && numbers[s] == numbers[r]) return DuplicateNumber{numbers[r], int(s) + 1};
    }
    return std::nullopt;
}

QString duplicateNumberText(int number) {
    return QStringLiteral("競技No%1 同じ競技Noが設定されています。競技Noの重複は設定できません。").arg(number);
}

QString meetDayDate(const QString& firstDay, const QString& lastDay, int n, QString* refusal) {
    const QDate first = storedDate(firstDay);
    const QDate last = storedDate(lastDay);
    // An invalid date makes this 0, and a last day before the first makes it 0 or less, so that
    // each n is then refused.
    const qint64 days = first.isValid() && last.isValid() ? first.daysTo(last) + 1 : 0;
    if (n < 1 || n > days) {
        // A day before the meet is refused like one after it.
        if (refusal) *refusal = QStringLiteral("設定日が違います。　%1日以内で指定してください。").arg(days);
        return {};
    }
    return first.addDays(n - 1).toString(kDateFormat);
}
