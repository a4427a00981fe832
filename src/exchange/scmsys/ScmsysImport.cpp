/*
 * Runs the swimmer and the team import in the same steps: hold the tables, read and check the
 * files, plan the records, then give the plan's errors and write units to storeImport. The store
 * calls stand in the write lambdas, so a refused file returns before any of them is reached.
 * Whether the options carry a firstNumber decides for the whole run between replacing stored
 * numbers and renumbering.
 */
#include "exchange/scmsys/ScmsysImport.h"

#include <QFileInfo>

#include "common/MsgBox.h"
#include "exchange/imports/ImportSink.h"
#include "exchange/scmsys/RecordFile.h"
#include "exchange/scmsys/ScmsysLayout.h"
#include "exchange/scmsys/ScmsysSwimmers.h"
#include "exchange/scmsys/ScmsysTeams.h"
#include "platform/db/DbError.h"
#include "swimmers/SwimmerStore.h"

namespace {

// subSensyuReplace: the stored swimmer of the number and its entries make way for the
// file's (a renumbered swimmer takes a free number: nothing is made way for).
void writeSwimmer(const ImportedSwimmer& s, bool replace) {
    // The removal comes first so that the add meets a free number; the entries go last, under the
    // number and sex of the row just added.
    if (replace) SwimmerStore::remove(s.row.number);
    SwimmerStore::add(s.row);
    SwimmerStore::rewriteEntries(s.row.number, s.row.sex, s.entries);
}

ImportOutcome scmSensyuRun(const QString& folder, ImportSink& sink, const ImportRunOptions& options) {
    const RecordFile swimmers = readRecordFile(folder, scmsys::kSwimmerFile, scmsys::kSwimmerLength);
    if (!importFileUsable(swimmers.state, swimmers.path, swimmers.faults, sink)) return ImportOutcome::Failed;
    const RecordFile entries = readRecordFile(folder, scmsys::kEntryFile, scmsys::kEntryLength);
    if (!importFileUsable(entries.state, entries.path, entries.faults, sink)) return ImportOutcome::Failed;
    // An empty swimmer file ends the run with a message. The entry file has no such test here, as
    // swimmers can come without entries.
    if (swimmers.records.empty()) {
        MsgBox(textfile::noDataMessage(QFileInfo(swimmers.path).fileName()), vbCritical);
        return ImportOutcome::Failed;
    }
    // The plan needs this date, so a run without one ends before anything is planned.
    const auto reference = importReferenceDate(options.today);
    if (!reference) return endImport(ImportOutcome::Failed, sink);
    sink.setProgressMaximum(qint64(swimmers.records.size()));
    sink.setStatus(importtext::kRunning);

    const ScmsysSwimmerPlan plan =
        planScmsysSwimmers(swimmers.records, entries.records, options.firstNumber, {SchoolKinds::load(), *reference});
    // Fixed once and captured by value: with no firstNumber all swimmers of the run replace the
    // stored ones, otherwise none does.
    const bool replace = !options.firstNumber;
    const auto write = [replace](const ImportedSwimmer& s, QStringList&) { writeSwimmer(s, replace); };
    return storeImport(kSwimmerImportTable, plan.errors, importUnits(plan.swimmers, write), sink, options);
}

ImportOutcome scmTeamRun(const QString& folder, ImportSink& sink, const ImportRunOptions& options) {
    const RecordFile teams = readRecordFile(folder, scmsys::kTeamFile, scmsys::kTeamLength);
    if (!importFileUsable(teams.state, teams.path, teams.faults, sink)) return ImportOutcome::Failed;
    if (teams.records.empty()) {
        MsgBox(textfile::noDataMessage(QFileInfo(teams.path).fileName()), vbCritical);
        return ImportOutcome::Failed;
    }
    sink.setProgressMaximum(qint64(teams.records.size()));
    sink.setStatus(importtext::kRunning);

    const ScmsysTeamPlan plan = planScmsysTeams(teams.records, options.firstNumber, SchoolKinds::load());
    const bool replace = !options.firstNumber;
    const auto write = [replace](const ImportedTeam& t, QStringList&) { writeNewTeam(t.row, replace); };
    const ImportOutcome outcome = storeImport(kTeamImportTable, plan.errors, importUnits(plan.teams, write), sink, options);
    // Set after storeImport and just for a completed run, so that a failed or cancelled one is not
    // explained by the number limit.
    if (outcome == ImportOutcome::Completed && plan.stoppedAtLimit) sink.setStatus(importtext::kNumberLimit);
    return outcome;
}

}  // namespace

ImportOutcome subScmSensyuInport(const QString& folder, ImportSink& sink, const ImportRunOptions& options) {
    try {
        // Both holds are locals of the try block: they last through the run and are let go before
        // the handler answers a DbError. A table that cannot be had ends the run as Cancelled
        // before any file is read.
        const auto swimmers = funTableOpenExclusive(QStringLiteral("選手マスター"));
        if (!swimmers) return ImportOutcome::Cancelled;
        const auto entries = funTableOpenExclusive(QStringLiteral("エントリー"));
        if (!entries) return ImportOutcome::Cancelled;
        return scmSensyuRun(folder, sink, options);
    } catch (const DbError& e) {
        answerDbError(e, kSwimmerImportErrors);
        return endImport(ImportOutcome::Failed, sink);
    }
}

ImportOutcome subScmTeamInport(const QString& folder, ImportSink& sink, const ImportRunOptions& options) {
    return runHoldingMaster(kTeamImportTable, sink, [&] { return scmTeamRun(folder, sink, options); });
}
