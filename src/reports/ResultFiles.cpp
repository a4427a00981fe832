/*
 * Writes the result text files of the chosen events, one per heat or one per event. Both writers
 * follow the same path: read the settings and events, take a free file name, read the rows through
 * a reused query, work out the places, build the lines and hand them to writeReportLines. Any step
 * that fails ends the whole run with false. The print choices giInfoKumi, giInfoEvent, gsClassList
 * and giClassListCount are globals read while the lines are built, so they must be set before a
 * run starts.
 */
#include "reports/ResultFiles.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/VbText.h"
#include "common/TrappedRun.h"
#include "platform/db/DbLayer.h"
#include "report/CompetitionFileOutput.h"
#include "report/PrintParameters.h"
#include "report/ReportQueries.h"
#include "reports/ReportTextFile.h"
#include "reports/ResultFileFields.h"
#include "reports/ResultLines.h"
#include "reports/ResultPlaces.h"
#include "reports/StartListData.h"
#include "reports/StartListText.h"
#include "meet/LaneCounts.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/ReferenceDate.h"
#include "meet/ResultStatus.h"


namespace {

// An event of the selection with what its files need.
struct FileEvent {
    CsvEventRow header;
    qint32 uid = 0;
    // The 組 of the programme row; a run over all heats counts from 1 up to it.
    qint32 heats = 0;
    qint32 number = 0;  // the event number of the file name
    bool individual = false;
    // Set by readFileEvents for each event. It picks the query in the results by heat and is a
    // query parameter in the results by event.
    int lanes = 8;      // the lanes of the event's own round
};

// A result row with the withdrawal mark that the files write in place of the reason word.
struct FileRow {
    ResultRow r;
    QVariant withdrawMark;  // 棄権印刷マーク
};

// Null reads as 0. Where a null must not pass for a real 0, as with a status, the caller tests for
// null itself.
qint32 intOf(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }

// The parameters must be set beforehand. All rows are copied out, so the same query can then be
// run again for the next heat or event.
std::vector<FileRow> readRows(QueryDef& query) {
    std::vector<FileRow> rows;
    for (Recordset rs = query.OpenRecordset(dbOpenSnapshot); !rs.Eof(); rs.MoveNext())
        rows.push_back({readResultRow(rs), rs.value(QStringLiteral("棄権印刷マーク"))});
    return rows;
}

// The events of the selection in event-number order; with a heat, only those that have it.
std::vector<FileEvent> readFileEvents(const QString& selection, qint32 heat, const GameSetting& gs) {
    // The selection has to end inside its WHERE clause, because the heat condition and the order
    // are appended as text. Heat 3 leaves out an event with two heats; heat 0 adds no condition.
    QString sql = selection;
    QVariantList params;
    if (heat > 0) {
        sql += QStringLiteral(" AND プログラム.組 >= ?");
        params << heat;
    }
    sql += QStringLiteral(" ORDER BY プログラム.競技番号");
    std::vector<FileEvent> events;
    for (Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot); !rs.Eof(); rs.MoveNext()) {
        const auto v = [&](const char* c) { return rs.value(QString::fromUtf8(c)); };
        FileEvent e;
        // The values must stand in the order in which CsvEventRow declares its members. All are
        // QVariant, so a swapped pair would compile and put wrong values into the header.
        e.header = {v("印刷用番号"), v("競技番号"), v("性別"),     v("種目"), v("距離"),
                    v("予決"),       v("クラス名称"), v("クラス番号"), v("iTable")};
        e.uid = intOf(v("UID"));
        e.heats = intOf(v("組"));
        // The same choice as in the header's event line, so the number in the file name agrees
        // with the one inside the file.
        e.number = intOf(gs.印刷用競技番号 == 1 ? e.header.printNo : e.header.eventNo);
        e.individual = intOf(e.header.table) == 1;
        e.lanes = eventLaneCount(gs, e.uid, vbTrim(e.header.round.toString()));
        events.push_back(std::move(e));
    }
    return events;
}

