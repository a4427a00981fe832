/*
 * Translates the meet's Japanese texts and values into the numeric codes of the exchange format.
 * Most texts go through firstMark, which looks for telltale characters in list order, so the order
 * of a list is part of its meaning and each caller picks the code for no match.
 */
#include "exchange/jpnsys/JpnsysCodes.h"

#include "common/FieldValue.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"

namespace {

// The code of the first of the marks the text holds, by the order of the list.
struct Mark {
    const char16_t* text;
    qint16 code;
};

template <size_t N>
qint16 firstMark(const QString& text, const Mark (&marks)[N], qint16 otherwise) {
    for (const Mark& m : marks)
        if (text.contains(QString::fromUtf16(m.text))) return m.code;
    return otherwise;
}

qint16 strokeCode(const QString& text) {
    // The text is widened first, so half-width kana match too. A text with none of the marks, such
    // as フリーリレー, gets 6.
    static const Mark marks[] = {{u"自", 1}, {u"背", 2}, {u"平", 3}, {u"バ", 4}, {u"個", 5}, {u"メドレーリレー", 7}};
    return firstMark(funToWide(text), marks, 6);
}

qint16 sexCode(const QString& text) {
    static const Mark marks[] = {{u"男", 1}, {u"女", 2}};
    return firstMark(text, marks, 0);
}

// Full-width digits are narrowed and one closing m is cut: "１００ｍ" becomes "100" and gives 3. Any
// distance not listed gives 0.
qint16 distanceCode(const QString& text) {
    QString t = vbTrim(funToNarrow(text));
    if (t.endsWith(u'm') || t.endsWith(u'M')) t.chop(1);
    switch (wholeNumberValue(t).value_or(0)) {
    case 25: return 1;
    case 50: return 2;
    case 100: return 3;
    case 200: return 4;
    case 400: return 5;
    case 800: return 6;
    case 1500: return 7;
    default: return 0;
    }
}

}  // namespace

JpnsysRound jpnsysRound(const QString& roundText) {
    if (isBlankText(roundText)) return JpnsysRound::None;
    // A plain 決勝 holds none of the marks and gets 4, the same code as Ａ.
    static const Mark marks[] = {{u"予", 1}, {u"タ", 2}, {u"Ｂ", 3}, {u"Ａ", 4}, {u"ス", 5}, {u"準", 6}};
    return JpnsysRound(firstMark(funToWide(roundText), marks, 4));
}

qint16 funEventItemCode(int kind, const QString& text) {
    switch (kind) {
    case kJpnsysRound: return qint16(jpnsysRound(text));
    case kJpnsysStroke: return isBlankText(text) ? 0 : strokeCode(text);
    case kJpnsysSex: return sexCode(text);
    case kJpnsysDistance: return distanceCode(text);
    default: return 0;
    }
}

bool isJpnsysRelay(int strokeCode) { return strokeCode == 6 || strokeCode == 7; }

qint16 funSchoolKind(const QString& school, QString& grade) {
    // 小 and 中 must come before 校: 小学校 holds both 小 and 校 and has to give 1, not 3.
    static const Mark marks[] = {{u"幼", 0}, {u"童", 1}, {u"小", 1}, {u"中", 2}, {u"校", 3}, {u"大", 4}};
    const qint16 kind = firstMark(school, marks, -1);
    if (kind >= 0) return kind;
    // The years of a 専 school are split: up to grade 3 the kind is 3 and the grade stays; grade 4
    // becomes kind 4 with grade "1", written back to the caller.
    if (!school.contains(u'専') || isBlankText(grade)) return 5;
    const qint64 g = wholeNumberValue(grade).value_or(0);
    if (g <= 3) return 3;
    grade = QString::number(g - 3);
    return 4;
}

QString jpnsysSexCode(const QVariant& sex) {
    if (isNullValue(sex) || isBlankText(vbCStr(sex))) return QStringLiteral("3");
    // Keeps a single digit without a sign: -1 gives "1" and 12 gives "2".
    return QString::number(qAbs(funFieldValue(sex, 1, 3).toInt()) % 10);
}

// Only a relay with status 2 tells the leg: leg 1 gives "5", leg 4 gives "8". Otherwise the status
// goes out unchanged.
QString jpnsysStatusCode(const QVariant& status, const QVariant& failedLeg, bool relay) {
    const int s = funFieldValue(status, 1, 0).toInt();
    if (!relay || s != 2) return QString::number(s);
    return QString::number((4 + funFieldValue(failedLeg, 1, 1).toInt()) % 10);
}
