/*
 * Reads dates and times of day typed by hand and gives them back in one fixed form. The text is
 * first normalised, then matched whole against strict patterns, and the numbers found are checked
 * for range. The text functions build on the readers, so a value is accepted by both or by
 * neither.
 */
#include "platform/text/TypedDate.h"

#include <QRegularExpression>

namespace {

// Full-width digits, "／", "－" and "：" as their half-width forms; the mask's
// underscores and the blanks around left out.
QString halfWidth(const QString& typed) {
    // Normalising comes first, because it also turns a full-width underscore or an ideographic
    // space into the plain one that the next steps remove.
    return typed.normalized(QString::NormalizationForm_KC).remove(u'_').trimmed();
}

}  // namespace

std::optional<QDate> readTypedDate(const QString& typed) {
    const QString t = halfWidth(typed);
    static const QRegularExpression digits(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})$"));
    // The \\2 demands the same separator twice: "2026-8-1" matches, "2026/8-1" does not.
    static const QRegularExpression parts(QStringLiteral("^([0-9]{4})([/-])([0-9]{1,2})\\2([0-9]{1,2})$"));
    QDate d;
    if (const auto m = digits.match(t); m.hasMatch())
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (const auto m = parts.match(t); m.hasMatch())
        d = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    // Covers two cases: neither pattern matched and d is still null, or the numbers name no real
    // day, such as 2026/02/30.
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QTime> readTypedTimeOfDay(const QString& typed) {
    const QString t = halfWidth(typed);
    // "9:00" and "09:00", or three or four digits whose last two are the minutes.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2}):?([0-9]{2})$"));
    // For "900" the first group gives back a digit so that two remain for the minutes: 9 and 00.
    const auto m = form.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const int hour = m.captured(1).toInt(), minute = m.captured(2).toInt();
    // The pattern checks digits, not ranges, so "2460" gets as far as this line.
    if (hour > 23 || minute > 59) return std::nullopt;
    return QTime(hour, minute);
}

QString typedDateText(const QString& typed) {
    if (typed.trimmed().isEmpty()) return QStringLiteral("");
    const auto d = readTypedDate(typed);
    return d ? d->toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString typedTimeOfDayText(const QString& typed) {
    if (typed.trimmed().isEmpty()) return QStringLiteral("");
    const auto t = readTypedTimeOfDay(typed);
    return t ? t->toString(QStringLiteral("hh:mm")) : QString();
}

QString typedDateOrAsShown(const QString& shown) {
    const QString date = typedDateText(shown);
    // Blank and unreadable text both come back untouched, while "2026/8/1" becomes "2026/08/01".
    return date.isNull() || date.isEmpty() ? shown : date;
}

QString typedDateRefusal() {
    return QStringLiteral("日付は「2026/08/01」「2026/8/1」「20260801」のいずれかの形で入力して下さい。");
}

QString typedDateRefusal(const QDate& first, const QDate& last) {
    return QStringLiteral("日付は%1から%2までを、「2026/08/01」「2026/8/1」「20260801」のいずれかの形で入力して下さい。")
        .arg(first.toString(QStringLiteral("yyyy/MM/dd")), last.toString(QStringLiteral("yyyy/MM/dd")));
}

QString typedTimeOfDayRefusal() {
    return QStringLiteral("時刻は0:00から23:59までを、「09:00」「9:00」「0900」のいずれかの形で入力して下さい。");
}
