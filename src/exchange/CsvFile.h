#pragma once
// A comma-separated import file read whole: CP932 text, one record a line (CR LF; a
// lone LF is taken too), fields split at every "," without quoting. A file in another
// encoding is refused as a whole; each line carries what the line checks need.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "exchange/ImportErrors.h"

struct CsvLine {
    qint64 number = 0;        // the line's number in the file, the first line 1
    QString text;             // decoded
    qsizetype badByte = -1;   // the first byte that is no CP932 text, -1 when none
    bool ended = true;        // the line has its line end (the last line of a cut file has not)
};

struct CsvFile {
    ImportFileState state = ImportFileState::Missing;
    QString path;
    std::vector<CsvLine> lines;
    std::vector<ImportError> faults;  // what makes the whole file unusable
};

CsvFile readCsvFile(const QString& path);

// The fields of a line, 1-based (fields[0] is empty), as funDelimiterCut splits it: an
// empty last field is not counted.
QStringList csvFields(const QString& text);
// Field n of the split fields; "" for a field the line does not reach.
inline QString csvField(const QStringList& fields, int n) { return n < fields.size() ? fields[n] : QString(); }

// The most fields a line may have.
constexpr int kCsvMaxFields = 50;

// What keeps a data line from being read at all, as its error-list entry: no comma (the
// numbers 0 and 0 and "N行目、カンマがありません"), an undecodable byte, a double quote
// (a quoted field would shift every later one), more than 50 fields, fewer than
// `minFields`, or a last line without its line end (a cut file). Nothing when the line
// can be read.
std::optional<ImportError> csvLineProblem(const CsvLine& line, const QStringList& fields, int minFields);
