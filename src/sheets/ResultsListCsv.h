#pragma once
// The results-list CSV file: CP932, CR LF, line 1 the column captions, then one line per
// grid row with the texts of every column (21 for a results sheet, 11 for the points
// sheet). A comma inside a text is written as "，" and a line break as a blank, so that
// a saved sheet always loads back as it was. A load (any line end) reads and checks the
// whole file before the sheet is touched: a file in another encoding, or without a line
// under its captions, is refused naming it; the page ranges of the printing are worked
// out anew from the loaded blocks.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/file/ChosenFileName.h"
#include "sheets/BuiltSheet.h"

class SpreadGrid;

// The lines of the shown sheet (captions first), `cols` texts each.
QStringList resultsCsvLines(const SpreadGrid& grid, int cols);

// Writes the lines to the file under its name as chosen (see FileBoxChoice), creating
// missing folders below an existing one. The message to show when it cannot be done, or
// nothing. *written (when given) is the path the file took: another one when a file
// appeared under the name after it was chosen.
std::optional<QString> saveResultsCsv(const QStringList& lines, const ChosenFileName& name, QString* written = nullptr);

// A file read for sheet `sheetIndex` (0, 1 results; 2 points): the sheet it gives, or
// the message (and icon) that refuses it.
struct ResultsCsvLoad {
    std::optional<BuiltSheet> sheet;
    QString error;
    int errorIcon = 0;
};
ResultsCsvLoad readResultsCsv(const QString& path, int sheetIndex);

// The last row of each page for blocks starting at `blockStarts` (ascending) in a sheet of
// `rowCount` rows: a results sheet moves a block of n rows to a new page when the page
// holds more than 41 - n rows; a points sheet when it holds more than 36.
std::vector<int> sheetPageEnds(const std::vector<int>& blockStarts, int rowCount, bool pointsSheet);
