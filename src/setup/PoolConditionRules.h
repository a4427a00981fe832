#pragma once
// The row rules of the pool conditions log: what a row must hold before it is
// saved. Plain texts in, the first problem out, so that the rules run without
// a window.
#include <QString>
#include <QStringList>
#include <vector>

// The first problem of a row: the column to correct (0: none) and the message.
struct RowProblem {
    int col = 0;
    QString message;
    explicit operator bool() const { return col != 0; }
};

// Columns of a pool conditions row (grid columns 1..6).
enum PoolConditionColumn { kPoolDate = 1, kPoolTime, kPoolWeather, kPoolAir, kPoolWater, kPoolHumidity };

// Checks the cells of one row in column order. `cells` and `headers` hold
// columns 1..6 at indexes 0..5; a blank number is set to "0" in `cells`. The
// day must lie within firstDay..lastDay, the days compared as dates.
RowProblem checkPoolConditionRow(QStringList& cells, const QStringList& headers, const QString& firstDay,
                                 const QString& lastDay);

// A later row with the same day (as a date) and time as row `index` (rows: date and time of
// each grid row from row 1 on; skip: rows left out, the deleted ones). Returns the
// 1-based row number found, 0 when none.
int findSameDayAndTime(const std::vector<std::pair<QString, QString>>& rows, const std::vector<bool>& skip,
                       int index);

QString sameDayAndTimeText(int row);
