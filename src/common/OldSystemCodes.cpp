/*
 * Turns texts into small number codes: funCodeOfText trims the text and picks a helper by kind.
 * The helpers, except the one for distances, look for telling characters in a fixed order and the
 * first hit wins, so reordering their tests changes the code of a text that holds several of them.
 */
#include "common/OldSystemCodes.h"

#include "common/ShiftJisText.h"
#include "common/VbText.h"

namespace {

qint16 roundCode(const QString& t) {
    // "タイムレース" holds both タ and ス and gets 2, because タ is tested first.
    if (t.contains(u'予')) return 1;
    if (t.contains(u'タ')) return 2;
    if (t.contains(u'Ｂ')) return 3;
    if (t.contains(u'Ａ')) return 4;
    if (t.contains(u'ス')) return 6;
    return 5;
}

qint16 strokeCode(const QString& t) {
    if (t.contains(u'自')) return 1;
    if (t.contains(u'背')) return 2;
    if (t.contains(u'平')) return 3;
    if (t.contains(u'バ')) return 4;
    if (t.contains(u'個')) return 5;
    if (t.contains(QStringLiteral("メドレーリレー"))) return 7;
    return 6;
}

qint16 sexCode(const QString& t) {
    if (t.contains(u'男')) return 1;
    if (t.contains(u'女')) return 2;
    return 3;
}

qint16 distanceCode(QString t) {
    // "1500m" is read as 1500 and gives 7.
    if (t.endsWith(u'm')) t.chop(1);
    switch (funCInt(t)) {
    case 25: return 1;
    case 50: return 2;
    case 100: return 3;
    case 200: return 4;
    case 400: return 5;
    case 800: return 6;
    case 1500: return 7;
    case 300: return 8;
    default: return 0;
    }
}

qint16 schoolCode(const QString& t) {
    if (t.contains(u'大')) return 4;
    if (t.contains(u'中')) return 2;
    if (t.contains(u'高')) return 3;
    // 学 has to come last: "大学" and "中学" hold it too, and would get 1 instead of 4 and 2.
    if (t.contains(u'小') || t.contains(u'学')) return 1;
    return 0;
}

qint16 weatherCode(const QString& t) {
    if (t.contains(u'晴')) return 1;
    if (t.contains(u'雨')) return 2;
    if (t.contains(u'曇')) return 3;
    return 0;
}

}  // namespace

qint16 funCodeOfText(int kind, QStringView text) {
    const QString t = vbTrim(text);
    if (t.isEmpty()) return 0;
    switch (kind) {
    case 1: return roundCode(funToWide(t));
    // Widening lets a half-width "A" or "B" match the full-width letters tested.
    case 2: return strokeCode(funToWide(t));
    case 3: return sexCode(t);
    case 4: return distanceCode(t);
    case 5: return schoolCode(t);
    case 6: return weatherCode(t);
    default: return 0;
    }
}
