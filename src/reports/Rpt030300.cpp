/*
 * Builds lists of participants, one list per event, and leaves paging and drawing to the shared
 * sheet code. There are two roads: one starts from chosen programme events, the other from the
 * keys of the events that have entries. Both read the settings, gather entrants, drop empty lists,
 * make a heading, fill the rows and plan the pages last, when the lists are complete. funRpt030300
 * picks the road from the print parameters, and runPlannedReport receives the matching maker
 * function.
 */
#include "reports/Rpt030300.h"

#include <QStringList>

#include <optional>

#include "common/CodeTables.h"
#include "common/Messages.h"
#include "common/TrappedRun.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "report/ReportLookups.h"
#include "reports/EnteredEventKeys.h"
#include "reports/EntryCountSheets.h"
#include "reports/ParticipantEvents.h"
#include "reports/ParticipantLists.h"
#include "reports/ParticipantSheet.h"
#include "reports/PlannedReport.h"
#include "reports/StartListHeading.h"
#include "reports/StartListText.h"
#include "meet/GameSetting.h"
#include "meet/ReferenceDate.h"

using namespace participants;

namespace {

const QString kSheetName = QStringLiteral("funRpt030300");
const QString kAllName = QStringLiteral("funRpt030300ALL");

qint16 small(const QVariant& v) { return static_cast<qint16>(v.isNull() ? 0 : v.toInt()); }

// teamAges is the one rule in which the two sheets differ: true for the chosen events, false for
// the sheet of all entered events.
ColumnRules columnRules(const GameSetting& gs, bool teamAges) {
    return {gs.学校, gs.選手使用所属, meetReferenceDate(gs), teamAges};
}

// The heading of a list of a selected event. A failure is shown under the header's
// name and ends the sheet.
std::optional<ListHeading> eventHeading(const GameSetting& gs, const ProgrammeEvent& e, const EntrantList& l) {
    // Filled inside the trap; if a step fails, the half-filled heading is dropped and nullopt
    // tells the caller to stop.
    ListHeading h;
    const bool made = runTrapped(QStringLiteral("funRpt030300HDR"), [&] {
        h.eventNumber = QStringLiteral("競技№：") + startlist::rightAligned(e.eventNo, 4);
        h.sex = funMojiOut(QStringLiteral("性別"), e.sex);
        h.distance = vbCStr(e.distance);
        h.stroke = vbCStr(e.stroke);
        h.round = vbCStr(e.round);
        if (gs.クラス分け) h.className = vbCStr(e.className);
        h.count = static_cast<qint32>(l.rows.size());
        // Stroke and distance are read back from the heading, so they have to be set before the
        // two record lines.
        h.upperRecord = startlist::recordLineText(gs.新記録上段, small(e.classNo), small(e.sex), h.stroke, h.distance);
        h.lowerRecord = startlist::recordLineText(gs.新記録下段, small(e.classNo), small(e.sex), h.stroke, h.distance);
        h.teamCaptions = l.kind == ListKind::Teams;
        h.timeCaption = !l.relaySwimmers;
    });
    if (!made) return std::nullopt;
    return h;
}

// The heading of the list of an entered-event key: the event it is entered for (its
// number and round; nothing when it has none), the key's own sex, distance, stroke and
// class.
std::optional<ListHeading> keyHeading(const GameSetting& gs, const EnteredKey& k, const EntrantList& l) {
    ListHeading h;
    const bool made = runTrapped(QStringLiteral("funRpt030300ALLHDR"), [&] {
        const bool classes = gs.クラス分け;
        // A key may have no programme event. The heading then keeps the number's caption with
        // nothing after it and an empty round, while the rest comes from the key.
        const std::optional<ProgrammeEvent> event = eventOfKey(k.sex, k.stroke, k.distance, k.classNo, classes);
        h.eventNumber = QStringLiteral("競技№：") + (event ? startlist::rightAligned(event->eventNo, 4) : QString());
        h.round = event ? vbCStr(event->round) : QString();
        h.sex = funMojiOut(QStringLiteral("性別"), k.sex);
        h.distance = vbCStr(k.distance);
        h.stroke = vbCStr(k.stroke);
        // Without classes the records are looked up under class 0, whatever the key holds.
        const qint16 classNo = classes ? small(k.classNo) : 0;
        if (classes) h.className = funRptClassNameInt(classNo);
        h.count = static_cast<qint32>(l.rows.size());
        h.upperRecord = startlist::recordLineText(gs.新記録上段, classNo, small(k.sex), h.stroke, h.distance);
        h.lowerRecord = startlist::recordLineText(gs.新記録下段, classNo, small(k.sex), h.stroke, h.distance);
        const QString stroke = vbTrim(h.stroke);
        // Team captions are decided by the stroke's name here, not by the list kind as in
        // eventHeading. The text is trimmed first so that padding does not spoil the comparison.
        h.teamCaptions = stroke == QStringLiteral("リレー") || stroke == QStringLiteral("メドレーリレー");
        h.timeCaption = true;
    });
    if (!made) return std::nullopt;
    return h;
}

PlanEnd makeEventSheet(SheetPlan& plan, const std::vector<qint32>& uids) {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
    plan.frame = sheetFrame(gs);
    const ColumnRules rules = columnRules(gs, true);
    const std::vector<ProgrammeEvent> events = readSelectedEvents(uids);
    Entrants entrants(gs.団体名);
    for (const EntrantList& l : eventLists(events, glPrtPara[1], entrants, gs.クラス分け)) {
        // A list without entrants gets neither a heading nor a page. If that goes for all of them,
        // the plan is still Made, with no lists.
        if (l.rows.empty()) continue;
        const std::optional<ListHeading> heading = eventHeading(gs, events[l.source], l);
        // One failed heading gives up the whole sheet, including the lists already made.
        if (!heading) return PlanEnd::Failed;
        SheetList list{*heading, l.kind, {}, {}};
        fillSheetRows(list, l.rows, l.relaySwimmers, rules);
        plan.lists.push_back(std::move(list));
    }
    plan.pages = planSheetPages(plan.lists);
    return PlanEnd::Made;
}

PlanEnd makeAllEventsSheet(SheetPlan& plan) {
    GameSetting gs;
    if (!funGetGameSetting(gs)) return PlanEnd::NoSettings;
    plan.frame = sheetFrame(gs);
    // This sheet shows no relay team's total age, and no word over an age column.
    plan.frame.teamAgeCaption = QStringLiteral(" ");
    plan.frame.swimmerAgeCaption = QStringLiteral(" ");
    const ColumnRules rules = columnRules(gs, false);
    const EnteredKeyLists keys = funOpenEntryKeyLists(gs.クラス分け);
    Entrants entrants(gs.団体名);
    for (const EntrantList& l : keyLists(keys, entrants, gs.クラス分け)) {
        if (l.rows.empty()) continue;
        // source counts through the individual keys first and then the relay keys. With 5
        // individual keys, source 4 is the last of them and source 6 is relay[1].
        const EnteredKey& key =
            l.source < keys.individual.size() ? keys.individual[l.source] : keys.relay[l.source - keys.individual.size()];
        const std::optional<ListHeading> heading = keyHeading(gs, key, l);
        if (!heading) return PlanEnd::Failed;
        SheetList list{*heading, l.kind, {}, {}};
        fillSheetRows(list, l.rows, false, rules);
        plan.lists.push_back(std::move(list));
    }
    plan.pages = planSheetPages(plan.lists);
    return PlanEnd::Made;
}

}  // namespace

