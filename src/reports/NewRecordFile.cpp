/*
 * Turns the marked rows of the chosen events into comma-separated text and passes the finished
 * lines to the report writer. RptCsvNewRecord loads the meet settings, reads the events with them,
 * and gives both to newRecordFileLines, which builds headings and rows in the order they will
 * stand in the file. One reference date and one LegSwimmers object serve all rows of a run. The
 * pieces appended by rowLine and timeAndMark must keep the order of the caption constants, because
 * nothing checks a field against its caption.
 */
#include "reports/NewRecordFile.h"

#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "report/SharedPageProcedures.h"
#include "reports/RecordListText.h"
#include "reports/ReportTextFile.h"
#include "reports/ResultFileFields.h"
#include "reports/StartListText.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/ReferenceDate.h"
#include "meet/ResultStatus.h"

using namespace newrecords;

namespace {

const QString kIndividualCaptions =
    QStringLiteral("組,水路,加盟団体名,氏名,氏名カナ,所属名,所属名カナ,学校,ゴールタイム,事由,800m,中間事由,リアクションタイム,予備");
// Twenty-seven captions, and four legs of three fields each make this list longer than the
// individual one. A field added to the relay branch of rowLine needs its caption at the same
// position here.
const QString kRelayCaptions = QStringLiteral(
    "組,水路,加盟団体名,チーム名,チーム名カナ,学校,1泳,1泳カナ,学校,2泳,2泳カナ,学校,3泳,3泳カナ,学校,4泳,4泳カナ,学校,"
    "ゴールタイム,事由,第１泳者タイム,第１泳者事由,リアクションタイム,引き継ぎタイム１,引き継ぎタイム２,引き継ぎタイム３,予備");

qint32 intOf(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

// The commas are written out between the results of safe, while safeField results elsewhere are
// chained with none between them. Swapping one for the other would shift the fields.
QString eventLine(const Event& e, const GameSetting& gs) {
    return QStringLiteral("競技№") + funFormatAt(QString::number(shownEventNumber(e, gs)), 4) + u',' +
           funMojiOut(QStringLiteral("性別"), e.sex) + u',' + textfield::safe(e.distance) + u',' +
           textfield::safe(e.stroke) + u',' + textfield::safe(e.round) + u',' + textfield::safe(e.className);
}

// The final time stands where it is shown.
bool holdsGoal(const ResultRow& r) {
    // A Null status must be caught first, since toInt would turn it into 0, the status of a row
    // whose final time counts.
    if (r.status.isNull()) return false;
    const int status = r.status.toInt();
    const int display = intOf(r.reasonDisplay);
    return timeShown(status, display);
}

// Fills exactly two columns, ゴールタイム and 事由, whichever way it returns, so the split that follows
// stays in its place.
QString timeAndMark(const Event& e, const Row& row) {
    const ResultRow& r = row.r;
    if (holdsGoal(r)) return textfield::safeField(r.goal) + textfield::safeField(r.goalMarks);
    QString mark = vbCStr(row.withdrawMark);
    const bool withdrawn = !r.status.isNull() && (r.status.toInt() <= 1 || r.status.toInt() == 4);
    // Names the leg for a relay row whose status is not 0, 1 or 4: status 2 with disqualified
    // swimmer 3 adds "3泳者" to the mark.
    if (!e.individual() && !withdrawn)
        mark += vbCStr(r.disqualifiedSwimmer) + QStringLiteral("泳者");
    // The lone comma is the empty time field, which puts the mark under 事由.
    return QStringLiteral(",") + textfield::safeField(mark);
}

QString rowLine(const Event& e, const Row& row, const GameSetting& gs, const QDate& ref, startlist::LegSwimmers& legs) {
    const ResultRow& r = row.r;
    QString line = QString::number(r.heat) + u',' + QString::number(r.lane) + u',';
    if (e.individual()) {
        line += swimmerFields(r, gs, ref) + timeAndMark(e, row) + textfield::safeField(r.split) +
                textfield::safeField(r.splitMarks) + textfield::safeField(r.reaction);
    } else {
        line += teamFields(r, gs, ref, legs) + timeAndMark(e, row) + textfield::safeField(r.split) +
                textfield::safeField(r.splitMarks) + textfield::safeField(r.reaction);
        // The captions have three take-over columns, so takeOvers must hold three values for the
        // spare text to land under 予備.
        for (const QVariant& t : r.takeOvers) line += textfield::safeField(t);
    }
    return line + textfield::safeField(r.spare);
}

}  // namespace

QStringList newRecordFileLines(const std::vector<EventRows>& events, const GameSetting& gs) {
    QStringList lines;
    lines << textfield::safeField(gs.大会名1) + textfield::safeField(gs.大会名2) + textfield::safeField(gs.開催地);
    lines << QStringLiteral("発生新記録");
    const QDate ref = meetReferenceDate(gs);
    startlist::LegSwimmers legs;
    for (const EventRows& e : events) {
        // Written before the rows are tested, so an event whose marked rows are all unlisted still
        // gets its blank line, event line and captions.
        lines << QString() << eventLine(e.event, gs) << (e.event.individual() ? kIndividualCaptions : kRelayCaptions);
        for (const Row& row : e.rows)
            if (isListed(e.event, row.r)) lines << rowLine(e.event, row, gs, ref, legs);
    }
    return lines;
}

bool RptCsvNewRecord(const QString& folder, const std::optional<std::vector<qint32>>& uids, const QDate& today) {
    const QString procName = QStringLiteral("RptCsvNewRecord");
    // The file's name counts as chosen as the job starts.
    ChosenFolder dir(folder);
    return runTrapped(procName, [&]() -> bool {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        // Only an absent list falls back to the programme list; an empty list that was passed in
        // is used as it is.
        const std::vector<qint32> chosen = uids ? *uids : startlist::chosenUids(QString());
        const std::vector<EventRows> events = readNewRecords(chosen, gs, NewRecordUse::File);
        if (events.empty()) {
            recordlist::showNoFileData();
            return false;
        }
        return writeReportLines(dir.take(recordlist::recordFileName(QStringLiteral("NR"), today)),
                                newRecordFileLines(events, gs), procName);
    });
}
