#include "reports/EventResultData.h"

#include <QHash>

#include <algorithm>
#include <optional>

#include "common/BodyNames.h"
#include "common/ShiftJisText.h"
#include "common/TimeText.h"
#include "common/VbText.h"
#include "platform/db/DbLayer.h"
#include "report/PrintParameters.h"
#include "report/ReportLookups.h"
#include "report/ReportQueries.h"
#include "reports/ResultPlaces.h"
#include "reports/Rpt030200.h"

namespace eventresult {

const FirstSwimmer* Event::firstSwimmer(const QVariant& number) const {
    if (number.isNull()) return nullptr;
    const auto it = firstSwimmers.find(number.toInt());
    return it == firstSwimmers.end() ? nullptr : &it->second;
}

namespace {

qint32 intOf(const QVariant& v) { return isNullValue(v) ? 0 : v.toInt(); }

// What decides where a row stands and whether it takes a place.
struct RowFacts {
    size_t index = 0;
    ResultOrderKey order;  // the query's order
    qint32 display = 0;    // 事由表示
    qint32 status = 0;     // 事由入力ステータス (Null: -1, never normal)
    qint32 dqLeg = 0;      // 失格泳者
    std::optional<qint32> key;
};

bool sameGroup(const RowFacts& a, const RowFacts& b) {
    return a.display == b.display && a.status == b.status && a.dqLeg == b.dqLeg;
}

QString recordLine(qint16 code, qint16 classNo, const Event& e, QString* name) {
    QString recName;
    QString recTime;
    subGetNewRecordInfo(code, classNo, static_cast<qint16>(intOf(e.sex)), vbCStr(e.stroke), vbCStr(e.distance),
                        recName, recTime);
    if (name) *name = recName;
    const QString prefix = code >= 1 && code <= 99 ? QStringLiteral("(ｸﾗｽ)") : QStringLiteral("     ");
    return prefix + recName + recTime;
}

// The rows of one event that print, in print order: the query's order, the rows of
// one reason group ordered by their time key with the rows without a time after the
// timed ones, so that equal times stand together and no untimed row comes first. The
// rows come in heat and lane order and stay there: the printed rows point at them.
void choosePrintedRows(Event& e, const std::vector<RowFacts>& read) {
    std::vector<size_t> byOrder(read.size());
    for (size_t i = 0; i < byOrder.size(); ++i) byOrder[i] = i;
    std::stable_sort(byOrder.begin(), byOrder.end(),
                     [&](size_t a, size_t b) { return resultOrderBefore(read[a].order, read[b].order); });
    std::vector<const RowFacts*> facts;
    facts.reserve(read.size());
    for (size_t i : byOrder) facts.push_back(&read[i]);
    for (size_t begin = 0; begin < facts.size();) {
        size_t end = begin + 1;
        while (end < facts.size() && sameGroup(*facts[begin], *facts[end])) ++end;
        std::stable_sort(facts.begin() + static_cast<std::ptrdiff_t>(begin),
                         facts.begin() + static_cast<std::ptrdiff_t>(end), [](const RowFacts* a, const RowFacts* b) {
                             if (a->key.has_value() != b->key.has_value()) return a->key.has_value();
                             return a->key && *a->key < *b->key;
                         });
        begin = end;
    }
    // A row's place does not depend on where it stands.
    const std::vector<qint32> places = resultPlaceNumbers(e.results);
    e.printed.reserve(facts.size());
    for (const RowFacts* f : facts) e.printed.push_back({f->index, places[f->index]});
}

// The first swimmers of the relay rows that print, read in one query.
void readFirstSwimmers(std::vector<Event>& events) {
    QStringList marks;
    QVariantList numbers;
    for (const Event& e : events) {
        if (!e.relay) continue;
        for (const Row& row : e.printed) {
            const QVariant number = e.at(row).legs[0];
            if (isNullValue(number) || numbers.contains(number.toInt())) continue;
            numbers << number.toInt();
            marks << QStringLiteral("?");
        }
    }
    if (numbers.isEmpty()) return;
    std::map<qint32, FirstSwimmer> found;
    Recordset s = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 氏名, 学校, 学年, 生年月日 FROM 選手マスター WHERE 選手番号 IN (%1)")
            .arg(marks.join(u',')),
        numbers, dbOpenSnapshot);
    for (; !s.Eof(); s.MoveNext())
        found[intOf(s.value(QStringLiteral("選手番号")))] = {s.value(QStringLiteral("氏名")), s.value(QStringLiteral("学校")),
                                                          s.value(QStringLiteral("学年")), s.value(QStringLiteral("生年月日"))};
    for (Event& e : events) {
        if (!e.relay) continue;
        for (const Row& row : e.printed) {
            const QVariant number = e.at(row).legs[0];
            if (isNullValue(number)) continue;
            const auto it = found.find(number.toInt());
            if (it != found.end()) e.firstSwimmers[number.toInt()] = it->second;
        }
    }
}

QString chosenClassNames() {
    if (giClassListCount == 0) return {};
    QStringList names;
    for (int i = 1; i <= giClassListCount; ++i)
        names << vbTrim(funGetClassName(funCInt(funStrField(gsClassList, i, QStringLiteral(",")))));
    return names.join(u',');
}

}  // namespace