// Status 0 and 4 (open) keep their time and laps in the files.
bool keepsTime(const QVariant& status) {
    const qint32 s = intOf(status);
    // intOf makes a null status 0, which counts as a result with a time, so null has to be ruled
    // out separately.
    return !status.isNull() && statusHasTime(s);
}

QString numberField(qint32 n) { return QString::number(n) + QLatin1Char(','); }

// Leg 0, like null, leaves the field empty instead of writing a 0.
QString dqLegField(const QVariant& dqLeg) { return textfield::safeField(intOf(dqLeg) != 0 ? dqLeg : QVariant()); }

// Place 0 means no place and leaves an empty field.
QString placeField(qint32 place) { return place > 0 ? numberField(place) : QStringLiteral(","); }

// ---- results by heat ----

QString heatLine(const FileEvent& e, const GameSetting& gs, const QDate& ref, qint32 heat, const FileRow& f,
                 qint32 place, startlist::LegSwimmers& legs) {
    const ResultRow& r = f.r;
    QString line = numberField(heat) + numberField(r.lane);
    // A lane without a number ends here, with no commas for the missing columns: lane 5 of heat 2
    // gives "2,5,".
    if (intOf(r.number) == 0) return line;
    const bool timed = keepsTime(r.status);
    if (e.individual) {
        line += swimmerFields(r, gs, ref);
        line += placeField(place) + textfield::safeField(timed ? r.goal : QVariant()) +
                textfield::safeField(f.withdrawMark);
        // At most one of these two fields is written, and with other choices neither, just as
        // captionLine then leaves out the caption.
        if (giInfoKumi == 1) line += textfield::safeField(r.grade);
        if (giInfoKumi == 2) line += textfield::safeField(funGetStdMark(r, 0));
    } else {
        line += teamFields(r, gs, ref, legs);
        line += placeField(place) + textfield::safeField(timed ? r.goal : QVariant()) +
                textfield::safeField(f.withdrawMark);
    }
    line += textfield::safeField(r.split) + dqLegField(r.disqualifiedSwimmer) + textfield::safeField(r.spare);
    // A result that keeps no time ends after the spare field, without lap fields.
    if (timed) subAppendLapCsv(line, resultLapSlots(r));
    return line;
}

// The rows are those of one heat, so the places count within that heat.
QStringList heatFileLines(const FileEvent& e, const GameSetting& gs, qint32 heat, const std::vector<FileRow>& rows,
                          startlist::LegSwimmers& legs) {
    CsvHeaderChoices choices;
    choices.kind = 2;
    choices.infoByHeat = giInfoKumi;
    QStringList lines = subCsvHeader(e.header, gs, choices);
    std::vector<std::optional<qint32>> keys;
    // Every row gets a key, an empty one for a free lane or an unranked result. That keeps
    // places[i] with rows[i]; skipping such rows would give the later ones a wrong place.
    for (const FileRow& f : rows)
        keys.push_back(intOf(f.r.number) != 0 ? rankedTimeKey(f.r.status, f.r.goal) : std::nullopt);
    const std::vector<qint32> places = placesByTime(keys);
    const QDate ref = meetReferenceDate(gs);
    for (size_t i = 0; i < rows.size(); ++i) lines << heatLine(e, gs, ref, heat, rows[i], places[i], legs);
    return lines;
}

// ---- results by event ----

struct TimeAndMark {
    QVariant time, mark;
};

