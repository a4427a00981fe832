#include "common/TimeText.h"

#include "platform/text/Cp932.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"

namespace {

const QString kNoTime = QStringLiteral("99:99.99");
// The most minutes a time may hold: the time value counts minutes of an hour.
constexpr qint64 kLastMinute = 59;
const QString kTimeMarks = QStringLiteral(":. +-･#&");
const QString kDefaultClockTemplate = QStringLiteral("@@:@@:@@.@@@");

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isDigitsOnly(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

QString twoDigits(qint64 v) {
    return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

QString rightAligned(const QString& text, int width) {
    return text.rightJustified(width, u' ');
}

QStringView spacesTrimmed(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return text.mid(b, e - b);
}

// A checked time as funTimeCheck writes it: " m:ss.ff" or "mm:ss.ff" with minutes
// (0 < minutes < 100), "   ss.ff" right-aligned without (seconds < 100).
QString checkedTimeText(qint64 minutes, qint64 seconds, qint64 hundredths) {
    char16_t out[8];
    auto digit = [](qint64 v) { return char16_t(u'0' + v); };
    if (minutes != 0) {
        out[0] = minutes >= 10 ? digit(minutes / 10) : u' ';
        out[1] = digit(minutes % 10);
        out[2] = u':';
        out[3] = digit(seconds / 10);
    } else {
        out[0] = out[1] = out[2] = u' ';
        out[3] = seconds >= 10 ? digit(seconds / 10) : u' ';
    }
    out[4] = digit(seconds % 10);
    out[5] = u'.';
    out[6] = digit(hundredths / 10);
    out[7] = digit(hundredths % 10);
    return QString(reinterpret_cast<const QChar*>(out), 8);
}

// The fields of a time read by funTimeNormalize.
struct TimeParts {
    bool blank = false;
    qint64 hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

std::optional<TimeParts> readTime(QStringView text) {
    const QStringView t = spacesTrimmed(text);
    TimeParts parts;
    if (t.isEmpty()) {
        parts.blank = true;
        return parts;
    }
    constexpr qint64 kCap = 1'000'000;  // far beyond any valid field; keeps the sums small
    qint64 fields[3] = {0, 0, 0};
    int count = 0;
    qint64 current = 0;
    qsizetype i = 0;
    bool fraction = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            current = std::min(current * 10 + (c.unicode() - u'0'), kCap);
        } else if (c == u' ') {
            continue;
        } else if (c == u':') {
            if (count == 2) return std::nullopt;
            fields[count++] = current;
            current = 0;
        } else if (c == u'.') {
            fields[count++] = current;
            fraction = true;
            ++i;
            break;
        } else {
            return std::nullopt;
        }
    }
    if (!fraction) fields[count++] = current;

    int digits = 0;
    for (; fraction && i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u' ') continue;
        if (!isDigit(c)) return std::nullopt;
        // Digits beyond the hundredths are ignored.
        if (digits < 2) parts.hundredths += (c.unicode() - u'0') * (digits == 0 ? 10 : 1);
        ++digits;
    }

    if (count == 1) {
        parts.seconds = fields[0];
    } else if (count == 2) {
        parts.minutes = fields[0];
        parts.seconds = fields[1];
    } else {
        parts.hours = fields[0];
        parts.minutes = fields[1];
        parts.seconds = fields[2];
    }
    if (parts.hours > 99 || parts.minutes > 59 || parts.seconds > 59) return std::nullopt;
    return parts;
}

qint32 timeValue(QStringView text) {
    const auto parts = readTime(text);
    if (!parts) return -1;
    if (parts->blank) return 3600000;
    return static_cast<qint32>(((parts->hours * 3600 + parts->minutes * 60 + parts->seconds) * 100) +
                               parts->hundredths);
}

// The place key of a time as funTimeConv mode 4 leaves it.
std::optional<qint32> keyOfComparedTime(QStringView compared) {
    const qint32 hundredths = timeValue(compared);
    if (hundredths < 0 || hundredths >= 3600000) return std::nullopt;
    return hundredths;
}

// resultTimeKey of a goal whose first 8 characters are digits and time marks only (as
// stored times are): the steps of funTimeConv mode 4 without its conversions, which
// change nothing in such a text. Nothing when the text holds any other character.
std::optional<std::optional<qint32>> plainResultTimeKey(const QString& goal) {
    // A character of the hundredths place that stands for a zero.
    const auto zeroMark = [](char16_t c) { return c == u'+' || c == u'-' || c == u'#' || c == u'&' || c == u' '; };
    char16_t n[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = i < goal.size() ? goal[i].unicode() : u' ';
        if (!isDigit(c) && c != u':' && c != u'.' && !zeroMark(c)) return std::nullopt;
        n[i] = c;
    }
    const QStringView time(n, 8);
    if (time == kNoTime) return std::optional<qint32>();
    if (zeroMark(n[7])) n[7] = u'0';
    // The number in front of the colon (or the point) must be 1 or more.
    QStringView front = time.left(7);
    if (const qsizetype colon = front.indexOf(u':'); colon >= 0) front.truncate(colon);
    if (const qsizetype point = front.indexOf(u'.'); point >= 0) front.truncate(point);
    const auto number = wholeNumberValue(front);
    if (!number || *number <= 0 || *number > std::numeric_limits<qint16>::max()) return std::optional<qint32>();
    return keyOfComparedTime(time);
}

}  // namespace

