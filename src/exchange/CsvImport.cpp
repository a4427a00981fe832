/*
 * Imports swimmers or teams from a CSV file. Each entry point runs its import inside
 * runHoldingMaster for its table: the file is read, all its lines are planned into rows and
 * errors, and only then does storeImport get the plan. A data record in the header's place ends
 * the import before that step, so nothing is stored. Status and progress go to the sink along the
 * way.
 */
#include "exchange/CsvImport.h"

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/CsvSwimmers.h"
#include "exchange/CsvTeams.h"
#include "exchange/ImportSink.h"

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

ImportOutcome csvSensyuRun(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    const CsvFile file = readCsvFile(path);
    if (!importFileUsable(file.state, file.path, file.faults, sink)) return ImportOutcome::Failed;
    sink.setProgressMaximum(qint64(file.lines.size()));
    sink.setStatus(importtext::kRunning);
    const CsvSwimmerPlan plan = planCsvSwimmers(file.lines, options.firstNumber);
    if (plan.dataHeader) {
        refuseDataHeader(*plan.dataHeader, sink);
        return ImportOutcome::Failed;
    }
    const ImportOutcome outcome =
        storeImport(kSwimmerImportTable, plan.errors, importUnits(plan.rows, writeCsvSwimmer), sink, options,
                    ImportSource::CsvLines);
    // The rows planned need not match the lines of the file, so the progress is set to its maximum
    // here; after another outcome it stays where it stopped.
    if (outcome == ImportOutcome::Completed) sink.setProgress(qint64(file.lines.size()));
    return outcome;
}

ImportOutcome csvTeamRun(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    const CsvFile file = readCsvFile(path);
    if (!importFileUsable(file.state, file.path, file.faults, sink)) return ImportOutcome::Failed;
    // readCsvFile has no state of its own for an empty file, so the lack of lines is tested here.
    if (file.lines.empty()) {
        MsgBox(importtext::kNoData, vbCritical);
        return endImport(ImportOutcome::Failed, sink);
    }
    sink.setProgressMaximum(qint64(file.lines.size()));
    sink.setStatus(importtext::kRunning);
    const CsvTeamPlan plan = planCsvTeams(file.lines, options.firstNumber);
    if (plan.dataHeader) {
        refuseDataHeader(*plan.dataHeader, sink);
        return ImportOutcome::Failed;
    }
    // Fits the writer to the two arguments importUnits calls for; the string list is not used for
    // teams.
    const auto write = [](const ImportedTeam& t, QStringList&) { writeEditedTeam(t.row); };
    const ImportOutcome outcome =
        storeImport(kTeamImportTable, plan.errors, importUnits(plan.rows, write), sink, options, ImportSource::CsvLines);
    if (outcome == ImportOutcome::Completed) sink.setProgress(qint64(file.lines.size()));
    return outcome;
}

}  // namespace

ImportOutcome subCsvSensyuInport(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    // The lambda refers to this call's parameters, so it must run before runHoldingMaster returns.
    return runHoldingMaster(kSwimmerImportTable, sink, [&] { return csvSensyuRun(path, sink, options); });
}

ImportOutcome subCsvTeamInport(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    return runHoldingMaster(kTeamImportTable, sink, [&] { return csvTeamRun(path, sink, options); });
}
