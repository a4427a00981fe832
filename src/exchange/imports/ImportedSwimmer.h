#pragma once
// A swimmer with its entries as an import will store it, after every check passed.
#include <QString>
#include <vector>

#include "swimmers/SwimmerStore.h"

struct ImportedSwimmer {
    qint64 oldNumber = 0;  // the number the file gave (the line number of a CSV file)
    qint64 progress = 0;   // where the progress bar stands once it is stored
    SwimmerRecord row;     // row.number: the number it is stored under
    std::vector<EntryRecord> entries;
};

// The federation code (日水連コード) as a swimmer stores it: as the file gives it, but
// its 12th character is the sex digit of the swimmer's code (0-4 男子, 5-9 女子); a
// character that says the other sex (a check digit of another system) becomes the
// swimmer's sex digit.
QString storedFederationCode(const QString& code, int sex);
