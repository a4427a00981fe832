#pragma once
// The checks of the CSV swimmer import and what it stores: each line one swimmer
// with up to ten entries, checked and turned into its rows before anything is
// written. Pure.
//
// A line: 1 registration number, 2 federation code, 3 sex, 4 name, 5 name kana,
// 6 birth date yyyymmdd, 7 school kind (0: 一般), 8 grade, 9 class of every entry,
// 10 new federation code, 11-16 the names and kana of affiliations 1-3, 17 the
// affiliation in use (0: the meet's setting), 18-37 the event code and entry time of
// entries 1-10, 38 the regional body number; 39-50 are not read.
#include <optional>
#include <vector>

#include "exchange/ImportErrors.h"
#include "exchange/csv/CsvFile.h"
#include "exchange/imports/ImportedSwimmer.h"

// The line's swimmer stored under `number`; its refusal as error-list entries (the
// line's first failed check; or its dropped entries, the swimmer then stored without
// them) go to `errors`. Nothing when the line is refused. The affiliation numbers are
// left 0: the writer decides them (writeCsvSwimmer).
std::optional<ImportedSwimmer> csvSwimmerOfLine(const CsvLine& line, const QStringList& fields, qint64 number,
                                                std::vector<ImportError>& errors);

// The first line holding a comma is the header; a header that holds a swimmer
// (a number in field 1, or the sex 1 or 2 in field 3) means the file has none.
bool csvSwimmerHeaderIsData(const QStringList& fields);

using CsvSwimmerPlan = CsvPlan<ImportedSwimmer>;
CsvSwimmerPlan planCsvSwimmers(const std::vector<CsvLine>& lines, std::optional<qint64> firstNumber);

// Stores the swimmer: a stored swimmer of the number keeps the columns the file does
// not give (検索コード …) and its affiliation numbers where the affiliation's name is
// unchanged (an affiliation number whose name changed is cleared, with a note); a new
// one has no affiliation numbers. Its entries are replaced by the line's.
void writeCsvSwimmer(const ImportedSwimmer& swimmer, QStringList& notes);
