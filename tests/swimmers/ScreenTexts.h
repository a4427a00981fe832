#pragma once
// What the entry screens' tests compare: a grid's rows as texts, and the bytes a text
// file of the screens holds for its lines (CP932, CR LF after every line).
#include <QByteArray>
#include <QStringList>

#include "platform/grid/SpreadGrid.h"
#include "platform/text/Cp932.h"

// Every row of the grid, its cells from column 1 to `lastCol` (every column when 0)
// joined by "|".
inline QStringList gridRows(const SpreadGrid& grid, int lastCol = 0) {
    QStringList rows;
    for (int r = 1; r <= grid.maxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= (lastCol > 0 ? lastCol : grid.maxCols()); ++c) cells << grid.text(c, r);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

inline QByteArray cp932Lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines) bytes += cp932::encode(l) + "\r\n";
    return bytes;
}
