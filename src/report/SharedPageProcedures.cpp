/*
 * Text and drawing helpers that report procedures call while they build a page: they fit text to
 * CP932 byte widths, turn dates and numbers into their printed form, draw the footer and show the
 * no-data warning. No function here keeps state, but the footer changes the target's font, pen and
 * print position, so drawing after it has to set its own.
 */
#include "report/SharedPageProcedures.h"

#include <cmath>

#include "common/Cp932.h"
#include "common/MsgBox.h"
#include "platform/print/ReportTarget.h"

namespace {

// Cuts a text to a CP932 byte width and pads it with blanks to that width; a
// double-byte character that would be cut in half becomes a blank.
QString fitBytes(const QString& text, int width) {
    QString out;
    int used = 0;
    for (const QChar c : text) {
        const int len = static_cast<int>(cp932::byteLength(QString(c)));
        // Stops at the first character that does not fit, so used stays within width and the
        // padding count below is not negative.
        if (used + len > width) break;
        out += c;
        used += len;
    }
    return out + QString(width - used, QLatin1Char(' '));
}

}  // namespace

QString funFormatAt(const QString& text, int places) { return text.rightJustified(places, QLatin1Char(' ')); }

QString reportDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

QString reportLongDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy年M月d日")); }

QString printedNumber(double value) {
    QString digits = QString::number(std::fabs(static_cast<float>(value)), 'g', 7);
    if (digits.startsWith(QStringLiteral("0.")) && digits.size() > 2) digits.remove(0, 1);
    // A negative value that becomes zero in single precision prints as " 0", not "-0".
    const bool negative = value < 0 && digits != QStringLiteral("0");
    return (negative ? QLatin1Char('-') : QLatin1Char(' ')) + digits;
}

void SubDrawFOT(ReportTarget& target, qint32 x, qint32 y, qint32 width, qint32 gap) {
    SubDrawFOT(target, x, y, width, gap, QDate::currentDate());
}

void SubDrawFOT(ReportTarget& target, qint32 x, qint32 y, qint32 width, qint32 gap, const QDate& today) {
    target.setFontSize(9);
    target.setDrawWidth(4);
    target.setDrawStyle(DrawStyle::Solid);
    target.line(x, y, width, 0);
    target.setPosition(x, y + 2);
    target.printOn(reportDateText(today));
    target.setPosition(x + gap, y + 2);
    target.print(QStringLiteral("KAVRO Miora"));
}

void SubNotFound(const QString& name) {
    MsgBox(name + QStringLiteral("該当ﾃﾞｰﾀがありません。 "), vbOKOnly, QStringLiteral("[Warning]"));
}

QString funRecordLabel(const QString& recordName, const QString& suffix) {
    // The inner call pads a short name to 6 bytes, so the suffix starts at the seventh byte and
    // has 4 bytes before the outer cut.
    return fitBytes(fitBytes(recordName.trimmed(), 6) + suffix, 10);
}
