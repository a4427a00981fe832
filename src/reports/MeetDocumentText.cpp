/*
 * Turns stored event and meet values into the texts of the programme list and the timetables. Each
 * function stands alone and keeps no state; Null is caught before a value is converted or
 * formatted, and days pass through storedDate, whose invalid result gives an empty text.
 */
#include "reports/MeetDocumentText.h"

#include <QDate>

#include "common/VbText.h"
#include "report/SharedPageProcedures.h"
#include "reports/MeetSettingsSheetText.h"
#include "meet/StoredDate.h"

namespace meetdoc {

namespace {

// Wider than the default of 40 that remarkLines uses when no width is given.
constexpr int kRemarkWidth = 43;

// Null becomes 0, which the sex words send to their default blank and eventNumberText treats as no
// printed number.
int code(const QVariant& value) { return isNullValue(value) ? 0 : value.toInt(); }

}  // namespace

QString sexWord(const QVariant& value) {
    switch (code(value)) {
    case 1: return QStringLiteral("男子");
    case 2: return QStringLiteral("女子");
    case 3: return QStringLiteral("混合");
    default: return QStringLiteral(" ");
    }
}

QString shortSexWord(const QVariant& value) {
    switch (code(value)) {
    case 1: return QStringLiteral("男");
    case 2: return QStringLiteral("女");
    case 3: return QStringLiteral("混");
    default: return QStringLiteral(" ");
    }
}

QString timetableRound(const QVariant& round) {
    const QString text = vbCStr(round);
    // Trimmed for the comparison only; a round that matches neither word is returned with its
    // trailing blanks.
    const QString word = vbRTrim(text);
    if (word == QStringLiteral("タイム決勝")) return QStringLiteral("ﾀｲﾑ決勝");
    if (word == QStringLiteral("スイムオフ")) return QStringLiteral("ｽｲﾑｵﾌ");
    return text;
}

QString numberIn(const QVariant& value, int places) {
    if (isNullValue(value)) return {};
    return funFormatAt(vbCStr(value), places);
}

QString eventNumberText(bool printedNumbers, const QVariant& printNo, const QVariant& eventNo) {
    if (!printedNumbers) return numberIn(eventNo, 5);
    return code(printNo) > 0 ? numberIn(printNo, 5) : QString();
}

QString heatsText(const QVariant& heats) {
    // Checked here as well as in numberIn, or a Null count would still print a lone "組".
    if (isNullValue(heats)) return {};
    return numberIn(heats, 4) + QStringLiteral("組");
}

QStringList timetableRemarkLines(const QString& remark) { return meetsheet::remarkLines(remark, kRemarkWidth); }

QString dayNumberText(const QString& day, const QString& firstDay) {
    const QDate date = storedDate(day);
    const QDate first = storedDate(firstDay);
    if (!date.isValid() || !first.isValid()) return {};
    // The first day counts as 1: from 3 May to 5 May daysTo gives 2, so the text says day 3.
    return QStringLiteral("第 ") + QString::number(first.daysTo(date) + 1) + QStringLiteral(" 日目");
}

QString dayInWords(const QString& day) {
    const QDate date = storedDate(day);
    return date.isValid() ? reportLongDateText(date) : QString();
}

}  // namespace meetdoc
