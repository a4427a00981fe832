#pragma once
// One heat of 記録マスター for the heat-save roads: 10 lane rows of all 46 columns,
// written the way the grid screens save (a recordset per row on its key, Edit or
// AddNew, every column assigned, Update, all in one transaction), and the same rows
// written through the raw SQLite C API on a connection of its own with the same
// synchronous=FULL. A save reads what it overwrites inside its transaction (the
// program's recordset reads its row there), so the raw side reads each row, every
// column, before it writes it. Each save, by either side, writes the other of two sets
// of values than the save before it, so every save changes every row (SQLite writes
// nothing for a row that gets the values it holds).
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <string>
#include <vector>

#include "RawMeet.h"

class HeatRows {
public:
    static constexpr int kUid = 1;
    static constexpr int kHeat = 1;
    static constexpr int kLanes = 10;

    // Reads the columns of 記録マスター from the open meet (gdbMain) and adds the heat's rows.
    HeatRows();

    // The program's save of the next set of values, inside a transaction of its own.
    void saveThroughProgram();
    // The same rows through sqlite3_* on `raw`.
    void saveRaw(RawMeet& raw);

private:
    struct RawValue {
        bool isText = false;
        qint64 number = 0;
        std::string text;
    };
    QStringList m_columns;                          // the 46 columns in stored order
    std::vector<std::vector<QVariantList>> m_rows;  // [set][lane] -> values
    std::vector<std::vector<std::vector<RawValue>>> m_raw;
    std::string m_rawUpdate;
    std::string m_rawRead;
    int m_set = 0;  // the set the last save wrote
};
