/*
 * Writes the participants lists as text files, either one file for all selected events or one file
 * per entered-event key. RptCSV07 picks the variant from the global print parameters. Both writers
 * here load the settings, build the lists in memory, stop if no list has an entrant, and then
 * produce five heading lines followed by the lists through appendList. The lists point into the
 * run's Entrants object, which therefore has to live until the last line is built. The body runs
 * inside runTrapped, and the result is true only when the writing succeeded.
 */
#include "reports/ParticipantFiles.h"

#include <algorithm>

#include <optional>

#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/RunFileNames.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "report/PrintParameters.h"
#include "report/ReportLookups.h"
#include "report/ReportOutput.h"
#include "report/SharedPageProcedures.h"
#include "reports/EnteredEventKeys.h"
#include "reports/EntryCountFiles.h"
#include "reports/ParticipantColumns.h"
#include "reports/ParticipantEvents.h"
#include "reports/ParticipantLists.h"
#include "reports/ReportTextFile.h"
#include "meet/GameSetting.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/ReferenceDate.h"

using namespace participants;

namespace {

const QString kSelectedName = QStringLiteral("RptCSV07");
const QString kAllName = QStringLiteral("RptCSV07ALL");
const QString kTitle = QStringLiteral("種目別参加者一覧");

// The caption line and the rows of a list. Caption and rows always have the same
// fields: a column without a caption (no body option, the entry time of a relay
// event's swimmers) has an empty one.
void appendList(QStringList& lines, const EntrantList& list, const GameSetting& gs, const ColumnRules& rules) {
    const QString body = bodyCaption(gs.団体名);
    // Numbering starts again at 1 for each list, also when several lists share a file.
    qint32 sequence = 0;
    if (list.kind == ListKind::Teams) {
        lines << textfield::joined({QString(), QStringLiteral("登録№"), body, QStringLiteral("チーム名"),
                                    gs.学校 == 3 ? QStringLiteral(" 年齢 ") : QStringLiteral("学年"),
                                    QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ")});
        // Six fields a row, in the order of the captions above. Teams have no affiliation or birth
        // date, so their rows are two fields shorter than those of swimmers.
        for (const Entrant* e : list.rows) {
            const TeamColumns c = teamColumns(*e, rules);
            lines << textfield::joined({rightIn(++sequence, 4), c.number, c.body, c.name, c.school, c.entryTime});
        }
        return;
    }
    lines << textfield::joined({QString(), QStringLiteral("登録№"), body, QStringLiteral("氏　名"),
                                QStringLiteral("所属名"), QStringLiteral("生年月日"),
                                gs.学校 == 3 ? QStringLiteral("年齢") : QStringLiteral("学年"),
                                list.relaySwimmers ? QString() : QStringLiteral("ｴﾝﾄﾘｰﾀｲﾑ")});
    for (const Entrant* e : list.rows) {
        const SwimmerColumns c = swimmerColumns(*e, rules, list.relaySwimmers);
        lines << textfield::joined(
            {rightIn(++sequence, 4), c.number, c.body, c.name, c.affiliation, c.birth, c.school, c.entryTime});
    }
}

ColumnRules fileRules(const GameSetting& gs, const QDate& today) {
    // The values are matched to the members of ColumnRules by position. The two trailing true
    // values are teamAges and forFile, so a member inserted in that struct changes what they set.
    return {gs.学校, gs.選手使用所属, meetReferenceDate(gs, today), true, true};
}

// The heading lines 1 to 5: meet line, title, event line, count line, an empty line.
QStringList headingLines(const GameSetting& gs, const QStringList& eventFields, qint64 count) {
    return {participantMeetLine(gs), kTitle, textfield::joined(eventFields),
            QStringLiteral("ｴﾝﾄﾘｰ数：") + QString::number(count), QString()};
}

// What the programme says of an entered-event key's event: its number text, round and
// class name; empty texts for what it does not find. None when it could not be read (the
// failure is shown): no file is written without its event.
struct KeyEventTexts {
    QString number, round, className;
};

// Finding no event is not a failure: number and round stay empty and the file is still written.
// Only a run that did not complete gives nothing back.
std::optional<KeyEventTexts> keyEventTexts(const EnteredKey& k, bool useClasses) {
    KeyEventTexts t;
    const bool read = runTrapped(QStringLiteral("RptCSV07ALLHDR"), [&] {
        if (const std::optional<ProgrammeEvent> e = eventOfKey(k.sex, k.stroke, k.distance, k.classNo, useClasses)) {
            t.number = QStringLiteral("競技№：") + vbCStr(e->eventNo);
            t.round = vbCStr(e->round);
        }
        // The class name is looked up from the key and not from the event, so it is there even
        // when no event matches. A Null class number is looked up as 0.
        if (useClasses) t.className = funRptClassNameInt(static_cast<qint16>(k.classNo.toInt()));
    });
    if (!read) return std::nullopt;
    return t;
}

}  // namespace

QString participantFileName(const QDate& date, const QString& sex, const QString& distance, const QString& stroke,
                            const QString& round, const QString& className) {
    // The parts are trimmed one by one and joined without separators, so 男子, 100m, 自由形, 予選 and no
    // class give "男子100m自由形予選" after the date. safeFileName comes last so that it covers the whole
    // name, including text taken from the database.
    return safeFileName(QStringLiteral("Ent_") + date.toString(QStringLiteral("yyMMdd")) + u'_' + vbTrim(sex) +
                        vbTrim(distance) + vbTrim(stroke) + vbTrim(round) + vbTrim(className) +
                        QStringLiteral(".txt"));
}

QString participantMeetLine(const GameSetting& gs) {
    return textfield::joined({vbTrim(gs.大会名1), vbTrim(gs.大会名2), vbTrim(gs.開催地)});
}

bool writeParticipantFile(const QString& folder, const std::vector<qint32>& uids, const QDate& today) {
    // Ends without a message, before the folder is taken up or any setting is read.
    if (uids.empty()) return false;
    // The file's name counts as chosen as the job starts.
    ChosenFolder dir(folder);
    return runTrapped(kSelectedName, [&] {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        const ColumnRules rules = fileRules(gs, today);
        const std::vector<ProgrammeEvent> events = readSelectedEvents(uids);
        // Declared before the lists on purpose: they hold pointers into it and must be gone first.
        Entrants entrants(gs.団体名);
        const std::vector<EntrantList> lists = eventLists(events, glPrtPara[1], entrants, gs.クラス分け);
        // The count line shows the size of the first list that has entrants, not the total: lists
        // of 0, 12 and 8 rows give 12. The same search tells whether there is anything to write.
        const auto counted = std::find_if(lists.begin(), lists.end(), [](const EntrantList& l) { return !l.rows.empty(); });
        if (counted == lists.end()) {
            SubNotFound(kSelectedName);
            return false;
        }

        // The file is named after the first event, whether or not it has entrants.
        const ProgrammeEvent& first = events.front();
        const QString sex = funMojiOut(QStringLiteral("性別"), first.sex);
        const QString distance = vbTrim(vbCStr(first.distance));
        const QString stroke = vbTrim(vbCStr(first.stroke));
        const QString round = vbTrim(vbCStr(first.round));
        // Left empty where the meet uses no classes, so that a class stored with the event shows
        // up neither in the heading nor in the file name.
        const QString className = gs.クラス分け ? vbCStr(first.className) : QString();
        QStringList lines = headingLines(
            gs, {QStringLiteral("競技№：") + vbCStr(first.eventNo), sex, distance, stroke, round, className},
            static_cast<qint64>(counted->rows.size()));
        // Goes through the events in their order and picks each one's lists by source, which is an
        // index into events. A list without entrants still writes its caption line.
        for (size_t i = 0; i < events.size(); ++i) {
            bool teamsWritten = false;
            for (const EntrantList& l : lists) {
                if (l.source != i) continue;
                // A blank line parts an event's teams from the swimmers that follow them. The flag
                // is reset for each event, so no blank line is added before the next event's first
                // list.
                if (l.kind == ListKind::Swimmers && teamsWritten) lines << QString();
                appendList(lines, l, gs, rules);
                teamsWritten |= l.kind == ListKind::Teams;
            }
        }
        const QString name = participantFileName(today, sex, distance, stroke, round, className);
        return writeReportLines(dir.take(name), lines, kSelectedName);
    });
}

bool RptCSV07ALL(const QString& folder, const QDate& today) {
    // The files' names count as chosen as the job starts.
    ChosenFolder dir(folder);
    return runTrapped(kAllName, [&] {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        const ColumnRules rules = fileRules(gs, today);
        const EnteredKeyLists keys = funOpenEntryKeyLists(gs.クラス分け);
        Entrants entrants(gs.団体名);
        const std::vector<EntrantList> lists = keyLists(keys, entrants, gs.クラス分け);
        // Also true when there are no lists at all, so a meet without keys ends here too.
        if (std::all_of(lists.begin(), lists.end(), [](const EntrantList& l) { return l.rows.empty(); })) {
            SubNotFound(kSelectedName);
            return false;
        }
        // Kept for the whole run, because different keys can give the same file name, for instance
        // when their texts differ only in blanks that are trimmed away.
        RunFileNames names;
        for (const EntrantList& l : lists) {
            // source counts the individual keys first and the relay keys after them: with 5
            // individual keys, source 6 is relay key 1. keyLists has to number its lists the same
            // way.
            const EnteredKey& key =
                l.source < keys.individual.size() ? keys.individual[l.source] : keys.relay[l.source - keys.individual.size()];
            const std::optional<KeyEventTexts> read = keyEventTexts(key, gs.クラス分け);
            // Ends the whole run, not just this key. Files already written for earlier keys are
            // not removed here.
            if (!read) return false;
            const KeyEventTexts& event = *read;
            const QString sex = funMojiOut(QStringLiteral("性別"), key.sex);
            const QString distance = vbTrim(vbCStr(key.distance));
            const QString stroke = vbTrim(vbCStr(key.stroke));
            // The count is that of this one list, which may be 0: once any list has entrants, a
            // list without them also gets a file with its headings and caption.
            QStringList lines = headingLines(gs, {event.number, sex, distance, stroke, event.round, event.className},
                                             static_cast<qint64>(l.rows.size()));
            appendList(lines, l, gs, rules);
            const QString name =
                names.takeNumbered(participantFileName(today, sex, distance, stroke, event.round, event.className));
            // The first file that cannot be written stops the run, and the remaining keys are not
            // tried.
            if (!writeReportLines(dir.take(name), lines, kAllName)) return false;
        }
        return true;
    });
}

// Parameter 0 equal to 1 means all entered keys, and parameter 2 then selects the variant: 0 the
// lists, 1 the counts, any other value the order files. Any other parameter 0 writes the events
// selected in the programme list, where having none selected simply returns false.
bool RptCSV07(const QString& folder) {
    if (glPrtPara[0] == 1) {
        if (glPrtPara[2] == 0) return RptCSV07ALL(folder);
        if (glPrtPara[2] == 1) return RptCSV07ALLCount(folder);
        return RptCSV07ALLOrder(folder);
    }
    return writeParticipantFile(folder, selectedEventUids());
}
