#pragma once
// The point detail sheets: the points per event and unit (SWRSTN) of one
// calculation key as a cross table, one row per unit and one column per event
// column code (stroke and distance), with the unit's total and rank. Columns 1 to
// 5 are rank, unit code, unit name, total and tie correction; the event columns
// (from 6) stand in code order, unused ones hidden.
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

class SpreadGrid;
struct UnitCaptions;

inline constexpr int kDetailCols = 33;
inline constexpr int kDetailFirstEventCol = 6;

struct DetailQuery {
    QString calcKey;
    QString sex;      // "1" men, "2" women, "" every row (the combined sheet)
    bool classesInUse = false;
    int classNo = 0;  // 0: every class
};

struct DetailRow {
    QString unit;  // SWRSTN.FLDC as stored
    QString name;
    std::map<int, double> points;  // by event column code
    double total = 0;
};

struct DetailSheet {
    std::vector<int> codes;        // the event column codes in use, ascending
    std::vector<DetailRow> rows;   // total descending, unit code ascending
    std::vector<int> unknownEvents;  // events left out: no programme row or stroke/distance unknown
};

// Reads and lays out a sheet; names are looked up under the key. Database errors are thrown.
DetailSheet readDetailSheet(const DetailQuery& query);

// Lays a detail grid out: 33 columns with captions, widths and cell types.
void setupDetailGrid(SpreadGrid& grid, const UnitCaptions& captions);
// Writes the sheet: ranks, unit columns, totals, event columns with their vertical
// titles (columns without a code hidden). More codes than columns widen the grid.
void fillDetailGrid(SpreadGrid& grid, const DetailSheet& sheet, const UnitCaptions& captions);

// The re-sort: total descending, then tie correction (a number) ascending, then
// unit code ascending; ranks move with their rows.
void resortDetailGrid(SpreadGrid& grid);
// The re-sort of the totals sheet: rank ascending, then tie correction ascending.
void resortTotalsGrid(SpreadGrid& grid);
