#include "exchange/CsvImport.h"

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/CsvSwimmers.h"
#include "exchange/CsvTeams.h"
#include "exchange/ImportSink.h"
#include "platform/db/DbError.h"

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

template <class Row, class Write>
std::vector<ImportUnit> unitsOf(const std::vector<Row>& rows, Write write) {
    std::vector<ImportUnit> units;
    units.reserve(rows.size());
    for (const Row& r : rows)
        units.push_back({r.oldNumber, r.row.number, r.progress, [&r, write](QStringList& notes) { write(r, notes); }});
    return units;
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
    for (const ImportError& e : plan.errors) sink.addError(e);
    if (options.firstNumber && !plan.swimmers.empty() &&
        !renumberingFree(QStringLiteral("選手マスター"), QStringLiteral("選手番号"), *options.firstNumber,
                         plan.swimmers.back().row.number, QStringLiteral("選手")))
        return endImport(ImportOutcome::Failed, sink);
    const std::vector<ImportUnit> units = unitsOf(plan.swimmers, writeCsvSwimmer);
    const ImportOutcome outcome =
        writeImportUnits(units, sink, importWriteOptions(options, kSwimmerImportErrors));
    if (outcome == ImportOutcome::Completed) sink.setProgress(qint64(file.lines.size()));
    return endImport(outcome, sink);
}

ImportOutcome csvTeamRun(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    const CsvFile file = readCsvFile(path);
    if (!importFileUsable(file.state, file.path, file.faults, sink)) return ImportOutcome::Failed;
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
    for (const ImportError& e : plan.errors) sink.addError(e);
    if (options.firstNumber && !plan.teams.empty() &&
        !renumberingFree(QStringLiteral("チームマスター"), QStringLiteral("チーム番号"), *options.firstNumber,
                         plan.teams.back().row.number, QStringLiteral("チーム")))
        return endImport(ImportOutcome::Failed, sink);
    const std::vector<ImportUnit> units =
        unitsOf(plan.teams, [](const ImportedTeam& t, QStringList&) { writeEditedTeam(t.row); });
    const ImportOutcome outcome =
        writeImportUnits(units, sink, importWriteOptions(options, kTeamImportErrors));
    if (outcome == ImportOutcome::Completed) sink.setProgress(qint64(file.lines.size()));
    return endImport(outcome, sink);
}

}  // namespace

ImportOutcome subCsvSensyuInport(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    try {
        Recordset held = holdTable(QStringLiteral("選手マスター"), dbDenyWrite);
        return csvSensyuRun(path, sink, options);
    } catch (const DbError& e) {
        answerDbError(e, kSwimmerImportErrors);
        return endImport(ImportOutcome::Failed, sink);
    }
}

ImportOutcome subCsvTeamInport(const QString& path, ImportSink& sink, const ImportRunOptions& options) {
    try {
        Recordset held = holdTable(QStringLiteral("チームマスター"), dbDenyWrite);
        return csvTeamRun(path, sink, options);
    } catch (const DbError& e) {
        answerDbError(e, kTeamImportErrors);
        return endImport(ImportOutcome::Failed, sink);
    }
}
