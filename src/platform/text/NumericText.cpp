#include "platform/text/NumericText.h"

#include <cmath>
#include <limits>

#include <QString>


namespace {

// The text between the surrounding spaces.
QStringView core(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return text.mid(b, e - b);
}

// ASCII digits only; QChar::isDigit() would also accept full-width ones, which the arithmetic on
// u'0' can't handle.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

bool isNumeric(QStringView text) {
    const QStringView t = core(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

std::optional<double> numericValue(QStringView text) {
    // Up to 15 digits, the value is the digits as a whole number over a power of ten:
    // both are exact doubles, so the division gives the double nearest the text, as
    // reading the text does. Longer texts are read the slow way.
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QStringView c = core(text);
    qsizetype i = 0;
    const bool negative = i < c.size() && c[i] == u'-';
    if (i < c.size() && (c[i] == u'+' || c[i] == u'-')) ++i;
    quint64 digits = 0;
    int count = 0, fractionDigits = 0;
    bool point = false;
    // Stops after the 16th digit, well before the 64-bit sum could overflow. Leading zeros count
    // as digits too.
    for (; i < c.size() && count <= 15; ++i) {
        if (isDigit(c[i])) {
            digits = digits * 10 + (c[i].unicode() - u'0');
            ++count;
            if (point) ++fractionDigits;
        } else if (c[i] == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    if (count <= 15) {
        // "-12.50" gives digits 1250 and two fraction digits: 1250 / 100 = 12.5, then the sign.
        const double v = double(digits) / kPowersOfTen[fractionDigits];
        return v == 0 ? 0.0 : (negative ? -v : v);
    }
    // The loop above left the text after the 16th digit unread, so the whole text is checked here.
    if (!isNumeric(text)) return std::nullopt;
    QString t = core(text).toString();
    if (t.startsWith(u'+')) t.remove(0, 1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v == 0 ? 0.0 : v;  // no negative zero
}

std::optional<qint64> wholeNumberValue(QStringView text) {
    const QStringView t = core(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    if (i == t.size()) return std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i])) return std::nullopt;
        const int d = t[i].unicode() - u'0';
        // Tested before multiplying, because signed overflow is undefined.
        if (v > (std::numeric_limits<qint64>::max() - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return negative ? -v : v;
}

double roundHalfEven(double value) {
    const double r = std::round(value);  // halves away from zero
    // 2.5 rounds to 3, which is odd, so 1 is taken off and 2 is left; -2.5 goes from -3 to -2; 3.5
    // is already at the even 4.
    if (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(r, 2.0) != 0) return r - std::copysign(1.0, value);
    return r;
}

std::optional<qint16> toInt16Rounded(double value) {
    const double r = roundHalfEven(value);
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // check follows the rounding: 32767.5 becomes 32768 and is refused, while -32768.5 becomes
    // -32768 and passes.
    if (!(r >= -32768 && r <= 32767)) return std::nullopt;
    return static_cast<qint16>(r);
}

std::optional<qint32> toInt32Rounded(double value) {
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<qint32>(r);
}
