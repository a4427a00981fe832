#pragma once
// The event codes of the exchange files and the stroke and distance texts they stand
// for in the meet tables.
//
// The texts stored are those of the meet's code tables (mt1100, mt1200): the stroke
// name without padding ("自由形"), the distance right-aligned in four places and "m"
// ("  50m", "1500m"), as every other writer of entries and teams stores them, so that
// the seeding and the lists find imported entries by the same comparisons.
#include <QString>
#include <optional>

// The stroke name of a stroke code 1-7 (1 自由形 … 7 メドレーリレー); "" for another code.
QString exchangeStrokeName(int stroke);

// The distance text of a distance code of the meet's code list (1 25m … 7 1500m, 8 300m).
QString exchangeDistanceName(int code);

// Whether a SWENT.TXT stroke (1-7) and distance code (entry coding 1-8) form an event
// the import takes: 自由形 25-1500m, 背泳ぎ, 平泳ぎ and バタフライ 25-200m,
// 個人メドレー 100, 200 and 400m, the relays 100-800m; 300m (code 5) never.
bool scmsysEventAllowed(int stroke, int distanceCode);
// The distance text of a SWENT.TXT distance code (entry coding: 6, 7, 8 are 400, 800, 1500m).
QString scmsysEntryDistance(int distanceCode);

// A five-character event code of the CSV files: the stroke code followed by the
// distance in metres in four digits ("10050", "61500" is no event).
struct CsvEvent {
    int stroke = 0;
    int metres = 0;
};
// The event of a code (already narrowed and trimmed); nothing when the code is not one
// of the events a CSV file may name.
std::optional<CsvEvent> csvEvent(const QString& code);
// The distance text of metres: right-aligned in four places, then "m".
QString metresDistance(int metres);
