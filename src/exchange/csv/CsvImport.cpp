/*
 * Runs the two CSV imports, swimmers and relay teams, along the same path. Each public function
 * passes its run to runHoldingMaster with its own table, and the run reads the file, plans all its
 * lines into rows and errors, and only then hands them to storeImport with a function that writes
 * one row. An unusable file, a header holding data or a refusal by refuseEmptyPlan ends the run as
 * Failed before anything reaches storeImport. The sink takes the status, progress and errors along
 * the way.
 */
#include "exchange/csv/CsvImport.h"

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/csv/CsvSwimmers.h"
#include "exchange/csv/CsvTeams.h"
#include "exchange/imports/ImportSink.h"

namespace {

// A header line that holds data: the file has no header, and its first record would be lost.
void refuseDataHeader(qint64 line, ImportSink& sink) {
    sink.addError(line, 0, QString::number(line) + QStringLiteral("行目、見出しの行ではありません"));
    sink.setStatus(importtext::kFailed);
    MsgBox(funMsgFormat1(QStringLiteral("%行目は見出しの行でなければなりません（データは取り込みませんでした）。"
                                        "$先頭に見出しの行を付けて下さい。"),
                         QString::number(line)),
           vbExclamation);
}

// A file that gave no record to store: its refused lines into the error list, and a box
// naming the file when it held no data line at all. Nothing is stored then.
template <class Plan>
bool refuseEmptyPlan(const Plan& plan, const textfile::TextFile& file, ImportSink& sink) {
    // One row is enough to go on; the refused lines then travel to storeImport with the rows.
    if (!plan.rows.empty()) return false;
    // The errors are reported through the call that also reports a bad file. It answers whether
    // the file is usable, so the answer is inverted here.
    if (!plan.errors.empty()) return !importFileUsable(file.state, file.path, plan.errors, sink);
    // Reached with neither rows nor errors, for example when the file holds just its header line.
    MsgBox(textfile::noDataMessage(file.fileName()), vbCritical);
    endImport(ImportOutcome::Failed, sink);
    return true;
}

ImportOutcome csvSensyuRun(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    const textfile::TextFile file = textfile::readTextFile(path);
    if (!importFileUsable(file.state, file.path, csvFileFaults(file), sink)) return ImportOutcome::Failed;
    sink.setProgressMaximum(qint64(file.lines.size()));
    sink.setStatus(importtext::kRunning);
    const CsvSwimmerPlan plan = planCsvSwimmers(file.lines, options.firstNumber);
    // Must come before refuseEmptyPlan: planning stops at such a header and leaves no rows, which
    // could otherwise be reported as a file without data.
    if (plan.dataHeader) {
        refuseDataHeader(*plan.dataHeader, sink);
        return ImportOutcome::Failed;
    }
    if (refuseEmptyPlan(plan, file, sink)) return ImportOutcome::Failed;
    const ImportOutcome outcome =
        storeImport(kSwimmerImportTable, plan.errors, importUnits(plan.rows, writeCsvSwimmer), sink, options,
                    ImportSource::CsvLines);
    // A swimmer's progress value is its line number, so the last one stored can lie below the
    // maximum when later lines were refused. This fills the bar, and only after a completed run.
    if (outcome == ImportOutcome::Completed) sink.setProgress(qint64(file.lines.size()));
    return outcome;
}

ImportOutcome csvTeamRun(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    const textfile::TextFile file = textfile::readTextFile(path);
    if (!importFileUsable(file.state, file.path, csvFileFaults(file), sink)) return ImportOutcome::Failed;
    sink.setProgressMaximum(qint64(file.lines.size()));
    sink.setStatus(importtext::kRunning);
    const CsvTeamPlan plan = planCsvTeams(file.lines, options.firstNumber);
    if (plan.dataHeader) {
        refuseDataHeader(*plan.dataHeader, sink);
        return ImportOutcome::Failed;
    }
    if (refuseEmptyPlan(plan, file, sink)) return ImportOutcome::Failed;
    // The unnamed list is where writeCsvSwimmer puts its notes; writing a team adds none.
    const auto write = [](const ImportedTeam& t, QStringList&) { writeEditedTeam(t.row); };
    const ImportOutcome outcome =
        storeImport(kTeamImportTable, plan.errors, importUnits(plan.rows, write), sink, options, ImportSource::CsvLines);
    if (outcome == ImportOutcome::Completed) sink.setProgress(qint64(file.lines.size()));
    return outcome;
}

}  // namespace

ImportOutcome subCsvSensyuInport(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    return runHoldingMaster(kSwimmerImportTable, sink, [&] { return csvSensyuRun(path, sink, options); });
}

ImportOutcome subCsvTeamInport(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    return runHoldingMaster(kTeamImportTable, sink, [&] { return csvTeamRun(path, sink, options); });
}
