#pragma once
// funNewRecUpdate: brings the new records set in this meet into 新記録. Every result
// of 記録マスター marked for its final time (新記録印刷マーク) or its split
// (中間新記録マーク) becomes a candidate (time, stroke, distance, sex, school, holder,
// affiliation); each candidate is offered, fastest first, to the record rows of its
// sex, stroke and distance of a name whose 新 its marks hold (never for a ﾀｲ) and that
// the swimmer or team may hold (the kind's 対象 and class). Each row decides by itself,
// by its own time and the swim it names, never by a name its marks share with a row of
// another group: a row whose time is slower takes it, with the event's day and the
// meet's venue; a row whose time is the same takes it only when the row names that swim
// (the earliest swim of its holder on its day with its time), and writes it anew, or
// when a later swim of that time broke it in this run: of swims of one time that broke a
// record the earliest holds it. A tie takes nothing from any row's holder. Everything in
// one transaction under the write mark of 新記録.
//
// Left out: results withdrawn or disqualified (事由入力ステータス 1, 2, 3), candidates
// under one second, individual splits other than the 800 m of a 1500 m freestyle, relay
// splits of a distance without a lead-off leg (other than 100, 200, 400, 800 m), record
// rows holding no time text at all (Null or blanks).
#include <QString>

class ExchangeProgress;
struct GameSetting;

enum class RecordUpdateOutcome {
    Updated,        // every candidate offered; the rows taken are committed
    NothingMarked,  // no result marked with a 新 of a record: nothing shown, nothing changed
    Failed,         // after the box that says why; nothing changed
};

struct RecordUpdateResult {
    RecordUpdateOutcome outcome = RecordUpdateOutcome::Failed;
    qint64 candidates = 0;  // candidates offered: times whose marks hold a 新 of a record they reach
    qint64 written = 0;     // record rows written (a row taking two candidates counts twice)
};

// The venue and the affiliation slot come from the settings the screen loaded.
RecordUpdateResult funNewRecUpdate(const GameSetting& settings, ExchangeProgress& progress);
