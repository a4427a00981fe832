/*
 * Writes the entry counts to a text file, in key order or in event-number order, through the
 * single routine writeCountFile. The meet settings come first, because the class switch and the
 * affiliation slot steer both the key lists and the entrants. The count lines are then taken
 * straight from the keys or by way of the work table, joined with commas under two title lines, a
 * blank line and a caption line, and handed over for writing in one piece.
 */
#include "reports/EntryCountFiles.h"

#include <QStringList>

#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "platform/db/DbError.h"
#include "report/SharedPageProcedures.h"
#include "reports/EnteredEventKeys.h"
#include "reports/EntryCounts.h"
#include "reports/ParticipantEntrants.h"
#include "reports/ParticipantFiles.h"
#include "reports/ReportTextFile.h"
#include "meet/GameSetting.h"

using namespace participants;

namespace {

const QString kProcName = QStringLiteral("RptCSV07ALL");

enum class CountFile { ByKey, ByEvent };

bool writeCountFile(const QString& folder, const QDate& today, CountFile kind) {
    // The file's name counts as chosen as the job starts.
    ChosenFolder dir(folder);
    return runTrapped(kProcName, [&]() -> bool {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        const bool classes = gs.クラス分け;
        const EnteredKeyLists keys = funOpenEntryKeyLists(classes);
        Entrants entrants(gs.団体名);
        const bool byEvent = kind == CountFile::ByEvent;
        std::vector<CountLine> counts;
        if (byEvent) {
            // The build has to come before the read: the work table is the only path by which the
            // counts reach the next line.
            buildProgramWorkTable(keys, entrants, classes);
            counts = readProgramWorkTable();
        } else {
            counts = keyCountLines(keys, entrants, classes);
        }
        // In event-number order this also catches a meet that has entered keys but no event for
        // them. It returns before a file name is taken, so nothing is written.
        if (counts.empty()) {
            SubNotFound(QStringLiteral("RptCSV07"));
            return false;
        }
        const QString classCaption = classes ? QStringLiteral("クラス,") : QString();
        QStringList lines{participantMeetLine(gs),
                          byEvent ? QStringLiteral("競技順エントリー人数一覧") : QStringLiteral("エントリー人数一覧"), QString(),
                          (byEvent ? QStringLiteral("競技番号,") : QString()) + QStringLiteral("性別,種目,距離,") +
                              classCaption + QStringLiteral("エントリー数")};
        // The captions above must follow the field order of countFields: number (event order
        // only), sex, stroke, distance, class (only with classes), count.
        for (const CountLine& c : counts) lines << countFields(c, byEvent, classes, true).join(u',');
        const QString name = (byEvent ? QStringLiteral("EntryALLOrder_") : QStringLiteral("EntryALLCount_")) +
                             today.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".txt");
        return writeReportLines(dir.take(name), lines, kProcName);
    });
}

}  // namespace

bool RptCSV07ALLCount(const QString& folder, const QDate& today) {
    return writeCountFile(folder, today, CountFile::ByKey);
}

bool RptCSV07ALLOrder(const QString& folder, const QDate& today) {
    return writeCountFile(folder, today, CountFile::ByEvent);
}
