/*
 * Turns the picked numbers into lines such as S000012 and back, so that a selection can be saved
 * and loaded again.
 */
#include "exchange/achievers/SelectionFile.h"

#include <algorithm>

#include "platform/text/TextFieldWriter.h"

QString funZeroPad(qint64 number) { return QString::number(number).rightJustified(6, u'0'); }

QByteArray selectionFileBytes(const SelectionPicks& picks) {
    QStringList lines;
    for (qint32 n : picks.swimmers) lines << u'S' + funZeroPad(n);
    for (qint32 n : picks.teams) lines << u'T' + funZeroPad(n);
    return TextLineWriter().lines(lines);
}

SelectionPicks readSelection(const textfile::TextFile& file) {
    SelectionPicks picks;
    for (const textfile::Line& text : file.lines) {
        const QByteArray& line = text.bytes;
        // The size test also drops a number of seven digits, whose line has eight characters.
        // After the digit test toInt gets at most 999999, which fits qint32.
        if (line.size() != 7) continue;
        const QByteArray digits = line.mid(1);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const qint32 number = digits.toInt();
        if (line[0] == 'S') picks.swimmers << number;
        if (line[0] == 'T') picks.teams << number;
    }
    return picks;
}