// ---- funTimeCheck ----

namespace {

// Whether a text stands in the form funTimeCheck gives a time (" 1:02.34", "12:02.34",
// "   58.07", "    8.07"): such a text is its own checked form.
bool isCheckedTimeForm(QStringView t) {
    const auto in = [](QChar c, char16_t first, char16_t last) { return c.unicode() >= first && c.unicode() <= last; };
    if (t.size() != 8 || t[5] != u'.' || !in(t[4], u'0', u'9') || !in(t[6], u'0', u'9') || !in(t[7], u'0', u'9'))
        return false;
    if (t[2] == u':')
        return in(t[3], u'0', u'5') &&
               (t[0] == u' ' ? in(t[1], u'1', u'9') : in(t[0], u'1', u'5') && in(t[1], u'0', u'9'));
    return t[0] == u' ' && t[1] == u' ' && t[2] == u' ' && (t[3] == u' ' || in(t[3], u'1', u'5'));
}

// A time typed in a usual form: blanks, up to two digits of minutes and a colon, one
// or two digits of seconds, a point and one or two digits, blanks ("1:02.3", "58.07",
// " 0:59.9 "). Its minutes, seconds and hundredths; nothing for any other text (read
// the long way) and for minutes or seconds over 59.
std::optional<std::array<int, 3>> plainTypedTime(QStringView t) {
    qsizetype i = 0, end = t.size();
    while (i < end && t[i] == u' ') ++i;
    while (end > i && t[end - 1] == u' ') --end;
    const auto digits = [&](int most) {
        int value = 0, count = 0;
        while (i < end && count < most && isDigit(t[i])) {
            value = value * 10 + (t[i].unicode() - u'0');
            ++i;
            ++count;
        }
        return std::pair{value, count};
    };
    auto [seconds, secondDigits] = digits(2);
    int minutes = 0;
    if (i < end && t[i] == u':') {
        if (secondDigits == 0) return std::nullopt;
        minutes = seconds;
        ++i;
        std::tie(seconds, secondDigits) = digits(2);
    }
    if (secondDigits == 0) return std::nullopt;
    int hundredths = 0;
    if (i < end && t[i] == u'.') {
        ++i;
        const auto [fraction, fractionDigits] = digits(2);
        if (fractionDigits == 0) return std::nullopt;
        hundredths = fractionDigits == 1 ? fraction * 10 : fraction;
    }
    if (i != end || minutes > kLastMinute || seconds > 59) return std::nullopt;
    return std::array<int, 3>{minutes, seconds, hundredths};
}

}  // namespace

