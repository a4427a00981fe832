#pragma once
// The point totals sheets: the totals (SWPTOT) of one calculation key and sex slot,
// for one class, the sums over ticked classes, or every row when the meet uses no
// classes, ranked by their points (ties share a rank: 1, 1, 3), laid out in a grid
// of 17 columns: rank, unit code, unit name, points, tie correction, placings,
// relay points and the counts of places 1 to 10.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class SpreadGrid;
struct UnitCaptions;

inline constexpr int kTotalsCols = 17;

// The sex slots of SWPTOT.FLDC.
enum PointSheetSlot { kSlotMen = 1, kSlotWomen = 2, kSlotCombined = 3 };

// Which rows of the key a sheet reads.
struct TotalsQuery {
    QString calcKey;
    int slot = kSlotCombined;
    bool classesInUse = false;
    int classNo = 0;              // one class (0: the totals over all classes)
    std::vector<int> tickedClasses;  // when not empty: the sums over these classes
};

struct TotalsRow {
    QString unit;   // FLDB as stored
    QString name;
    std::optional<double> points;
    std::optional<qint32> tie;  // FLDF
    qint32 placings = 0;
    double relay = 0;
    std::array<qint32, 10> counts{};
};

// The rows of a sheet, best first (points descending, tie correction ascending,
// then unit code). Names are not looked up. Database errors are thrown.
std::vector<TotalsRow> readTotalsRows(const TotalsQuery& query);

// The rows that stand on the sheet: the combined sheet drops rows without points,
// the men's and women's sheets also rows of 0.0 points.
std::vector<TotalsRow> sheetRows(std::vector<TotalsRow> rows, int slot);

// The ranks of the rows (points compared to one decimal; ties share a rank).
QStringList totalsRanks(const std::vector<TotalsRow>& rows);

// Lays a totals grid out: 17 columns with captions, widths and cell types.
void setupTotalsGrid(SpreadGrid& grid, const UnitCaptions& captions);
// Writes the rows with their ranks into the grid (its row count becomes theirs)
// and the unit captions into the header row; points and relay points are shown by
// the meet's 有効桁数 (`digitsOption`, 大会設定.FLDF).
void fillTotalsGrid(SpreadGrid& grid, const std::vector<TotalsRow>& rows, const UnitCaptions& captions,
                    qint16 digitsOption);
