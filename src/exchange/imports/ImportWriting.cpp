/*
 * Opens tables under a lock and writes import units in batches. Each batch is one transaction with
 * a nested one per unit, so a bad record can be undone alone while its neighbours are kept. Cancel
 * is asked only between batches, when no transaction is open. `next` is both the resume point and
 * the count returned to the caller.
 */
#include "exchange/imports/ImportWriting.h"

#include <QElapsedTimer>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/imports/ImportSink.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"

Recordset holdTable(const QString& table, int options) {
    // The condition matches no row: the recordset is opened for its lock options, not for data.
    return gdbMain.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"),
                                 dbOpenSnapshot, options);
}

std::optional<Recordset> funTableOpenExclusive(const QString& table, int options) {
    for (;;) {
        try {
            return holdTable(table, options);
        } catch (const DbError& e) {
            const QString prompt = funMsgFormat2(QStringLiteral("%(Err=%)"), e.description(),
                                                 QStringLiteral(" ") + QString::number(e.number()));
            if (MsgBox(prompt, vbYesNo) != vbYes) return std::nullopt;
        }
    }
}

namespace {

QString writeErrorText(const DbError& e) {
    return funMsgFormat2(QStringLiteral("書込エラー [%]%"), QString::number(e.number()), e.description());
}

}  // namespace

ImportWritten writeImportUnits(const std::vector<ImportUnit>& units, ImportSink& sink,
                               const ImportWriteOptions& options) {
    size_t next = 0;
    while (next < units.size()) {
        if (sink.cancelRequested()) return {ImportOutcome::Cancelled, next};
        std::optional<DbError> stop;
        const size_t batchStart = next;
        try {
            Transaction batch(gwsMain);
            QElapsedTimer running;
            running.start();
            int written = 0;
            while (next < units.size()) {
                const ImportUnit& unit = units[next];
                try {
                    QStringList notes;
                    Transaction savepoint(gwsMain);
                    unit.write(notes);
                    savepoint.Commit();
                    // Notes are passed on only once the unit is kept; a failed unit reports its
                    // write error instead.
                    for (const QString& note : notes) sink.addError(unit.oldNumber, unit.newNumber, note);
                } catch (const DbError& e) {
                    QString message;
                    // A nonzero answer stops the batch without advancing `next`, so this unit is
                    // tried again if the user goes on. Units already written in the batch are
                    // still committed below. Any other error is listed and the unit is passed
                    // over.
                    if (funDBErrCheck(e, message) != 0) {
                        stop = e;
                        break;
                    }
                    sink.addError(unit.oldNumber, unit.newNumber, writeErrorText(e));
                }
                sink.setProgress(unit.progress);
                ++next;
                ++written;
                // Tested after a unit, so a batch handles at least one even with a limit of 0
                // milliseconds.
                if ((options.unitsPerBatch > 0 && written >= options.unitsPerBatch) ||
                    running.elapsed() >= options.batchMilliseconds)
                    break;
            }
            batch.Commit();
        } catch (const DbError& e) {
            stop = e;  // the commit failed: the batch is rolled back whole
            next = batchStart;
        }
        if (stop) {
            // A true answer goes round the outer loop again from `next`, starting with another
            // cancel check.
            if (!answerDbError(*stop, options.errors)) return {ImportOutcome::Failed, next};
        }
    }
    return {ImportOutcome::Completed, next};
}
