/*
 * Builds the numbered lines of a results list from the programme, with strokes in the order of
 * mt1100 and, within a stroke, by round descending and distance ascending. Programme rows that
 * show the same stroke, distance and round share one line.
 */
#include "report/ResultsListSelection.h"

#include <QSet>

#include "common/ShiftJisText.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"

// Only a short distance is padded; one of 5 bytes or more stays whole.
QString resultsListItem(int n, const QString& stroke, const QString& distance, const QString& round) {
    const QString number = QString::number(n).leftJustified(3);
    const QString gap = QStringLiteral("  ");
    QString dist = distance;
    if (funStrLenB(dist) < 5) dist = funPadB(dist, 5);
    return number + gap + funLeftB(stroke, 14) + gap + dist + gap + funLeftB(round, 10);
}

// Drops the three-column number, so equal events compare equal under different numbers. This holds
// for numbers up to 999.
QString resultsListItemKey(const QString& item) { return item.mid(3).trimmed(); }

QStringList resultsListItems() {
    QStringList items;
    QSet<QString> keys;
    // The strokes are collected first, so their recordset is gone before the programme queries
    // open theirs.
    std::vector<QString> strokes;
    {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM mt1100 ORDER By iSort"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) strokes.push_back(rs.value(QStringLiteral("sKind")).toString());
    }
    for (const QString& stroke : strokes) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 種目, 距離, 予決 FROM プログラム WHERE 種目 = ? ORDER BY 予決 DESC, 距離 ASC"), {stroke},
            dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            // The number comes from the lines kept so far, so a skipped duplicate leaves no gap.
            const QString item = resultsListItem(int(items.size()) + 1, rs.value(QStringLiteral("種目")).toString(),
                                                 rs.value(QStringLiteral("距離")).toString(),
                                                 rs.value(QStringLiteral("予決")).toString());
            const QString key = resultsListItemKey(item);
            if (keys.contains(key)) continue;
            keys.insert(key);
            items << item;
        }
    }
    return items;
}