// Gives a time with its marks, or an empty time with a reason. A result that has a time can still
// be shown as disqualified (8) or withdrawn (9), and its time is then held back.
TimeAndMark reasonFields(const FileRow& f, bool relay) {
    const ResultRow& r = f.r;
    if (keepsTime(r.status)) {
        switch (intOf(r.reasonDisplay)) {
        case 8: return {QVariant(), QStringLiteral("失格")};
        case 9: return {QVariant(), QStringLiteral("棄権")};
        default: return {r.goal, r.goalMarks};
        }
    }
    // For a relay the reason also names the leg, unless the status is 1: leg 2 puts "2泳者" behind
    // the mark.
    if (relay && intOf(r.status) != 1)
        return {QVariant(), vbCStr(f.withdrawMark) + vbCStr(r.disqualifiedSwimmer) + QStringLiteral("泳者")};
    return {QVariant(), f.withdrawMark};
}

QString eventLine(const FileEvent& e, const GameSetting& gs, const QDate& ref, int lapFlag, const FileRow& f,
                  qint32 place, startlist::LegSwimmers& legs) {
    const ResultRow& r = f.r;
    const qint32 status = intOf(r.status);
    // Open results show OPEN, normal ones their place, others an empty field. The null tests are
    // needed because intOf would turn a missing status into a normal 0.
    QString line = !r.status.isNull() && status == 4 ? QStringLiteral("OPEN,")
                   : !r.status.isNull() && status == 0 ? placeField(place)
                                                        : QStringLiteral(",");
    line += numberField(r.heat) + numberField(r.lane);
    const TimeAndMark reason = reasonFields(f, !e.individual);
    // The fields must follow the captions of kind 3. The choice field stands between the mark and
    // the split time and exists for swimmers only; a relay's take-over times come after the
    // reaction time.
    if (e.individual) {
        line += swimmerFields(r, gs, ref) + textfield::safeField(reason.time) + textfield::safeField(reason.mark);
        if (giInfoEvent == 1) line += textfield::safeField(r.grade);
        if (giInfoEvent == 2) line += textfield::safeField(funGetStdMark(r, 0));
        line += textfield::safeField(r.split) + textfield::safeField(r.splitMarks) + textfield::safeField(r.reaction);
    } else {
        line += teamFields(r, gs, ref, legs) + textfield::safeField(reason.time) + textfield::safeField(reason.mark);
        line += textfield::safeField(r.split) + textfield::safeField(r.splitMarks) + textfield::safeField(r.reaction);
        for (const QVariant& t : r.takeOvers) line += textfield::safeField(t);
    }
    line += textfield::safeField(r.spare);
    // Only lapFlag decides here, not the status as in heatLine, so disqualified and withdrawn
    // results carry lap fields too.
    if (lapFlag == 1) subAppendLapCsv(line, resultLapSlots(r));
    return line;
}

QStringList eventFileLines(const FileEvent& e, const GameSetting& gs, int lapFlag, const std::vector<FileRow>& rows,
                           startlist::LegSwimmers& legs) {
    CsvHeaderChoices choices;
    choices.kind = 3;
    // The same flag goes to the header and to each line, so that lap captions and lap fields
    // appear together.
    choices.lap = lapFlag == 1 ? 1 : 0;
    choices.classList = gsClassList;
    choices.classCount = giClassListCount;
    choices.infoByEvent = giInfoEvent;
    QStringList lines = subCsvHeader(e.header, gs, choices);

    // The placed results first, fastest first (in the rows' own order where times
    // tie); the withdrawn, disqualified and open results after them in the order of
    // the query. A normal result without a time has not been swum: it is not written,
    // as the printed results leave it out.
    struct Placed {
        qint32 key;
        // Points into rows, so sorting moves only a key and a pointer. The rows must not change
        // while these pointers are in use.
        const FileRow* row;
    };
    std::vector<Placed> placed;
    std::vector<const FileRow*> rest;
    for (const FileRow& f : rows) {
        // This test has to come first; otherwise a result not yet swum would go into one of the
        // two lists below and be written.
        if (notSwumYet(f.r.status, f.r.goal)) continue;
        if (const auto key = rankedTimeKey(f.r.status, f.r.goal))
            placed.push_back({*key, &f});
        else
            rest.push_back(&f);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
    // The keys are taken after the sort, so places[i] belongs to placed[i].
    std::vector<std::optional<qint32>> keys;
    for (const Placed& p : placed) keys.push_back(p.key);
    const std::vector<qint32> places = placesByTime(keys);

    const QDate ref = meetReferenceDate(gs);
    for (size_t i = 0; i < placed.size(); ++i) lines << eventLine(e, gs, ref, lapFlag, *placed[i].row, places[i], legs);
    // These get place 0, which leaves the place field empty; eventLine still writes OPEN for the
    // open ones.
    for (const FileRow* f : rest) lines << eventLine(e, gs, ref, lapFlag, *f, 0, legs);
    return lines;
}

// Runs a writer body, turning any error into the procedure's error box and False.
template <typename Body>
bool guarded(const QString& procedure, Body body) {
    return runTrapped(procedure, [&]() -> bool {
        return body();
    });
}

}  // namespace

