/*
 * Reads time fields from three kinds of exchange file into one fixed-width time text. The SCMSYS
 * reader takes fixed columns, the CSV reader matches two patterns, and the basic-data reader keeps
 * stored texts and normalises the rest. The first two build their result through timeText, so the
 * widths agree. An empty optional means a refused field, whereas a missing time is the ordinary
 * value kNoTime.
 */
#include "exchange/imports/EntryTimes.h"

#include <QRegularExpression>

#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "exchange/ImportNumbers.h"

namespace {

const QString kNoTime = QStringLiteral("99:99.99");

bool isDigitOrBlank(QChar c) { return c == u' ' || (c >= u'0' && c <= u'9'); }

QString twoPlaces(int value) { return QString::number(value).rightJustified(2, u' ').right(2); }

// The time text of minutes, seconds and the two hundredths places (the second one
// may be a blank: a time to the tenth).
QString timeText(int minutes, int seconds, QChar tenths, QChar hundredths) {
    QString text;
    // Both branches give five characters before the point: 1 and 5 become " 1:05", 0 and 5 become
    // "    5". With the point and two places the text is 8 long.
    if (minutes > 0)
        text = twoPlaces(minutes) + u':' + QString::number(seconds).rightJustified(2, u'0');
    else
        text = QStringLiteral("   ") + twoPlaces(seconds);
    return text + u'.' + tenths + hundredths;
}

// Whether a text is a time as stored: 8 characters, perhaps followed by one blank, that
// are "99:99.99" or funTimeCheck's own form, the place of the hundredths perhaps blank.
bool isStoredTime(const QString& text) {
    if (text.size() == 9 ? text[8] != u' ' : text.size() != 8) return false;
    QString time = text.left(8);
    if (time == kNoTime) return true;
    // The blank of a time to the tenth is read as 0 for the check only, so "   28.5 " is judged as
    // "   28.50".
    if (time[7] == u' ') time[7] = u'0';
    const QString read = time;
    // funTimeCheck may rewrite its argument, so a valid time that comes back changed was not in
    // stored form.
    return funTimeCheck(time) == kTimeValid && time == read;
}

}  // namespace

std::optional<QString> funScmTime(int stroke, const QString& field) {
    // Decided before the field is read, so even an unreadable field is accepted for a relay
    // stroke.
    if (stroke == 6 || stroke == 7) return kNoTime;
    // Padding a short field guarantees that both characters of hh exist when they are indexed
    // below.
    const QString time = field.leftJustified(8, u' ');
    const QString mm = time.mid(0, 2), ss = time.mid(3, 2), hh = time.mid(6, 2);
    const QString q = mm + ss + hh;
    // Must come before the limit of 59, which would otherwise refuse the 99s that mean no time.
    if (q == u"999999" || isBlankText(q)) return kNoTime;
    const auto minutes = importNumber(mm);
    const auto seconds = importNumber(ss);
    if (!minutes || !seconds || !isDigitOrBlank(hh[0]) || !isDigitOrBlank(hh[1])) return std::nullopt;
    // Blank seconds may stand for 0, but a half-filled zero such as " 0" is refused.
    if (*minutes > 59 || *seconds > 59 || (*seconds == 0 && !isBlankText(ss) && ss != u"00")) return std::nullopt;
    const QChar tenths = hh[0] == u' ' ? u'0' : hh[0];
    const QChar hundredths = hh[1] == u' ' ? u'0' : hh[1];
    if (*minutes == 0 && *seconds == 0 && tenths == u'0' && hundredths == u'0') return kNoTime;
    return timeText(int(*minutes), int(*seconds), tenths, hundredths);
}

std::optional<QString> csvEntryTime(const QString& field) {
    const QString u = vbTrim(funToNarrow(field));
    if (u.isEmpty()) return kNoTime;
    static const QRegularExpression withColon(QStringLiteral("^(\\d{1,2}):(\\d{2})(?:\\.(\\d{0,2}))?$"));
    static const QRegularExpression withoutColon(QStringLiteral("^(\\d{1,4})(?:\\.(\\d{0,2}))?$"));
    int minutes = 0, seconds = 0;
    QString places;
    if (const auto m = withColon.match(u); m.hasMatch()) {
        minutes = m.captured(1).toInt();
        seconds = m.captured(2).toInt();
        places = m.captured(3);
    } else if (const auto p = withoutColon.match(u); p.hasMatch()) {
        // The last two digits are the seconds and what precedes them the minutes: "105" gives 1
        // and 05, "58" gives 0 and 58. "175" gives 75 seconds and is refused below.
        const QString whole = p.captured(1);
        minutes = whole.size() > 2 ? whole.left(whole.size() - 2).toInt() : 0;
        seconds = whole.right(2).toInt();
        places = p.captured(2);
    } else {
        return std::nullopt;
    }
    if (minutes > 59 || seconds > 59) return std::nullopt;
    // No place after the point: a time to the tenth ("105" is 1:05.0).
    const QChar tenths = places.isEmpty() ? u'0' : places[0];
    // Unlike funScmTime, the missing place stays blank, so "58.7" keeps showing that it was given
    // to the tenth.
    const QChar hundredths = places.size() < 2 ? u' ' : places[1];
    const bool zeroFraction = tenths == u'0' && (hundredths == u' ' || hundredths == u'0');
    if (minutes == 0 && seconds == 0) {
        if (zeroFraction) return kNoTime;
        return std::nullopt;  // under one second: no swimmer's entry time
    }
    return funTimeConv(2, timeText(minutes, seconds, tenths, hundredths));
}

std::optional<QString> basicEntryTime(const QString& field) {
    // Tested first so that a stored time keeps its blank last place or trailing blank instead of
    // being rewritten by funTimeCheck.
    if (isBlankText(field) || isStoredTime(field)) return field;
    QString time = field;
    if (funTimeCheck(time) != kTimeValid) return std::nullopt;
    return time;
}