qint16 funTimeCheck(QString& text) {
    if (isBlankText(text)) return kTimeEmpty;
    if (isCheckedTimeForm(text)) return kTimeValid;
    if (const auto typed = plainTypedTime(text)) {
        text = checkedTimeText((*typed)[0], (*typed)[1], (*typed)[2]);
        return kTimeValid;
    }

    double minutes = 0;
    QStringView secondsText = text;
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0) {
        const QStringView before = spacesTrimmed(QStringView(text).left(colon));
        secondsText = QStringView(text).mid(colon + 1);
        if (!before.isEmpty()) {
            // Minutes are a whole number written in digits: "-1:23.45" or "1.5:23" is no time.
            if (!isDigitsOnly(before)) return kTimeInvalid;
            const auto m = wholeNumberValue(before);
            if (!m || *m > kLastMinute) return kTimeInvalid;
            minutes = static_cast<double>(*m);
        }
    }
    const auto seconds = numericValue(secondsText);
    if (!seconds) return kTimeInvalid;
    double x = *seconds;
    if (x >= 100 && colon < 0) {
        // Without a colon, hundreds of seconds are minutes: 123.45 reads as 1:23.45.
        // After a colon they are a typing slip, refused below like any 60 or more.
        minutes = std::floor(x / 100);
        x -= 100 * minutes;
    }
    if (minutes > kLastMinute) return kTimeInvalid;
    const float xs = static_cast<float>(x);
    if (!(xs >= 0.0f && xs <= 59.99f)) return kTimeInvalid;

    const qint64 hundredths = std::llround(x * 100);
    text = checkedTimeText(static_cast<qint64>(minutes), hundredths / 100, hundredths % 100);
    return kTimeValid;
}

qint16 funTimeCheck(QVariant& text) {
    if (isNullValue(text)) return kTimeEmpty;
    QString t = vbCStr(text);
    const qint16 result = funTimeCheck(t);
    if (result == kTimeValid) text = t;
    return result;
}

// ---- funTimeConv and what it uses ----

namespace {

// Whether the text holds only digits and the single-byte time marks, as stored times
// do: such a text is its own narrow form, one byte per character.
bool plainTimeChars(QStringView text) {
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'0': case u'1': case u'2': case u'3': case u'4': case u'5': case u'6': case u'7': case u'8': case u'9':
        case u':': case u'.': case u' ': case u'+': case u'-': case u'#': case u'&':
            continue;
        default:
            return false;
        }
    }
    return true;
}

// funTimeNum of a text seen in place.
qint16 timeNumber(QStringView text) {
    qsizetype end = text.size();
    for (qsizetype i = 0; i < end; ++i)
        if (text[i] == u':') end = i;
    for (qsizetype i = 0; i < end; ++i)
        if (text[i] == u'.') end = i;
    const auto v = wholeNumberValue(text.first(end));
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max()) return 0;
    return static_cast<qint16>(*v);
}

}  // namespace

