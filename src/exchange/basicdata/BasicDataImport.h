#pragma once
// The basic-data import: the files of the ticked kinds read from a folder into the open
// meet, each kind replacing the whole content of its tables (kind 2 the swimmers and
// their entries together). Every file is read and checked before anything is written:
// a missing file, a line that cannot be read as its table's row (a value its column
// cannot take, a key given twice, a wrong number of values, an entry or a relay leg of
// a swimmer the meet will not hold …) refuses the whole import with the file's name and
// the line numbers. A kind whose file holds no data line (a table exported without
// rows) is left as it is and named in the closing message; it never empties a table.
// Then the other kinds are written in one transaction under the write marks of their
// tables: the meet has all of them, or, after a failure or a kill, none.
//
// What the files do not carry: an imported event takes the meet's first day and no
// point table; the programme counter is kept above every imported event id; heats of
// 記録マスター whose event no longer matches are asked about before the import.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

#include "exchange/ImportErrors.h"

class ExchangeProgress;
struct BasicFile;

struct BasicFilePlan {
    const BasicFile* file = nullptr;
    ImportFileState state = ImportFileState::Missing;
    QString path;
    QStringList columns;              // the columns each row fills, as the table spells them
    std::vector<QVariantList> rows;   // the values of each row, in column order
    QStringList faults;               // nothing of the import goes in when a file has faults
};

// Reads and checks one file of the folder; `firstDay` is the date every event takes.
// `swimmers`, when given, are the swimmer numbers the meet holds after the import: an
// entry or a relay leg naming another swimmer is a fault of its line.
BasicFilePlan planBasicFile(const BasicFile& file, const QString& folder, const QString& firstDay,
                            const QSet<qint64>* swimmers = nullptr);

// Replaces the table's rows by the plan's, in the caller's transaction; for the programme
// also raises the counter mt1000.D0150 to the largest event id. A database error reaches
// the caller.
void storeBasicFile(const BasicFilePlan& plan);

// The events whose heats in 記録マスター would no longer match the programme of the
// plan: an event id the file lacks, or one the file gives another event number.
qint64 unmatchedHeatEvents(const BasicFilePlan& programme);

struct BasicImportResult {
    bool imported = false;
    std::optional<int> failed;  // the kind whose failure text the status line shows
    // The rows imported per kind, per file.
    std::vector<std::pair<int, std::vector<qint64>>> counts;
    QStringList withoutData;  // the files of the kinds left as they were: no data line
    std::optional<QString> eventDay;  // the programme came in: the day every event took, the meet's first ("" none)
};

// Imports the kinds (check-box numbers, in order) from the folder. Each refusal or
// failure shows its box and leaves the meet as it was.
BasicImportResult importBasicData(const QString& folder, const std::vector<int>& kinds, ExchangeProgress& progress);

// "取込が正常に終了しました", what each kind brought and the files without data; when
// the programme came in, the day its events took and what they were not given.
QString basicImportMessage(const BasicImportResult& result);

// Raises the event id counter (mt1000.D0150) to the largest UID of プログラム, so that
// events added later are numbered above every event there is. DbError on failure.
void raiseEventUidCounter();
