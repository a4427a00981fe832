#include "platform/grid/GridClipboardText.h"

#include <QRegularExpression>

QString formatGridText(const std::vector<QStringList>& rows) {
    static const QRegularExpression breaks(QStringLiteral("[\t\r\n]"));
    QString out;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row) cells << QString(cell).replace(breaks, QStringLiteral(" "));
        out += cells.join(QLatin1Char('\t'));
        out += QLatin1String("\r\n");
    }
    return out;
}

std::vector<QStringList> parseGridText(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    std::vector<QStringList> rows;
    if (text.isEmpty()) return rows;
    for (const QString& line : t.split(QLatin1Char('\n'))) rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}