// The widths are minimums, so larger numbers are not cut: event 1234, heat 100 gives
// "K1234-100.txt". With a counter only the heat is padded, not the event number.
QString resultsByHeatFileName(qint32 eventNumber, qint32 heat, int counter) {
    if (counter == 0)
        return QStringLiteral("K%1-%2.txt").arg(eventNumber, 3, 10, QLatin1Char('0')).arg(heat, 2, 10, QLatin1Char('0'));
    return QStringLiteral("K%1-%2-%3.txt").arg(eventNumber).arg(heat, 2, 10, QLatin1Char('0')).arg(counter);
}

// Unlike the names by heat, these keep the three-digit event number with a suffix too: event 12
// gives "R012.txt", then "R012-1.txt".
QString resultsByEventFileName(qint32 eventNumber, int suffix) {
    const QString number = QStringLiteral("%1").arg(eventNumber, 3, 10, QLatin1Char('0'));
    if (suffix == 0) return QStringLiteral("R") + number + QStringLiteral(".txt");
    return QStringLiteral("R") + number + QLatin1Char('-') + QString::number(suffix) + QStringLiteral(".txt");
}

// Slot 0 is passed over, so a list of 61 slots gives 60 fields, and an empty list adds nothing.
// Slots "", "30.12" and "99:99.99" append "30.12,,": the last one keeps its comma, so the columns
// behind it don't move.
void subAppendLapCsv(QString& line, const QStringList& laps) {
    for (qsizetype i = 1; i < laps.size(); ++i) {
        if (laps[i] != QStringLiteral("99:99.99")) line += laps[i];
        line += QLatin1Char(',');
    }
}

bool writeResultsByHeatFiles(const QString& folder, qint32 heat, const QString& selection) {
    const QString procName = QStringLiteral("RptCsv02");
    // The files' names count as chosen as the job starts.
    ChosenFolder dir(folder);
    return guarded(procName, [&] {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        const std::vector<FileEvent> events = readFileEvents(selection, heat, gs);
        if (events.empty()) return false;
        // One query text per lane count: each event takes the lanes of its own round.
        std::map<int, QueryDef> queries;
        startlist::LegSwimmers legs;
        for (const FileEvent& e : events) {
            auto q = queries.find(e.lanes);
            // The query is made when a lane count first occurs; later events with the same count
            // only set its parameters.
            if (q == queries.end())
                q = queries.emplace(e.lanes, gdbMain.CreateQueryDef(QString(), funRptQuerySQL(QStringLiteral("RPT030502"),
                                                                                              static_cast<qint16>(e.lanes))))
                        .first;
            // A given heat makes first and last equal, so the loop runs once. With heat 0 it runs
            // from 1 to the event's heat count, and an event with no heats writes no file while
            // the run goes on.
            const qint32 first = heat != 0 ? heat : 1;
            const qint32 last = heat != 0 ? heat : e.heats;
            for (qint32 h = first; h <= last; ++h) {
                // The plain name and the counters 1 to 98 make 99 names for one event and heat.
                // The name is taken before the rows are read, so nothing is queried for a file
                // that could not be named.
                const std::optional<ChosenFileName> name =
                    freeFileName(dir, [&](int counter) { return resultsByHeatFileName(e.number, h, counter); }, 98);
                if (!name) {
                    MsgBox(QStringLiteral("重複しているファイル名を変更してください"), vbInformation);
                    return false;
                }
                // Both parameters are set on every pass, because the query is shared by heats and
                // events and would otherwise keep the values of the pass before.
                q->second.setParameter(QStringLiteral("WUID"), e.uid);
                q->second.setParameter(QStringLiteral("WKUMI"), h);
                const std::vector<FileRow> rows = readRows(q->second);
                if (!writeReportLines(*name, heatFileLines(e, gs, h, rows, legs), procName)) return false;
            }
        }
        return true;
    });
}

