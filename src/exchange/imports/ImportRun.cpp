/*
 * Holds the steps the imports share around their own checks. runHoldingMaster keeps the master
 * table locked while the run it is given executes. storeImport then lists the check errors,
 * refuses a renumbering that would meet stored rows, has the units written and sets the final
 * status. The outcome travels back as a return value, while messages go to the sink or a box.
 */
#include "exchange/imports/ImportRun.h"

#include <QDir>

#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/text/TypedNumber.h"
#include "exchange/ImportNumbers.h"
#include "exchange/imports/ImportSink.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "swimmers/SwimmerRules.h"
#include "meet/ReferenceDate.h"

QString importStatusText(ImportOutcome outcome) {
    switch (outcome) {
    case ImportOutcome::Completed: return importtext::kCompleted;
    case ImportOutcome::Cancelled: return importtext::kCancelled;
    case ImportOutcome::Failed: break;
    }
    return importtext::kFailed;
}

std::optional<qint64> importStartNumber(const QString& text) {
    return importNumberIn(typedNumberText(text), 1, 99999, std::nullopt);
}

bool renumberingFree(const QString& table, const QString& column, qint64 first, qint64 last, const QString& noun) {
    // An empty range cannot collide, and no query is needed.
    if (last < first) return true;
    // Table and column names cannot be bound as parameters, so they are inserted into the text,
    // while the two limits are bound. An aggregate without grouping returns one row even when
    // nothing matches; its Min is then null, so the count is tested first.
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT Min(%1), Count(*) FROM %2 WHERE %1 BETWEEN ? AND ?")
                                             .arg(column, table),
                                         {first, last}, dbOpenForwardOnly);
    const qint64 taken = rs.Fields(1).Value().toLongLong();
    if (taken == 0) return true;
    MsgBox(funMsgFormat5(QStringLiteral("割り当てる登録Ｎｏ（%～%）に、既に登録されている%が%件あります"
                                        "（登録Ｎｏ%から）。$先頭の登録Ｎｏを指定し直して下さい。"),
                         QString::number(first), QString::number(last), noun, QString::number(taken),
                         rs.Fields(0).Value().toString()),
           vbExclamation);
    return false;
}

bool importFileUsable(ImportFileState state, const QString& path, const std::vector<ImportError>& faults,
                      ImportSink& sink) {
    QString problem;
    if (state == ImportFileState::Missing)
        problem = funMsgFormat1(QStringLiteral("ファイル「%」が見つかりません。"), QDir::toNativeSeparators(path));
    else if (state == ImportFileState::Unreadable)
        problem = funMsgFormat1(QStringLiteral("ファイル「%」を読み込めません。"), QDir::toNativeSeparators(path));
    else if (!faults.empty())
        problem = QStringLiteral("取り込みファイルに誤りがあるため、取り込みませんでした。\r\nエラーリストを確認して下さい。");
    if (problem.isEmpty()) return true;
    // The list and the status line are filled before the box opens, so the user can already see
    // them behind it.
    for (const ImportError& fault : faults) sink.addError(fault);
    sink.setStatus(importtext::kFailed);
    MsgBox(problem, vbExclamation);
    return false;
}

ImportOutcome endImport(ImportOutcome outcome, ImportSink& sink) {
    sink.setStatus(importStatusText(outcome));
    return outcome;
}

ImportOutcome runHoldingMaster(const ImportTable& table, ImportSink& sink, const std::function<ImportOutcome()>& run) {
    try {
        // Not read anywhere: its lifetime is the lock. It outlasts run(), and on an error it is
        // destroyed before the handler below shows its message.
        Recordset held = holdTable(table.table, dbDenyWrite);
        return run();
    } catch (const DbError& e) {
        answerDbError(e, table.errors);
        return endImport(ImportOutcome::Failed, sink);
    }
}

namespace {

// The box of a renumbering stopped (cancelled or failed) after the first `done` units
// were stored: which of the file's records were stored under which numbers, and how to
// go on. Nothing when none or all of them were.
void tellRenumberedStop(const std::vector<ImportUnit>& units, size_t done, const QString& noun, ImportSource source) {
    // With nothing stored the same import can simply be repeated, and with everything stored there
    // is nothing left to go on with.
    if (done == 0 || done >= units.size()) return;
    const ImportUnit& last = units[done - 1];
    const QString number = QString::number(last.oldNumber);
    const bool csv = source == ImportSource::CsvLines;
    const QString upTo = csv ? number + QStringLiteral("行目") : QStringLiteral("元Ｎｏ") + number;
    QString stored = QString::number(units.front().newNumber);
    // Three units stored from 101 give "101～103", and the box proposes 104 as the next start
    // number. This relies on units in ascending order of new number.
    if (done > 1) stored += QStringLiteral("～") + QString::number(last.newNumber);
    // For a CSV file the user is told to keep the heading line when removing the finished ones,
    // because the first line is taken as the header on the next run too.
    MsgBox(funMsgFormat5(QStringLiteral("%までの%を、登録Ｎｏ%に取り込みました。$続けて取り込むときは、ファイルの%までを除き%"),
                         upTo, noun, stored, upTo, csv ? QStringLiteral("（見出しの行は残して）") : QString()) +
               funMsgFormat1(QStringLiteral("、先頭の登録Ｎｏを%にして下さい。"), QString::number(last.newNumber + 1)),
           vbInformation);
}

}  // namespace

ImportOutcome storeImport(const ImportTable& table, const std::vector<ImportError>& errors,
                          const std::vector<ImportUnit>& units, ImportSink& sink, const ImportRunOptions& options,
                          ImportSource source) {
    // Listed before the renumbering test, so the refused lines are shown even when nothing gets
    // written.
    for (const ImportError& e : errors) sink.addError(e);
    // The last unit's number is taken as the top of the range, so units must come in ascending
    // order of new number. The test for an empty list protects back().
    if (options.firstNumber && !units.empty() &&
        !renumberingFree(table.table, table.column, *options.firstNumber, units.back().newNumber, table.noun))
        return endImport(ImportOutcome::Failed, sink);
    const ImportWriteOptions write{table.errors, options.batchMilliseconds, options.unitsPerBatch};
    const ImportWritten written = writeImportUnits(units, sink, write);
    // The status line is set before the box about a partial renumbering appears.
    endImport(written.outcome, sink);
    if (options.firstNumber) tellRenumberedStop(units, written.done, table.noun, source);
    return written.outcome;
}

std::optional<QDate> importReferenceDate(const QDate& today) {
    QVariant kijun, start;
    // The second value is not requested when the first read fails, so the run ends at the first
    // failure.
    if (!funTaikaiGetValue(QStringLiteral("基準日"), kijun) || !funTaikaiGetValue(QStringLiteral("始期間"), start))
        return std::nullopt;
    return meetReferenceDate(kijun.toString(), start.toString(), today);
}