bool convertTimeInPlace(int mode, QChar* n) {
    // A stored time (digits and single-byte marks) is its own narrow form and is read as
    // it is; another text is narrowed first.
    const QStringView w(n, 8);
    const bool noTime = w == kNoTime;
    const bool blank = (mode == 2 || mode == 8) && isBlankText(w);  // asked by those modes alone
    if (!plainTimeChars(w)) {
        const QString narrow = funToNarrow(w.toString());
        if (!funIsAscii(narrow) || !funCharCheck(narrow, kTimeMarks) || narrow.size() != 8) return false;
        std::copy(narrow.begin(), narrow.end(), n);
    }
    const QChar m = n[7];
    auto markTo = [&](std::u16string_view marks, char16_t to) {
        if (marks.find(m.unicode()) != marks.npos) n[7] = to;
    };
    const auto setAll = [&](QStringView to) { std::copy(to.begin(), to.end(), n); };
    switch (mode) {
    case 1:
        markTo(u"+#", u'0');
        markTo(u"-&", u' ');
        if (noTime) setAll(u"        ");
        break;
    case 2:
    case 8:
        if (blank) setAll(kNoTime);
        break;
    case 3:
        markTo(u"+#", u'0');
        markTo(u"-&", u'･');
        if (noTime) setAll(u"        ");
        break;
    case 4:
        markTo(u"+-#& ", u'0');
        if (noTime) setAll(u"        ");
        break;
    case 5:
        markTo(u" ", u'･');
        if (noTime) setAll(u"        ");
        break;
    case 6:
        markTo(u" ", u'0');
        if (noTime) setAll(u"        ");
        break;
    case 7:
        if (noTime) setAll(u"        ");
        break;
    case 10:
        markTo(u"#", u'+');
        markTo(u"&", u'-');
        break;
    case 11:
        markTo(u"+", u'#');
        markTo(u"-", u'&');
        break;
    default:
        return false;
    }
    // The number in front of the colon (or the point) must be 1 or more.
    if (timeNumber(QStringView(n, 7)) <= 0) setAll(u"        ");
    return true;
}

QString funTimeConv(int mode, QStringView text) {
    // The first 8 characters, padded with blanks, converted; anything from the ninth on
    // follows as it was.
    QString out(std::max<qsizetype>(text.size(), 8), Qt::Uninitialized);
    std::copy(text.begin(), text.end(), out.begin());
    std::fill(out.begin() + text.size(), out.end(), QChar(u' '));
    if (!convertTimeInPlace(mode, out.data())) return vbSpace(text.size() >= 9 ? 9 : 8);
    return out;
}

qint16 funTimeNum(const QString& text) { return timeNumber(text); }

QString funMidByte(const QString& text, int start, int count) {
    if (start < 1) return funLeftB(QString(), count);
    // The text from the character that holds byte `start` (bytes beyond 512 count as 512, as
    // funLeftB's widths do).
    return funLeftB(text.mid(funByteCharacterStart(text, std::min(start, 512))), count);
}

bool funCharCheck(const QString& text, const QString& allowed) {
    const QString ok = allowed.isEmpty() ? QString(QChar(u'\0')) : allowed;
    for (QChar c : text)
        if (!isDigit(c) && !ok.contains(c)) return false;
    return true;
}

// ---- Clock texts ----

QString funTimeToStr(qint32 value, int unit, QString& templ) {
    if (templ.isEmpty()) templ = kDefaultClockTemplate;
    if (unit < 0) return QString();

    qint64 ms = value;
    int cut = 0;
    if (unit >= 3 && unit <= 14) {
        static constexpr qint64 kScale[] = {10, 100, 1000, 60000};
        static constexpr int kCut[] = {1, 1, 1, 2, 2, 2, 3, 4, 4, 5, 7, 7};
        ms *= kScale[(unit - 3) / 3];
        cut = kCut[unit - 3];
    }
    auto digit = [](qint64 v, qint64 m) { return QChar(u'0' + static_cast<char16_t>(((v % m) + m) % m)); };
    const qint64 t = ms / 600000;
    const QString digits = QString() + digit(t / 60, 10) + digit(t / 6, 10) + digit(t, 6) + digit(ms / 60000, 10) +
                           digit(ms / 10000, 6) + digit(ms / 1000, 10) + digit(ms / 100, 10) + digit(ms / 10, 10) +
                           digit(ms, 10);

    QString out;
    if (unit % 3 == 0) {
        out = digits;
    } else {
        qsizetype next = 0;
        for (QChar c : templ) out += c == u'@' ? (next < digits.size() ? digits[next++] : QChar(u' ')) : c;
        if (unit % 3 == 2) {
            // Leading zeros of hours, minutes and tens of seconds, with their colons, become blanks.
            auto zeroAt = [&](qsizetype place) { return place <= out.size() && out[place - 1] == u'0'; };
            auto blank = [&](qsizetype place) {
                if (place <= out.size()) out[place - 1] = u' ';
            };
            if (zeroAt(1)) {
                blank(1);
                if (zeroAt(2)) {
                    blank(2);
                    blank(3);
                    if (zeroAt(4)) {
                        blank(4);
                        if (zeroAt(5)) {
                            blank(5);
                            blank(6);
                            if (zeroAt(7)) blank(7);
                        }
                    }
                }
            }
        }
    }
    out.chop(cut);
    return out;
}

