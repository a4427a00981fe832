#pragma once
// The lines of a comma-separated import file (textfile::readTextFile: CP932, any line
// end, a last line without its end read too), fields split at every "," without
// quoting. A file in another encoding is refused as a whole; each line carries what
// the line checks need.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "exchange/ImportErrors.h"
#include "platform/text/TextFileReader.h"

using CsvLine = textfile::Line;

// What makes the whole file unusable, as error-list entries: another encoding (named
// with the file). Nothing for a file that can be read.
std::vector<ImportError> csvFileFaults(const textfile::TextFile& file);

// The fields of a line, 1-based (fields[0] is empty), as funDelimiterCut splits it: an
// empty last field is not counted.
QStringList csvFields(const QString& text);
// Field n of the split fields; "" for a field the line does not reach.
inline QString csvFieldAt(const QStringList& fields, int n) { return n < fields.size() ? fields[n] : QString(); }
// The registration number of a field (full-width digits narrowed); 0 when it is none.
qint64 csvNumber(const QString& field);

// The most fields a line may have.
constexpr int kCsvMaxFields = 50;

// What keeps a data line from being read at all, as its error-list entry: no comma (the
// numbers 0 and 0 and "N行目、カンマがありません"), an undecodable byte, a double quote
// (a quoted field would shift every later one), more than 50 fields or fewer than
// `minFields`. Nothing when the line can be read: a last line without its line end is
// read as any other.
std::optional<ImportError> csvLineProblem(const CsvLine& line, const QStringList& fields, int minFields);

// How the lines of a CSV import file are taken: which line is the header (the first
// line holding a comma, or always line 1), what says that a header holds data (the
// file then has no header and is refused), and how many fields a data line reaches.
struct CsvLayout {
    bool headerIsFirstLineWithComma = false;
    int minFields = 1;
    std::function<bool(const QStringList& fields)> headerIsData;
};

// Every record of the file as it will be stored, and the error list, in file order.
template <class Row>
struct CsvPlan {
    std::vector<Row> rows;
    std::vector<ImportError> errors;
    std::optional<qint64> dataHeader;  // the line of a header that holds data: the file is refused
};

// The lines after the header, each that can be read turned into its record by
// `ofLine(line, fields, number, errors)` (nothing when it refuses the line, with its
// line in `errors`). With a first number the records taken are numbered from it in
// turn (a refused line takes no number); without, each has the number of its field 1.
template <class Row, class OfLine>
CsvPlan<Row> planCsvLines(const std::vector<CsvLine>& lines, std::optional<qint64> firstNumber,
                          const CsvLayout& layout, OfLine ofLine) {
    CsvPlan<Row> plan;
    bool header = true;
    qint64 next = firstNumber.value_or(0);
    for (const CsvLine& line : lines) {
        const QStringList fields = csvFields(line.text);
        if (header && (!layout.headerIsFirstLineWithComma || line.text.contains(u','))) {
            header = false;
            if (layout.headerIsData(fields)) {
                plan.dataHeader = line.number;
                return plan;
            }
            continue;
        }
        if (const auto problem = csvLineProblem(line, fields, layout.minFields)) {
            plan.errors.push_back(*problem);
            continue;
        }
        const qint64 number = firstNumber ? next : csvNumber(csvFieldAt(fields, 1));
        if (std::optional<Row> row = ofLine(line, fields, number, plan.errors)) {
            plan.rows.push_back(std::move(*row));
            if (firstNumber) ++next;
        }
    }
    return plan;
}
