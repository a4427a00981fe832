/*
 * Turns typed times into grid cells and works out captions, row headers and day counts from the
 * arguments alone; nothing is kept between calls.
 */
#include "setup/ProgTimeCells.h"

#include <QDate>

#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "meet/StoredDate.h"

bool progTimeCellText(const QString& typed, QString& cell) {
    QString text = typed;
    text.remove(QLatin1Char(','));
    if (funTimeCheck(text) != kTimeValid) {
        cell.clear();
        return false;
    }
    cell = funStrLeftB(text, 5);
    return true;
}

QString progTimeDistanceCaption(int col) {
    static const char16_t* captions[] = {u"２５ｍ", u"５０ｍ", u"１００ｍ", u"２００ｍ",
                                         u"４００ｍ", u"８００ｍ", u"１５００ｍ"};
    if (col < 1 || col > kProgTimeDistanceCols) return QString();
    return QString::fromUtf16(captions[col - 1]);
}

QString progTimeStartRowHeader(int row) {
    // Even rows are afternoons and odd rows mornings, so row 3 is the morning of day (3 + 1) / 2 =
    // 2.
    if (row % 2 == 0) return QStringLiteral("  　　　　　午後");
    const int day = (row + 1) / 2;
    if (day <= 9) return funToWide(QString::number(day)) + QStringLiteral("日目　　午前");
    return QString::number(day) + QStringLiteral("日目　 午前");
}

int progTimeMeetDays(const QString& firstDay, const QString& lastDay) {
    const QDate first = storedDate(firstDay);
    const QDate last = storedDate(lastDay);
    if (!first.isValid() || !last.isValid() || last < first) return -1;
    // Both end days count: the 1st to the 3rd gives 2 + 1 = 3. The cap is applied in qint64,
    // before the value is narrowed to int.
    return int(std::min<qint64>(first.daysTo(last) + 1, kProgTimeMaxDays));
}
