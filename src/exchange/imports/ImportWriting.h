#pragma once
// How the imports hold their tables and write: the table opened for exclusive use
// (other terminals may neither write it, nor with deny-read read it, until the import
// ends), and the units of an import (a swimmer with its entries, a team) written one
// after another, each in a savepoint of its own: a unit that fails is rolled back
// whole and the import goes on, so no swimmer is ever left without its entries and no
// stored swimmer is lost half replaced. The savepoints lie in transactions committed
// every fraction of a second; between two of them, while no transaction is open, the
// screen takes its events and a cancel.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/DbErrors.h"
#include "platform/db/DaoConstants.h"
#include "platform/db/Recordset.h"

class ImportSink;

// funTableOpenExclusive: holds `table` of the open meet with the deny options until
// the returned recordset is closed (or goes). When another terminal holds it, asks
// "<the error's message>(Err= <number>)" with Yes (try again) and No (give up, the
// cancel of the import): nothing when given up.
std::optional<Recordset> funTableOpenExclusive(const QString& table, int options = dbDenyRead | dbDenyWrite);

// The same without the question: a refusal reaches the caller as DbError.
Recordset holdTable(const QString& table, int options);

struct ImportUnit {
    qint64 oldNumber = 0;  // the error line's numbers when the unit cannot be written
    qint64 newNumber = 0;
    qint64 progress = 0;   // where the progress bar stands once the unit is written
    // The unit's statements; a failure throws DbError. What the unit did that the user
    // should know of goes into `notes`: lines of the error list once the unit is stored.
    std::function<void(QStringList& notes)> write;
};

struct ImportWriteOptions {
    DbErrorContext errors;       // title and target of the lock messages
    int batchMilliseconds = 200; // a transaction is committed once it has run this long
    int unitsPerBatch = 0;       // and after this many units (0: no count)
};

enum class ImportOutcome {
    Completed,   // every unit was written or refused with its line
    Cancelled,   // the user stopped the run: the units before stay
    Failed,      // a lock, a conflict or the file system ended it: the units committed before stay
};

struct ImportWritten {
    ImportOutcome outcome = ImportOutcome::Completed;
    size_t done = 0;  // the units dealt with and committed, from the first on
};

// Writes the units in order. A unit refused by the database with a data error adds its
// line (its numbers, "書込エラー [number]description") and the run goes on; a lock or
// multi-user error ends the run (answered by answerDbError once the transaction is
// committed: a Yes to the conflict question writes the unit again).
ImportWritten writeImportUnits(const std::vector<ImportUnit>& units, ImportSink& sink,
                               const ImportWriteOptions& options);
