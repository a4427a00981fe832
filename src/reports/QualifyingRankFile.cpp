/*
 * Turns the qualifying-grade ranking into a comma-separated text file. RptCsvQRank loads the meet
 * settings, reads the rows by the global print parameters, has qualifyingRankFileLines build the
 * text and passes it to the report file writer. Building the lines is kept apart from reading and
 * writing, so it depends on its arguments alone.
 */
#include "reports/QualifyingRankFile.h"

#include "common/Messages.h"
#include "common/VbText.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "report/PrintParameters.h"
#include "reports/RecordListText.h"
#include "reports/ReportTextFile.h"
#include "reports/StartListText.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/ReferenceDate.h"

using namespace qrank;

namespace {

QString rowLine(const RankRow& row, const GameSetting& gs, const QDate& reference) {
    // A row without a swimmer becomes an empty line in the file; it is not dropped.
    if (!row.swimmerFound) return {};
    const QStringList marks = recordlist::recordMarks(row.marks());
    // The order of these eleven fields must match the captions in qualifyingRankFileLines. For a
    // relay the distance and stroke are those of its first leg, in keeping with the split that
    // time() returns.
    const QStringList fields = {
        recordlist::gradeSexLabel(row.sex) + vbTrim(vbCStr(row.grade)),
        row.relay() ? QStringLiteral("第1泳者") : QString(),
        recordlist::fileCutTrimmed(row.name, 30),
        affiliationOf(row, gs.選手使用所属),
        startlist::schoolText(gs.学校, row.schoolShort, row.schoolGrade, row.birth, reference),
        recordlist::shownTime(row.time()),
        marks.isEmpty() ? QString() : marks.first(),
        row.relay() ? recordlist::firstLegDistance(row.distance) : vbCStr(row.distance),
        row.relay() ? recordlist::firstLegStroke(row.stroke) : vbCStr(row.stroke),
        vbCStr(row.round),
        vbCStr(row.className),
    };
    return textfield::joined(fields);
}

}  // namespace

QStringList qualifyingRankFileLines(const std::vector<RankRow>& rows, const GameSetting& gs, qint16 order) {
    QStringList lines;
    // The commas put the two meet names and the place into columns 2, 4 and 6, with empty columns
    // around them.
    lines << u',' + textfield::safe(vbTrim(gs.大会名1)) + QStringLiteral(",,") + textfield::safe(vbTrim(gs.大会名2)) +
                 QStringLiteral(",,") + textfield::safe(vbTrim(gs.開催地)) + u',';
    lines << QStringLiteral("資格級ランキング,") + orderLabel(order);
    lines << QString();
    lines << QStringLiteral("資格級,,氏名,所属名,学校,記録,事由,距離,種目,予決,クラス");
    // Taken once, so that every row's school text is worked out against the same date.
    const QDate reference = meetReferenceDate(gs);
    for (const RankRow& row : rows) lines << rowLine(row, gs, reference);
    return lines;
}

bool RptCsvQRank(const QString& folder, const QDate& today) {
    const QString procName = QStringLiteral("RptCsvQRank");
    // The file's name counts as chosen as the job starts.
    ChosenFolder dir(folder);
    // readRanking can throw, for a missing event or a database error, so it is called inside the
    // trapped run.
    return runTrapped(procName, [&]() -> bool {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        const std::vector<RankRow> rows = readRanking(giQRankGrade, giQRankSort);
        // With no rows the message is shown and no file is written, not even one with just the
        // captions.
        if (rows.empty()) {
            recordlist::showNoFileData();
            return false;
        }
        return writeReportLines(dir.take(recordlist::recordFileName(QStringLiteral("QR_"), today)),
                                qualifyingRankFileLines(rows, gs, giQRankSort), procName);
    });
}
