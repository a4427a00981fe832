#pragma once
// What the four importers of the import screen share around their own checks: the
// choices of a run, the texts of the status line, the start number, the refusal of a
// renumbering onto numbers already stored, and the answer to a file that cannot be
// imported.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "exchange/ImportErrors.h"
#include "exchange/imports/ImportWriting.h"

class ImportSink;

struct ImportRunOptions {
    std::optional<qint64> firstNumber;  // renumber from it; nothing: keep the file's numbers
    QDate today = QDate::currentDate(); // the meet's reference date falls back on it
    int batchMilliseconds = 200;        // see ImportWriteOptions
    int unitsPerBatch = 0;
};

namespace importtext {
inline const QString kRunning = QStringLiteral("取り込みファイルの処理中です");
inline const QString kCompleted = QStringLiteral("取り込みが完了しました");
inline const QString kCancelled = QStringLiteral("取り込みを中止しました");
inline const QString kFailed = QStringLiteral("取り込みできませんでした");
inline const QString kNumberLimit = QStringLiteral("登録Ｎｏが上限を超えたため中止");
inline const QString kBadNumber = QStringLiteral("登録Ｎｏに誤りがあります。");
inline const QString kBadNumberZero = QStringLiteral("登録Ｎｏに誤りがあります。（登録Ｎｏ＝０）");
}  // namespace importtext

// The status line's text at the end of a run.
QString importStatusText(ImportOutcome outcome);

// The start number typed on the screen: a whole number from 1 to 99999 (full-width
// digits narrowed); nothing for anything else (a letter, a sign, a point, 0).
std::optional<qint64> importStartNumber(const QString& text);

// A renumbering never writes over what is stored: when a number from `first` to
// `last` is already a row of `table` (its key column `column`), shows which and
// returns false; nothing is imported then. `noun` names the rows: "選手", "チーム".
bool renumberingFree(const QString& table, const QString& column, qint64 first, qint64 last, const QString& noun);

// A file the run cannot use: missing or unreadable (a box naming it), or damaged or
// foreign (its faults into the error list, and a box). False then, with the status
// line failed.
bool importFileUsable(ImportFileState state, const QString& path, const std::vector<ImportError>& faults,
                      ImportSink& sink);

// The end of a run: the status line's text of the outcome.
ImportOutcome endImport(ImportOutcome outcome, ImportSink& sink);

// The title and the data named in the lock messages of the imports.
inline const DbErrorContext kSwimmerImportErrors{QStringLiteral("SCMSYS・CSV取込"), QStringLiteral("(対象：選手データ)")};
inline const DbErrorContext kTeamImportErrors{QStringLiteral("SCMSYS・CSV取込"), QStringLiteral("(対象：チームデータ)")};

// The master an import writes: its table, its key column, what its rows are called
// and the lock messages' title and data.
struct ImportTable {
    QString table;
    QString column;
    QString noun;
    DbErrorContext errors;
};
inline const ImportTable kSwimmerImportTable{QStringLiteral("選手マスター"), QStringLiteral("選手番号"),
                                             QStringLiteral("選手"), kSwimmerImportErrors};
inline const ImportTable kTeamImportTable{QStringLiteral("チームマスター"), QStringLiteral("チーム番号"),
                                          QStringLiteral("チーム"), kTeamImportErrors};

// One unit a row: the row's numbers and progress, written by `write(row, notes)`.
template <class Row, class Write>
std::vector<ImportUnit> importUnits(const std::vector<Row>& rows, Write write) {
    std::vector<ImportUnit> units;
    units.reserve(rows.size());
    for (const Row& r : rows)
        units.push_back({r.oldNumber, r.row.number, r.progress, [&r, write](QStringList& notes) { write(r, notes); }});
    return units;
}

// A run with its master held with deny-write (other terminals may read it, not write
// it) until it ends; an error that ends it unexpectedly is answered with the table's
// lock messages (answerDbError) and the status line failed.
ImportOutcome runHoldingMaster(const ImportTable& table, ImportSink& sink, const std::function<ImportOutcome()>& run);

// What every run does once its files are checked: the error lines of its checks into
// the list, a renumbering onto stored rows refused, the units written, the status line.
// A renumbering that stops (a cancel, a failure) after some units were stored names them
// in a box, and the first number to go on with: the file from its first record to that
// of the last unit stored is in the meet, and running it again whole from the next free
// number would store those records twice.
enum class ImportSource {
    Records,   // a unit's old number is the number its record gives
    CsvLines,  // the line number of a CSV file, whose first line is its header
};
ImportOutcome storeImport(const ImportTable& table, const std::vector<ImportError>& errors,
                          const std::vector<ImportUnit>& units, ImportSink& sink, const ImportRunOptions& options,
                          ImportSource source = ImportSource::Records);

// The meet's reference date for two-digit birth years: 基準日, else 始期間, else today.
// Nothing (after the box of a missing 大会設定) when the meet has no settings row.
std::optional<QDate> importReferenceDate(const QDate& today);
