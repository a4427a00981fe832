/*
 * Turns picked swimmers and teams into lines of a letter and six digits, such as S000123 for
 * swimmer 123, and reads such lines back into picks.
 */
#include "exchange/SelectionFile.h"

#include <algorithm>

QString funZeroPad(qint64 number) { return QString::number(number).rightJustified(6, u'0'); }

QByteArray selectionFileBytes(const SelectionPicks& picks) {
    QByteArray bytes;
    for (qint32 n : picks.swimmers) bytes += "S" + funZeroPad(n).toLatin1() + "\r\n";
    for (qint32 n : picks.teams) bytes += "T" + funZeroPad(n).toLatin1() + "\r\n";
    return bytes;
}

SelectionPicks readSelection(const textfile::TextFile& file) {
    SelectionPicks picks;
    for (const textfile::Line& text : file.lines) {
        const QByteArray& line = text.bytes;
        // Lines of another length, with a non-digit or with another letter are passed over without
        // a fault, and six digits always fit the number.
        if (line.size() != 7) continue;
        const QByteArray digits = line.mid(1);
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        const qint32 number = digits.toInt();
        if (line[0] == 'S') picks.swimmers << number;
        if (line[0] == 'T') picks.teams << number;
    }
    return picks;
}
