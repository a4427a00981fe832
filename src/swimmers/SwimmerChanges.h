#pragma once
// Whether the single-swimmer editor's screen differs from what is stored for
// its swimmer: the fields compared as the screen shows them (names and
// readings without trailing blanks, the codes exactly), and the entry grid's
// visible rows against the stored entries as a whole.
#include <QString>
#include <QStringList>
#include <vector>

#include "swimmers/SwimmerStore.h"

class SpreadGrid;

// `shown` is the screen as a record: sex 0 when no sex is chosen, main slot 0
// when no main affiliation is chosen, the birth date "" when the box holds no
// valid date, the school the text of the chosen item. `stored` as
// SwimmerStore::read gives it (or a blank record for a swimmer not stored).
bool swimmerDiffers(const SwimmerRecord& shown, const SwimmerRecord& stored);

// The visible data rows of an entry grid as SwimmerStore::entryRows gives the
// stored ones: stroke, distance, class, time (normal form when valid), 不参加 and
// オープン as "1"/"0".
std::vector<QStringList> shownEntryRows(const SpreadGrid& grid);
// Rows compared in order, every cell but the class when the class column is not
// shown; times and texts without trailing blanks.
bool entriesDiffer(const std::vector<QStringList>& shown, const std::vector<QStringList>& stored, bool classShown);

// A number right-aligned in `width` characters; "" for 0.
QString rightAlignedNumber(int number, int width);
