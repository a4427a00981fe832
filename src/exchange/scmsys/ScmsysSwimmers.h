#pragma once
// The checks of the SCMSYS swimmer import and what it stores: every SWCOMP.TXT record
// with the SWENT.TXT records of its number, checked and turned into the rows of
// 選手マスター and エントリー before anything is written. Pure: the meet's school
// kinds and reference date come in the context.
#include <QDate>
#include <optional>
#include <vector>

#include "exchange/FixedRecord.h"
#include "exchange/ImportErrors.h"
#include "exchange/imports/ImportedSwimmer.h"
#include "exchange/imports/SchoolKinds.h"

struct ScmsysContext {
    SchoolKinds schools;
    // Two-digit birth years take the century that makes the swimmer 0 to 99 years old
    // at this date (the meet's reference date; the one rule of the federation code).
    QDate referenceDate;
};

// funSensyuCheck: the error-list text of the first check the swimmer record fails;
// nothing when it passes every check.
std::optional<QString> funSensyuCheck(const FixedRecord& swimmer, const ScmsysContext& context);

// subEntryCheck for one entry record: the error-list text of its first fault; nothing
// when the entry is taken.
std::optional<QString> scmsysEntryProblem(const FixedRecord& entry);

// funScmDate: "yyyy/mm/dd" of the yymmdd field; "" when it is no date.
QString funScmDate(const QString& yymmdd, const QDate& referenceDate);

// AddMaster's row of a record that passed funSensyuCheck, stored under `number`.
SwimmerRecord scmsysSwimmerRow(const FixedRecord& swimmer, qint32 number, const ScmsysContext& context);
// AddEntry's row of an entry record that passed the entry checks (the sex is the swimmer's).
EntryRecord scmsysEntryRow(const FixedRecord& entry);

// Every swimmer of the files as it will be stored, and the error list of the records
// and entries refused, in file order. With a first number, the swimmers taken are
// numbered from it in file order (a refused one takes no number); without, they keep
// the file's numbers. Entries stay with their swimmer through the file's number.
struct ScmsysSwimmerPlan {
    std::vector<ImportedSwimmer> swimmers;
    std::vector<ImportError> errors;
};
ScmsysSwimmerPlan planScmsysSwimmers(const std::vector<FixedRecord>& swimmers, const std::vector<FixedRecord>& entries,
                                     std::optional<qint64> firstNumber, const ScmsysContext& context);

// The largest number a swimmer is stored under.
constexpr qint64 kMaxSwimmerNumber = 99999;
