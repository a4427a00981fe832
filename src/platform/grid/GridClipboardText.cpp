/*
 * Turns rows of cell texts into tab-separated lines and back, without quoting, so separators
 * inside a cell are blanked on the way out.
 */
#include "platform/grid/GridClipboardText.h"

#include <QRegularExpression>

#include "platform/text/TextFileReader.h"

QString formatGridText(const std::vector<QStringList>& rows) {
    static const QRegularExpression breaks(QStringLiteral("[\t\r\n]"));
    QString out;
    for (const QStringList& row : rows) {
        QStringList cells;
        // Characters are replaced one by one: a CR LF in a cell becomes two blanks.
        for (const QString& cell : row) cells << QString(cell).replace(breaks, QStringLiteral(" "));
        out += cells.join(QLatin1Char('\t'));
        out += QLatin1String("\r\n");
    }
    return out;
}

std::vector<QStringList> parseGridText(const QString& text) {
    std::vector<QStringList> rows;
    for (const QString& line : textfile::splitTextLines(text)) rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}
