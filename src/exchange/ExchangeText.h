#pragma once
// The unquoted comma files of the basic information exchange (the record files and the
// basic-data files): CP932 text, CR LF after every line, a first line that names the
// columns for a reader, then one line per row with a comma after every value.
//
// Other systems read these files, so the layout stays unquoted. Writing, a value keeps
// its place: it goes through the text field writer's NoQuote rule (a comma inside it
// becomes "，", a line break a blank and a double quote "”"). Reading, a line is taken
// only when it can be read as written: in CP932, with no double quote (a quoted field
// of a spreadsheet would be stored with its quotes) and with its number of values; every
// other line is reported with its line number, and blank lines are skipped.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "exchange/ExportTarget.h"
#include "exchange/ImportErrors.h"

// The file of that name holding the lines (each in CP932, followed by CR LF), with the
// lines whose characters CP932 lacks named for the operator.
ExportFile exchangeFile(const QString& name, const QStringList& lines);

// The values of a line: split at every ","; the comma after the last value ends it
// and makes no empty value of its own ("a,b," holds two values, "a,b" too).
QStringList exchangeValues(const QString& line);

// One line of a file that can be read, with its number in the file (the first line 1).
struct ExchangeLine {
    qint64 number = 0;
    QStringList values;
};

// A file read for an import (textfile::readTextFile: any line end, a last line without
// its end read too): its header line kept apart, its blank lines skipped, every other
// line checked for its encoding, its double quotes and its number of values (one of
// `valueCounts`; a line cut short has too few). `faults` holds one text per refused
// line ("12行目、…") or for the whole file. A file with neither lines nor faults holds
// no data line: the caller refuses it (noData()).
struct ExchangeFile {
    ImportFileState state = ImportFileState::Missing;
    QString path;  // as found: its name's letter case may differ from the one asked for
    QString header;  // line 1 as written
    std::vector<ExchangeLine> lines;
    QStringList faults;
    bool noData() const { return state == ImportFileState::Read && lines.empty() && faults.isEmpty(); }
};

ExchangeFile readExchangeFile(const QString& path, const std::vector<int>& valueCounts);

// "N行目、" followed by the text.
QString exchangeLineFault(qint64 line, const QString& text);

// A text value longer than its column, as the line's fault: "氏名が長すぎます（62バイト、
// 60バイトまで）"; nothing when it fits.
std::optional<QString> exchangeLengthFault(const QString& name, const QString& value, int bytes);

// The box of a file that cannot be imported: the file's name, why, and its first faults
// (ten at most, then how many more).
QString exchangeFaultsMessage(const QString& fileName, const QStringList& faults);
