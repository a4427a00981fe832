#pragma once
// What the start-time timetable reads from and writes to the meet: the events of
// one day (optionally one half of it and one pool side) in event-number order,
// their entry times, and the save of their start times into プログラム.時間.
#include <QString>
#include <optional>
#include <vector>

#include "setup/StartTimetable.h"

// The events a load selects; the save selects them again the same way.
struct TimetableSelection {
    QString date;       // プログラム.日付, "yyyy/mm/dd"
    int half = 0;       // 午前午後: 0 any, 1 morning, 2 afternoon
    int side = 0;       // 競技面: 0 any, 1 A, 2 B
    bool classes = false;  // the meet uses classes: only events whose class exists
};

// The selected events. DbError reaches the caller.
std::vector<TimetableEvent> readTimetableEvents(const TimetableSelection& selection);

// What a read for the timetable found. Failed: the read's error has been shown under
// the procedure's name given; a failed read is never taken for one that found nothing.
enum class TimetableRead { Events, Empty, Failed };

// The meet as the timetable opens on it: whether it has events at all and, when it
// has, its first day (始期間, as stored; day 1 of the lists).
struct TimetableMeet {
    TimetableRead outcome = TimetableRead::Empty;
    QString firstDay;
};
TimetableMeet readTimetableMeet(const QString& procName);

// The selected events, as an outcome: Empty when no day is selected or the day has
// none of the selection.
struct TimetableEvents {
    TimetableRead outcome = TimetableRead::Empty;
    std::vector<TimetableEvent> events;
};
TimetableEvents loadTimetableEvents(const QString& procName, const TimetableSelection& selection);
// The entry times of an event's lanes that hold one (not Null, not empty).
std::vector<TimetableEntry> readEntryTimes(qint32 uid);

// One grid row to save: its event as loaded (with its time as stored then) and its
// start ("hh:mm"), or nothing when the row has no start (its stored time is left as
// it is).
struct TimetableSaveRow {
    TimetableEvent event;
    std::optional<QString> start;
};

enum class TimetableSave {
    Saved,
    NoEvents,   // the selection is empty now: nothing written
    Mismatch,   // a row's event is no longer the selection's event of its number: nothing written
    Refused,    // the programme's write mark is held elsewhere (the refusal was shown)
    Declined,   // the operator would not write over a time another writer stored: nothing written
};

// Writes the starts under write mark 1013 in one transaction: all rows or none. Only
// a start that differs from the time as loaded is written; where another writer (the
// programme screen, another terminal) stored another time meanwhile, the operator is
// asked first ("競技No3（開始時刻）"). `mismatch` receives the event number that was
// not found. After Saved, `timesAfter` receives each row's time as the next save
// compares with it, and as the screen shows it: the start written, as stored now, or the
// time as loaded for a row this save left alone. DbError reaches the caller after the
// rollback.
TimetableSave saveStartTimes(const TimetableSelection& selection, const std::vector<TimetableSaveRow>& rows,
                             qint32* mismatch = nullptr, std::vector<QString>* timesAfter = nullptr);
