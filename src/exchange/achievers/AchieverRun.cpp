/*
 * Runs the extraction steps over one staging, writes the rows to the work table, shows the notes
 * and returns rows and status. A pointer to the name of the data in use moves along with the
 * steps, so that when a DbError is caught the message names the data being read or written at that
 * moment.
 */
#include "exchange/achievers/AchieverRun.h"

#include "common/DbErrors.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/achievers/HandPickedSlots.h"
#include "platform/db/DbError.h"

namespace {

// The data each step reads, named under a table-lock message.
const QString kEntryData = QStringLiteral("(対象：エントリーデータ)");
const QString kProgrammeData = QStringLiteral("(対象：大会プログラムデータ)");
const QString kResultData = QStringLiteral("(対象：記録データ)");
const QString kWorkData = QStringLiteral("(対象：作業データ)");

constexpr int kNotesShown = 20;

// The extraction sequence; `target` names the data of the step under way.
Extraction extract(const AchieverRequest& request, AchieverProgress& progress, const QString*& target) {
    Extraction run(request.options, progress);
    target = &kEntryData;
    subExtractSpecialSwimmers(run, request.specialSwimmers);
    subExtractSpecialTeams(run, request.specialTeams);
    target = &kProgrammeData;
    const std::vector<StandardRow> rows = standardRows(request.standard, request.options.classes);
    target = &kResultData;
    for (const StandardRow& row : rows) {
        // Standard before rank: the rank step skips an individual swimmer already staged as an
        // ordinary row of this kind, so the time found by the standard stays.
        subTimeExtract(run, row);
        subRankExtract(run, row);
    }
    return run;
}

}  // namespace

void showAchieverNotes(const QString& heading, const QStringList& notes) {
    if (notes.isEmpty()) return;
    QStringList lines = notes.mid(0, kNotesShown);
    // With 23 notes, 20 are shown and the last line counts the other 3.
    if (notes.size() > kNotesShown)
        lines << funMsgFormat1(QStringLiteral("ほか % 件"), QString::number(notes.size() - kNotesShown));
    MsgBox(heading + u'\r' + lines.join(u'\r'), vbInformation, achievertext::kCaption);
}

Extraction extractAchievers(const AchieverRequest& request, AchieverProgress& progress) {
    // Needed only by extract's signature; here a DbError passes to the caller, without the name of
    // the data.
    const QString* target = nullptr;
    return extract(request, progress, target);
}

AchieverRunResult runAchieverExtraction(const AchieverRequest& request, AchieverProgress& progress) {
    AchieverRunResult result;
    progress.showCount(0);
    const QString* target = &kEntryData;
    try {
        const Extraction run = extract(request, progress, target);
        target = &kWorkData;
        writeStagedRows(run.staging.rows());
        showAchieverNotes(achievertext::kNotStaged, run.notes);
        // Filled only after the write succeeded; a DbError before this returns no rows and the
        // initial status Failed.
        result.rows = run.staging.rows();
        result.competitors = run.staging.competitorCount();
    } catch (const DbError& e) {
        progress.showNumber(QString());
        showDbErrorBox(e, achievertext::kCaption, *target);
        MsgBox(achievertext::kStopped, vbExclamation);
        return result;
    }
    result.status = result.rows.empty() ? AchieverRunStatus::NothingStaged : AchieverRunStatus::Staged;
    return result;
}
