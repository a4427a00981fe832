/*
 * Builds message texts from formats, checks typed text against a range or a width, and shows the
 * boxes that go with a refusal. The two fillers walk the format one character at a time and take
 * their arguments in order, and funMsgFormat1 to funMsgFormat3 hand funMsgFormat5 empty texts for
 * the rest. The answers of the checks run opposite ways: funRangeCheck returns true for a good
 * text, while funMojiCheck and funSuuchiCheck return true once they have refused it and told the
 * operator.
 */
#include "common/Messages.h"

#include <cmath>
#include <iterator>

#include "common/MsgBox.h"
#include "platform/box/OutOfRoom.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"

namespace {

const QString kOutOfRange = QStringLiteral("入力範囲外です。");

// The text form of a single-precision number, as it is shown back in a box.
QString singleText(float v) {
    // Negative zero also compares equal to 0, so it shows as "0" and not "-0".
    if (v == 0) return QStringLiteral("0");
    // Seven significant digits, without trailing zeros: 1.5 gives "1.5", and 12345678 gives
    // "1.234568E+07".
    return QString::number(v, 'g', 7).toUpper();
}

}  // namespace

QString funMsgMake(const QString& format, const QVariant& a1, const QVariant& a2, const QVariant& a3,
                   const QVariant& a4, const QVariant& a5, const QVariant& a6, const QVariant& a7,
                   const QVariant& a8, const QVariant& a9, const QVariant& a10) {
    const QVariant* args[] = {&a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10};
    QString out;
    size_t next = 0;
    for (QChar c : format) {
        if (c == u'$')
            out += u'\r';
        else if (c == u'~')
            out += u'\t';
        else if (c == u'%') {
            if (next < std::size(args)) out += vbCStr(*args[next]);
            // Counted even past the tenth argument, so surplus placeholders vanish from the text
            // instead of reading beyond the array.
            ++next;
        } else
            out += c;
    }
    return out;
}

QString funMsgFormat5(const QString& format, const QString& a1, const QString& a2, const QString& a3,
                      const QString& a4, const QString& a5) {
    const QString* args[] = {&a1, &a2, &a3, &a4, &a5};
    QString out;
    size_t next = 0;
    for (QChar c : format) {
        if (c == u'$')
            out += QStringLiteral("\r\n");
        else if (c == u'%') {
            if (next < std::size(args)) out += *args[next];
            ++next;
        } else
            out += c;
    }
    return out;
}

QString funMsgFormat1(const QString& format, const QString& a1) {
    return funMsgFormat5(format, a1, QString(), QString(), QString(), QString());
}

QString funMsgFormat2(const QString& format, const QString& a1, const QString& a2) {
    return funMsgFormat5(format, a1, a2, QString(), QString(), QString());
}

QString funMsgFormat3(const QString& format, const QString& a1, const QString& a2, const QString& a3) {
    return funMsgFormat5(format, a1, a2, a3, QString(), QString());
}

bool funRangeCheck(QString& text, int min, int max) {
    text = vbTrim(text);
    if (text.isEmpty()) return true;
    const auto v = numericValue(text);
    if (!v) return false;
    // The value is read as a fixed-point decimal with four places.
    const double value = std::nearbyint(*v * 10000.0) / 10000.0;
    // Rounding comes before the comparison: with max 10, 10.00004 becomes 10 and passes, while
    // 10.0001 stays above it and fails. Only the compared value is rounded, not the text.
    return value >= min && value <= max;
}

bool funMojiCheck(QString& text, int max) {
    text = vbRTrim(text);
    if (funStrLenB(text) <= max) return false;
    text = funStrLeftB(text, max);
    tellOutOfRoom();
    return true;
}

bool funSuuchiCheck(QString& text, float max) { return funSuuchiCheck(text, max, false); }

bool funSuuchiCheck(QString& text, float max, bool wholeOnly) {
    // The bound is about the largest single-precision value; a greater double must not reach the
    // cast below, whose result would be undefined.
    if (const auto v = numericValue(text); v && std::fabs(*v) <= 3.402823466e38) {
        const float value = static_cast<float>(*v);
        text = singleText(value);
        // The whole-number test uses the double, because the cast can lose a fraction: 16777216.5
        // becomes 16777216 as a float but is still refused.
        if (value >= 0 && value <= max && (!wholeOnly || std::floor(*v) == *v)) return false;
    }
    text.clear();
    tellNumberOutOfRange();
    return true;
}

void tellNumberOutOfRange() { MsgBox(kOutOfRange, vbInformation, QStringLiteral("数値入力チェック")); }

CellType suuchiCheckedCell(CellType number) {
    number.refusal = kOutOfRange;
    number.refusalStyle = vbInformation;
    number.refusalTitle = QStringLiteral("数値入力チェック");
    return number;
}

void showTrappedError(const QString& procedure, int number, const QString& description) {
    MsgBox(QStringLiteral("[%1:%2]%3").arg(procedure).arg(number).arg(description), vbCritical);
}

void showSubscriptError(const QString& procedure) {
    showTrappedError(procedure, 9, QStringLiteral("インデックスが有効範囲にありません。"));
}

int askSaveChanges() {
    return MsgBox(QStringLiteral("内容が変更されています。保存しますか？"), vbYesNoCancel, QStringLiteral("Warning"));
}

QStringList shortList(const QStringList& lines) {
    constexpr int kListed = 15;
    QStringList listed = lines.mid(0, kListed);
    // 18 lines give the first 15 and "ほか 3 件"; exactly 15 lines stay as they are.
    if (lines.size() > kListed) listed << QStringLiteral("ほか %1 件").arg(lines.size() - kListed);
    return listed;
}
