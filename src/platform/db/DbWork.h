#pragma once
// What the statements of one connection have done since it was opened, to show how the
// work of a call grows with the data (never a time): the rows its recordsets read, the
// steps of full table scans and the engine's virtual-machine steps (which grow with
// every row a statement visits, by index or by scan). Counted for every recordset's
// read and every write through the layer's prepared statements.
#include <QtGlobal>

struct DbWork {
    qint64 rowsRead = 0;
    qint64 scanSteps = 0;
    qint64 engineSteps = 0;
    DbWork operator-(const DbWork& before) const {
        return {rowsRead - before.rowsRead, scanSteps - before.scanSteps, engineSteps - before.engineSteps};
    }
};
