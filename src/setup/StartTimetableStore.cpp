/*
 * Reads one day's events for the start-time timetable and writes their start times back into
 * プログラム.時間. One SELECT builder serves both the load and the check made inside the save, so both
 * select events by the same conditions and in the same order. The load functions turn a database
 * error into an outcome, while the save re-reads the events through the plain reader as its
 * before-step. The save then queues one guarded row per grid row, so what is written depends on
 * the time as loaded being carried along with each event.
 */
#include "setup/StartTimetableStore.h"

#include <QHash>

#include "common/MeetAccess.h"
#include "common/TrappedRun.h"
#include "platform/db/DbLayer.h"
#include "meet/GuardedSave.h"

namespace {

constexpr qint16 kProgrammeMark = 1013;

// Each "?" is appended together with its value, which keeps the placeholders and `params` in the
// same order. With half 0 and side 2 the text holds two placeholders and `params` is {date, 2}; a
// condition added here has to append both at the same point.
QString selectionSql(const TimetableSelection& s, QVariantList& params) {
    QString sql = QStringLiteral(
        "SELECT プログラム.UID, プログラム.日付, プログラム.午前午後, プログラム.競技面, プログラム.競技番号, "
        "プログラム.性別, プログラム.種目, プログラム.距離, プログラム.予決, プログラム.組, プログラム.時間");
    // The inner join drops an event whose クラス番号 has no row in クラス, so this switch changes which
    // events come back and not just the columns.
    if (s.classes)
        sql += QStringLiteral(", クラス.クラス名称 FROM プログラム INNER JOIN クラス ON プログラム.クラス番号 = クラス.番号");
    else
        sql += QStringLiteral(" FROM プログラム");
    sql += QStringLiteral(" WHERE storeddate(プログラム.日付) = ?");
    params << s.date;
    if (s.half != 0) {
        sql += QStringLiteral(" AND プログラム.午前午後 = ?");
        params << s.half;
    }
    if (s.side != 0) {
        sql += QStringLiteral(" AND プログラム.競技面 = ?");
        params << s.side;
    }
    return sql + QStringLiteral(" ORDER BY プログラム.競技番号");
}

}  // namespace

std::vector<TimetableEvent> readTimetableEvents(const TimetableSelection& selection) {
    QVariantList params;
    const QString sql = selectionSql(selection, params);
    std::vector<TimetableEvent> events;
    for (Recordset rs = gdbMain.OpenRecordset(sql, params, dbOpenSnapshot); !rs.Eof(); rs.MoveNext()) {
        TimetableEvent e;
        e.uid = rs.value(QStringLiteral("UID")).toInt();
        e.eventNumber = rs.value(QStringLiteral("競技番号")).toInt();
        e.sex = qint16(rs.value(QStringLiteral("性別")).toInt());
        e.stroke = rs.value(QStringLiteral("種目")).toString();
        e.distance = rs.value(QStringLiteral("距離")).toString();
        e.round = rs.value(QStringLiteral("予決")).toString();
        e.heats = qint16(rs.value(QStringLiteral("組")).toInt());
        e.storedTime = rs.value(QStringLiteral("時間")).toString();
        // クラス名称 is in the result only when the join was made, so it is read under the same
        // condition.
        if (selection.classes) e.className = rs.value(QStringLiteral("クラス名称")).toString();
        events.push_back(e);
    }
    return events;
}

TimetableMeet readTimetableMeet(const QString& procName) {
    TimetableMeet meet;
    qint64 events = 0;
    if (!runTrapped(procName, [&] {
            events = gdbMain.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM プログラム"), dbOpenSnapshot)
                         .Fields(0)
                         .Value()
                         .toLongLong();
        })) {
        // A failed count is answered before `events` is looked at: it is still 0 then and would
        // pass for a meet without events.
        meet.outcome = TimetableRead::Failed;
        return meet;
    }
    // The outcome keeps its default, Empty.
    if (events <= 0) return meet;
    // The meet's days count from its first day, as the settings screen counts them.
    QVariant first;
    if (!funTaikaiGetValue(QStringLiteral("始期間"), first)) {
        meet.outcome = TimetableRead::Failed;  // its own message has been shown
        return meet;
    }
    meet.outcome = TimetableRead::Events;
    meet.firstDay = first.toString().trimmed();
    return meet;
}