QString funTimeToStr(qint32 value, int unit, const QString& templ) {
    QString t = templ;
    return funTimeToStr(value, unit, t);
}

qint32 funStrToTime(QString& text, int unit) {
    static constexpr int kZeros[] = {0, 0, 1, 1, 2, 2, 3, 4, 5, 7};
    if (unit >= 2 && unit <= 9) text += QString(kZeros[unit], u'0');
    const int form = unit < 0 ? 0 : (unit >= 10 ? unit % 2 : unit);
    const bool templateForm = form % 2 == 1;
    auto part = [&](int start, int len) { return qint64(funCLng(vbMid(text, start, len))); };
    const qint64 hours = part(1, 2);
    const qint64 minutes = templateForm ? part(4, 2) : part(3, 2);
    const qint64 seconds = templateForm ? part(7, 2) : part(5, 2);
    const qint64 thousandths = templateForm ? part(10, 3) : part(7, 3);
    const qint64 ms = hours * 3600000 + minutes * 60000 + seconds * 1000 + thousandths;
    switch (unit) {
    case 2: case 3: return static_cast<qint32>(ms / 10);
    case 4: case 5: return static_cast<qint32>(ms / 100);
    case 6: case 7: return static_cast<qint32>(ms / 1000);
    case 8: case 9: return static_cast<qint32>(ms / 60000);
    default: return static_cast<qint32>(ms);
    }
}

qint32 funStrToTime(const QString& text, int unit) {
    QString t = text;
    return funStrToTime(t, unit);
}

// ---- Hundredths values ----

QString funTimeFormat(qint32 v) {
    if (v < 0 || v > 3599999) return vbSpace(11);
    const QString f = twoDigits(v % 100);
    const qint32 s = v / 100;
    if (s == 0) return QStringLiteral("       0.") + f;
    const qint32 h = v / 360000;
    const qint32 m = (s % 3600) / 60;
    const qint32 sec = s % 60;
    const QString hoursPart = h == 0 ? QStringLiteral("   ") : rightAligned(QString::number(h), 2) + u':';
    QString minutesPart;
    if (h != 0)
        minutesPart = twoDigits(m) + u':';
    else if (m != 0)
        minutesPart = rightAligned(QString::number(m), 2) + u':';
    else
        minutesPart = QStringLiteral("   ");
    const QString secondsPart = (h != 0 || m != 0) ? twoDigits(sec) : rightAligned(QString::number(sec), 2);
    return hoursPart + minutesPart + secondsPart + u'.' + f;
}

qint16 funTimeNormalize(const QString& text, QString& out) {
    const auto parts = readTime(text);
    if (!parts) return -1;
    if (parts->blank)
        out.clear();
    else
        out = twoDigits(parts->hours) + u':' + twoDigits(parts->minutes) + u':' + twoDigits(parts->seconds) + u'.' +
              twoDigits(parts->hundredths);
    return 0;
}

qint32 funTimeValue(const QString& text) { return timeValue(text); }

std::optional<int> funTimeCompare(const QString& a, const QString& b) {
    const std::optional<qint32> x = resultTimeKey(a);
    const std::optional<qint32> y = resultTimeKey(b);
    if (!x || !y) return std::nullopt;
    return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

std::optional<qint32> resultTimeKey(const QString& goal) {
    if (const auto plain = plainResultTimeKey(goal)) return *plain;
    const QString compared = funTimeConv(4, goal.left(8));
    if (compared.trimmed().isEmpty()) return std::nullopt;
    return keyOfComparedTime(compared);
}