Snapshot readSnapshot(const std::vector<qint32>& uids, const GameSetting& gs, const Printed& printed) {
    Snapshot snap;
    for (startlist::Event& head : startlist::readEventHeads(uids, gs)) {
        Event e;
        static_cast<startlist::Event&>(e) = std::move(head);
        snap.events.push_back(std::move(e));
    }
    if (snap.events.empty()) return snap;

    snap.classNames = chosenClassNames();
    const qint16 recordClass =
        giClassListCount != 0 ? funCInt(funStrField(gsClassList, 1, QStringLiteral(","))) : qint16(-1);
    std::map<qint32, Event*> byUid;
    std::vector<qint32> known;
    for (Event& e : snap.events) {
        if (!e.strokeFound) continue;  // the report refuses such an event
        byUid[intOf(e.uid)] = &e;
        known.push_back(intOf(e.uid));
        e.results.reserve(static_cast<size_t>(std::max(1, intOf(e.heatCount)) * std::max(1, e.lanes)));
    }
    // The rows of every event in one reading, grouped by event in heat and lane order;
    // the school kinds looked up here rather than joined to every row where their names
    // are unique.
    std::map<qint32, std::vector<RowFacts>> facts;
    const std::optional<QHash<QString, QVariant>> shortForms = schoolShortFormsOfJoin();
    Recordset rows = gdbMain.OpenRecordset(
        eventResultsOfUidsSQL(known, {.information = printed.information, .laps = printed.laps, .schoolKind = !shortForms}), dbOpenSnapshot);
    const ResultRowReader reader(rows);
    // The columns the choice of rows reads, looked up once.
    const auto column = [&](const char* name) { return rows.Fields(QString::fromUtf8(name)); };
    const Field uidColumn = column("UID"), laneColumn = column("水路"), statusColumn = column("事由入力ステータス"),
                goalColumn = column("ゴール"), sex1Column = column("性別1"), sex2Column = column("性別2"),
                displayColumn = column("事由表示"), dqLegColumn = column("失格泳者");
    for (; !rows.Eof(); rows.MoveNext()) {
        const auto it = byUid.find(intOf(uidColumn.Value()));
        if (it == byUid.end()) continue;
        Event& e = *it->second;
        if (intOf(laneColumn.Value()) > e.lanes) continue;
        const QVariant status = statusColumn.Value();
        const QVariant goalValue = goalColumn.Value();
        const std::optional<qint32> key = resultTimeKey(vbCStr(goalValue));
        if (notSwumYet(status, key)) continue;
        // The sex chosen in the print dialog restricts the mixed events only, each by
        // its own sex.
        if (intOf(e.sex) == 3 && giSexFilter > 0) {
            const QVariant sex = (e.relay ? sex2Column : sex1Column).Value();
            if (intOf(sex) != giSexFilter) continue;
        }
        const QVariant display = displayColumn.Value();
        const QVariant dqLeg = dqLegColumn.Value();
        RowFacts f{.index = e.results.size(), .order = ResultOrderKey(display, status, dqLeg, goalValue)};
        f.display = intOf(display);
        f.status = isNullValue(status) ? -1 : status.toInt();
        f.dqLeg = intOf(dqLeg);
        f.key = key;
        facts[intOf(e.uid)].push_back(std::move(f));
        ResultRow& row = e.results.emplace_back();
        reader.readInto(row);
        if (shortForms && !isNullValue(row.school1)) row.schoolShort = shortForms->value(vbRTrim(row.school1.toString()));
    }
    for (Event& e : snap.events) {
        if (!e.strokeFound) continue;
        choosePrintedRows(e, facts[intOf(e.uid)]);

        const qint16 classNo = recordClass >= 0 ? recordClass : static_cast<qint16>(intOf(e.classNo));
        e.upperRecord = recordLine(gs.新記録上段, classNo, e, nullptr);
        e.lowerRecord = recordLine(gs.新記録下段, classNo, e, &e.lowerRecordName);
        const qint32 yosen = intOf(e.yosenUid);
        if (gs.iStartListPrint == 1 && yosen != 0) e.yosenEventNo = funGetKyogiNo(yosen);
    }
    readFirstSwimmers(snap.events);
    return snap;
}

}  // namespace eventresult
