#pragma once
// The points sheet of the results-list window: for every class (0 for all classes
// together first) and sex slot (men, women, combined) with point totals, the first units
// by points side by side, three rows a block: the unit name, the points and the tie
// note "（同n位）". Points are ranked as numbers. A group of equal points that runs past
// the last place shown collapses into one cell "※同nチーム" at its first place. A block
// never runs over two pages (a block goes to a new page when the page has more than 36
// rows before it).
#include <QString>

#include <functional>
#include <vector>

#include "report/ResultsListSelection.h"
#include "sheets/BuiltSheet.h"

struct GameSetting;

// One stored total of a block, in its order: unit code and points text as stored.
struct PointTotal {
    QString unit;
    QString points;
};

// One shown entry of a block.
struct PointEntry {
    int rank = 0;
    QString name;
    QString points;  // trimmed
    int tieCount = 1;
};

// The shown entries of a block of totals (ordered by points, highest first) for
// `places` places; `nameOf` gives a unit's name.
std::vector<PointEntry> rankPointBlock(const std::vector<PointTotal>& totals, int places,
                                       const std::function<QString(const QString&)>& nameOf);

// Builds the points sheet; an unbuilt sheet when the selection asks for no points.
BuiltSheet buildPointsSheet(const ResultsListSelection& selection, const GameSetting& settings);
