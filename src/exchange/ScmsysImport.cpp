/*
 * Imports swimmers with their entries, or teams, from fixed-length record files into the meet's
 * tables. The public functions first take hold of the tables, then call a run that reads and
 * checks the files, plans all rows in memory, reports the plan's errors and only then writes. Each
 * planned row becomes a unit whose closure does the writing when writeImportUnits calls it. With a
 * first number in the options the rows are renumbered and nothing stored is replaced; without one
 * they replace what has their number.
 */
#include "exchange/ScmsysImport.h"

#include "common/MsgBox.h"
#include "exchange/ImportSink.h"
#include "exchange/RecordFile.h"
#include "exchange/ScmsysLayout.h"
#include "exchange/ScmsysSwimmers.h"
#include "exchange/ScmsysTeams.h"
#include "platform/db/DbError.h"
#include "swimmers/SwimmerStore.h"

namespace {

// subSensyuReplace: the stored swimmer of the number and its entries make way for the
// file's (a renumbered swimmer takes a free number: nothing is made way for).
void writeSwimmer(const ImportedSwimmer& s, bool replace) {
    // The removal has to come before the add, since both use the same number.
    if (replace) SwimmerStore::remove(s.row.number);
    SwimmerStore::add(s.row);
    SwimmerStore::rewriteEntries(s.row.number, s.row.sex, s.entries);
}

ImportOutcome scmSensyuRun(const QString& folder, ImportSink& sink, const ImportRunOptions& options) {
    const RecordFile swimmers = readRecordFile(folder, scmsys::kSwimmerFile, scmsys::kSwimmerLength);
    if (!importFileUsable(swimmers.state, swimmers.path, swimmers.faults, sink)) return ImportOutcome::Failed;
    // Both files are checked before anything is planned, so a fault in the entries also stops the
    // swimmers from being written.
    const RecordFile entries = readRecordFile(folder, scmsys::kEntryFile, scmsys::kEntryLength);
    if (!importFileUsable(entries.state, entries.path, entries.faults, sink)) return ImportOutcome::Failed;
    if (swimmers.records.empty()) {
        MsgBox(importtext::kNoData, vbCritical);
        return ImportOutcome::Failed;
    }
    const auto reference = importReferenceDate(options.today);
    // Without a reference date the run ends here, with nothing planned or written.
    if (!reference) return endImport(ImportOutcome::Failed, sink);
    sink.setProgressMaximum(qint64(swimmers.records.size()));
    sink.setStatus(importtext::kRunning);

    const ScmsysSwimmerPlan plan =
        planScmsysSwimmers(swimmers.records, entries.records, options.firstNumber, {SchoolKinds::load(), *reference});
    for (const ImportError& e : plan.errors) sink.addError(e);
    // The whole range is checked before the first write: with first number 100 and a last planned
    // swimmer of 149, it runs from 100 to 149. This relies on the last swimmer of the plan having
    // the highest number.
    if (options.firstNumber && !plan.swimmers.empty() &&
        !renumberingFree(QStringLiteral("選手マスター"), QStringLiteral("選手番号"), *options.firstNumber,
                         plan.swimmers.back().row.number, QStringLiteral("選手")))
        return endImport(ImportOutcome::Failed, sink);

    std::vector<ImportUnit> units;
    units.reserve(plan.swimmers.size());
    const bool replace = !options.firstNumber;
    // The closures hold references into the plan, so the plan must stay alive and unchanged until
    // writeImportUnits has returned.
    for (const ImportedSwimmer& s : plan.swimmers)
        units.push_back({s.oldNumber, s.row.number, s.progress, [&s, replace](QStringList&) { writeSwimmer(s, replace); }});
    return endImport(writeImportUnits(units, sink, importWriteOptions(options, kSwimmerImportErrors)), sink);
}

// Goes the same way as the swimmers' run, but from a single file and without a reference date.
ImportOutcome scmTeamRun(const QString& folder, ImportSink& sink, const ImportRunOptions& options) {
    const RecordFile teams = readRecordFile(folder, scmsys::kTeamFile, scmsys::kTeamLength);
    if (!importFileUsable(teams.state, teams.path, teams.faults, sink)) return ImportOutcome::Failed;
    if (teams.records.empty()) {
        MsgBox(importtext::kNoData, vbCritical);
        return ImportOutcome::Failed;
    }
    sink.setProgressMaximum(qint64(teams.records.size()));
    sink.setStatus(importtext::kRunning);

    const ScmsysTeamPlan plan = planScmsysTeams(teams.records, options.firstNumber, SchoolKinds::load());
    for (const ImportError& e : plan.errors) sink.addError(e);
    if (options.firstNumber && !plan.teams.empty() &&
        !renumberingFree(QStringLiteral("チームマスター"), QStringLiteral("チーム番号"), *options.firstNumber,
                         plan.teams.back().row.number, QStringLiteral("チーム")))
        return endImport(ImportOutcome::Failed, sink);

    std::vector<ImportUnit> units;
    units.reserve(plan.teams.size());
    const bool replace = !options.firstNumber;
    for (const ImportedTeam& t : plan.teams)
        units.push_back({t.oldNumber, t.row.number, t.progress, [&t, replace](QStringList&) { writeNewTeam(t.row, replace); }});
    const ImportOutcome outcome = writeImportUnits(units, sink, importWriteOptions(options, kTeamImportErrors));
    // The outcome is kept in a variable so that the number limit can be shown after endImport, and
    // only for a run that completed.
    endImport(outcome, sink);
    if (outcome == ImportOutcome::Completed && plan.stoppedAtLimit) sink.setStatus(importtext::kNumberLimit);
    return outcome;
}

}  // namespace

// Both tables are held by the local variables until the run returns. If either cannot be had, the
// import counts as cancelled and no file has been read.
ImportOutcome subScmSensyuInport(const QString& folder, ImportSink& sink, const ImportRunOptions& options) {
    try {
        const auto swimmers = funTableOpenExclusive(QStringLiteral("選手マスター"));
        if (!swimmers) return ImportOutcome::Cancelled;
        const auto entries = funTableOpenExclusive(QStringLiteral("エントリー"));
        if (!entries) return ImportOutcome::Cancelled;
        return scmSensyuRun(folder, sink, options);
    } catch (const DbError& e) {
        // A database error from opening the tables or from the run itself is answered here and
        // ends the import as failed, so it does not reach the caller.
        answerDbError(e, kSwimmerImportErrors);
        return endImport(ImportOutcome::Failed, sink);
    }
}

ImportOutcome subScmTeamInport(const QString& folder, ImportSink& sink, const ImportRunOptions& options) {
    try {
        // The variable is not used again, but it has to live through the run: it is what keeps
        // other writers off the table.
        Recordset held = holdTable(QStringLiteral("チームマスター"), dbDenyWrite);
        return scmTeamRun(folder, sink, options);
    } catch (const DbError& e) {
        answerDbError(e, kTeamImportErrors);
        return endImport(ImportOutcome::Failed, sink);
    }
}