qint32 funRpt030300(ReportTarget& target, qint32& firstPage, qint32& lastPage, const std::vector<qint32>& uids) {
    // With parameter 0 set to 1 the chosen UIDs are ignored, and parameter 2 selects among the
    // three sheets of all events: 0 the lists, 1 the counts, other values the order.
    if (glPrtPara[0] == 1) {
        if (glPrtPara[2] == 0) return funRpt030300ALL(target, firstPage, lastPage);
        if (glPrtPara[2] == 1) return funRpt030300ALLCount(target, firstPage, lastPage);
        return funRpt030300ALLOrder(target, firstPage, lastPage);
    }
    return runTrapped(kSheetName, [&]() -> qint32 {
        // The key is built from what makeEventSheet depends on, parameter 1 and the UIDs in order,
        // so different selections get different keys.
        QStringList key{kSheetName, QString::number(glPrtPara[1])};
        for (qint32 uid : uids) key << QString::number(uid);
        return runPlannedReport<SheetPlan>(target, firstPage, lastPage, key.join(u'|'), kSheetName,
                                           [&](SheetPlan& plan) { return makeEventSheet(plan, uids); });
    });
}

qint32 funRpt030300ALL(ReportTarget& target, qint32& firstPage, qint32& lastPage) {
    return runTrapped(kAllName, [&]() -> qint32 {
        // The key is this sheet's own name, while the name passed after it is shared with the
        // sheet of chosen events. No parameters are joined to the key, as makeAllEventsSheet reads
        // none.
        return runPlannedReport<SheetPlan>(target, firstPage, lastPage, kAllName, kSheetName, makeAllEventsSheet);
    });
}