TimetableEvents loadTimetableEvents(const QString& procName, const TimetableSelection& selection) {
    TimetableEvents read;
    // Without a day there is nothing to query; the default outcome Empty goes back.
    if (selection.date.isEmpty()) return read;
    if (!runTrapped(procName, [&] { read.events = readTimetableEvents(selection); })) {
        read.events.clear();
        read.outcome = TimetableRead::Failed;
        return read;
    }
    read.outcome = read.events.empty() ? TimetableRead::Empty : TimetableRead::Events;
    return read;
}

std::vector<TimetableEntry> readEntryTimes(qint32 uid) {
    std::vector<TimetableEntry> entries;
    // Null and empty times are filtered in the query, so callers get only lanes that hold a time.
    // No order is asked for, and a heat appears once per lane found.
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 組, エントリータイム FROM 記録マスター WHERE UID = ? "
                       "AND エントリータイム IS NOT NULL AND エントリータイム <> ''"),
        {uid}, dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        entries.push_back({rs.value(QStringLiteral("組")).toInt(), rs.value(QStringLiteral("エントリータイム")).toString()});
    return entries;
}

TimetableSave saveStartTimes(const TimetableSelection& selection, const std::vector<TimetableSaveRow>& rows,
                             qint32* mismatch, std::vector<QString>* timesAfter) {
    // Stays Refused unless the before-step finds a more exact reason. The step captures it by
    // reference and sets it during save.run(), long after this line.
    TimetableSave refusal = TimetableSave::Refused;
    GuardedSave save;
    save.holdMarks({kProgrammeMark});
    // The rows' events must still be the selection's.
    save.before([&] {
        const std::vector<TimetableEvent> events = readTimetableEvents(selection);
        if (events.empty()) {
            refusal = TimetableSave::NoEvents;
            return false;
        }
        // The first event of each number, as a find on the selection gives it.
        QHash<qint32, qint32> uidOf;
        // Two events numbered 3 with UIDs 10 and 14, read in that order, leave 10 in the map; a
        // row holding UID 14 is then a mismatch.
        for (const TimetableEvent& e : events)
            if (!uidOf.contains(e.eventNumber)) uidOf.insert(e.eventNumber, e.uid);
        for (const TimetableSaveRow& row : rows) {
            // The -1 stands for a number no longer in the selection, so a vanished number and one
            // now carried by another event both end here.
            if (uidOf.value(row.event.eventNumber, -1) == row.event.uid) continue;
            if (mismatch) *mismatch = row.event.eventNumber;
            refusal = TimetableSave::Mismatch;
            return false;
        }
        return true;
    });
    const QList<SavedField> fields{{QStringLiteral("時間"), ShownAs::Value, QStringLiteral("開始時刻")}};
    for (const TimetableSaveRow& row : rows) {
        SavedRow saved;
        saved.table = QStringLiteral("プログラム");
        saved.where = QStringLiteral("UID = ?");
        saved.whereValues = {row.event.uid};
        saved.name = QStringLiteral("競技No") + QString::number(row.event.eventNumber);
        saved.fields = fields;
        saved.loaded = QVariantList{row.event.storedTime};
        // A row without a start shows its loaded time again. Loaded and shown are then equal, and
        // the row counts as unchanged: "09:10" loaded with no start gives "09:10" twice, while a
        // start of "09:25" gives a difference to write.
        saved.shown = QVariantList{row.start.value_or(row.event.storedTime)};
        save.add(saved);
    }
    switch (save.run()) {
    case GuardedSave::Saved:
        if (timesAfter) {
            timesAfter->clear();
            for (int i = 0; i < save.rowCount(); ++i) {
                // Rows were added to the save one for one and in order, so index i means the same
                // row in both. Without a new baseline the time as loaded is still the one to
                // compare with next.
                const std::optional<QVariantList>& after = save.baselineAfter(i);
                timesAfter->push_back(after ? after->value(0).toString() : rows[size_t(i)].event.storedTime);
            }
        }
        return TimetableSave::Saved;
    case GuardedSave::Declined: return TimetableSave::Declined;
    case GuardedSave::Refused: break;
    }
    return refusal;
}