bool RptCsv02(const QString& folder, qint32 heat) {
    QString selection;
    // The function fills the selection through its argument; a return of 0 ends the job before the
    // folder is looked at.
    if (funRptSelectSQL(selection) == 0) return false;
    return writeResultsByHeatFiles(folder, heat, selection);
}

bool writeResultsByEventFiles(const QString& folder, int lapFlag, const QString& selection) {
    const QString procName = QStringLiteral("RptCsv03");
    // The files' names count as chosen as the job starts.
    ChosenFolder dir(folder);
    return guarded(procName, [&] {
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        // Heat 0 puts no heat condition on the events.
        const std::vector<FileEvent> events = readFileEvents(selection, 0, gs);
        if (events.empty()) return false;
        // Each event is read with the sex rule of its own sex: one query text for the
        // mixed events, one for the others.
        std::map<bool, QueryDef> queries;
        // One object serves the whole run and is passed down to the leg fields of each relay.
        startlist::LegSwimmers legs;
        for (const FileEvent& e : events) {
            // The plain name and the suffixes 1 to 99 allow 100 files for one event number.
            const std::optional<ChosenFileName> name =
                freeFileName(dir, [&](int suffix) { return resultsByEventFileName(e.number, suffix); }, 99);
            if (!name) {
                MsgBox(QStringLiteral("出力管理数が最大になりました。ファイル出力先を変更してください"), vbInformation);
                return false;
            }
            const qint32 sex = intOf(e.header.sex);
            // The key is true for mixed events only. The sexes 1 and 2 and a null share the query
            // made for whichever came first, so eventResultsSQL must suit all of them with one
            // text.
            auto query = queries.find(sex == 3);
            if (query == queries.end())
                query = queries.emplace(sex == 3, gdbMain.CreateQueryDef(QString(), eventResultsSQL(sex))).first;
            query->second.setParameter(QStringLiteral("wUID"), e.uid);
            // The lane count is a parameter here, while the query by heat has it in its text. That
            // is why this map needs no entry per lane count.
            query->second.setParameter(QStringLiteral("wSUIRO"), e.lanes);
            const std::vector<FileRow> rows = readRows(query->second);
            if (!writeReportLines(*name, eventFileLines(e, gs, lapFlag, rows, legs), procName)) return false;
        }
        return true;
    });
}

bool RptCsv03(const QString& folder, int lapFlag) {
    QString selection;
    if (funRptSelectSQL(selection) == 0) return false;
    return writeResultsByEventFiles(folder, lapFlag, selection);
}

// Plain assignments, so a second call just puts equal writers in place of the first ones.
void registerResultFiles() {
    CompetitionFileWriters& writers = competitionFileWriters();
    writers.RptCsv02 = [](const QString& folder, int heat) { return RptCsv02(folder, heat); };
    // The dialog passes a number between folder and lapFlag that is ignored here, since RptCsv03
    // takes no heat.
    writers.RptCsv03 = [](const QString& folder, int, int lapFlag) { return RptCsv03(folder, lapFlag); };
}
