#pragma once
// The checks of the CSV team import and what it stores: each line one relay team with
// its entry, checked and turned into its チームマスター row before anything is written.
// Pure.
//
// A line: 1 team number, 2 name, 3 name kana, 4 region number (checked, not stored),
// 5 member-body code, 6 school kind, 7 class, 8 sex, 9 relay event code, 10 entry
// time; 11-50 are not read. The first line of the file is the header.
#include <optional>
#include <vector>

#include "exchange/ImportErrors.h"
#include "exchange/csv/CsvFile.h"
#include "exchange/imports/ImportedTeam.h"

// The line's team stored under `number`, or nothing when it is refused (its line in `errors`).
std::optional<ImportedTeam> csvTeamOfLine(const CsvLine& line, const QStringList& fields, qint64 number,
                                          std::vector<ImportError>& errors);

// A header that holds a team: a number in field 1, or an event code in field 9.
bool csvTeamHeaderIsData(const QStringList& fields);

using CsvTeamPlan = CsvPlan<ImportedTeam>;
CsvTeamPlan planCsvTeams(const std::vector<CsvLine>& lines, std::optional<qint64> firstNumber);
