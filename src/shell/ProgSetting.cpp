/*
 * Turns the round and distance texts of an event into numbers.
 */
#include "shell/ProgSetting.h"

#include "common/ShiftJisText.h"
#include "common/VbText.h"

qint16 funRoundCode(const QString& round) {
    static const struct {
        const char16_t* text;
        qint16 code;
    } kRounds[] = {
        {u"予選", 1}, {u"タイム決勝", 2}, {u"決勝", 3},  {u"Ｂ決勝", 4},
        {u"スイムオフ", 5}, {u"準決勝", 6}, {u"Ａ決勝", 7},
    };
    const QString trimmed = vbTrim(round);
    for (const auto& r : kRounds)
        if (trimmed == r.text) return r.code;
    // Unknown or empty text counts as 予選.
    return 1;
}

// Drops the last character unchecked: "100m" gives 100, but "100" would give 10.
qint32 funDistanceMetres(const QString& distance) {
    return funCLng(distance.left(distance.size() - 1));
}
