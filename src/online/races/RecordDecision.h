#pragma once
// What the operator decided about a received record that would write over a time, and
// what the decision named: the heat, the lane, the cell, what the cell held when asked
// and the time the record writes. It is kept with the record, on disk (the receive
// journal), and holds only while what it named is there:
//   - Yes: the record writes over what the cell held when asked (RecordGuard, with the
//     permission), as long as the cell still holds it;
//   - KeepStored (No to a time stored, or written elsewhere): the record writes nothing
//     and is not asked about again while the cell still holds that time;
//   - KeepTyped (No to a time the operator typed): the record writes nothing while the
//     typed time is on the screen; once it is gone unsaved, the record is taken into an
//     empty cell or asked about as any record.
#include <QString>

#include "online/races/RecordGuard.h"
#include "online/races/TimingRaces.h"

struct RecordDecision {
    enum Kind : int { None = 0, Yes = 1, KeepStored = 2, KeepTyped = 3 };
    Kind kind = None;
    RaceHeat heat;            // the heat whose cell it named
    RecordPermission named;   // the lane, the cell, what it held and the record's time

    explicit operator bool() const { return kind != None; }
    bool keeps() const { return kind == KeepStored || kind == KeepTyped; }
    // The operator's Yes for heat `shown`, as the guard takes it; nothing otherwise.
    std::optional<RecordPermission> permission(const RaceHeat& shown) const {
        if (kind != Yes || heat != shown) return std::nullopt;
        return named;
    }
    // A No that still holds: the record would write cell `cell` of lane `lane` of heat
    // `shown`, which holds `holds`, as it did when the operator kept it.
    bool keepsCell(const RaceHeat& shown, int lane, int cell, const QString& holds) const {
        return keeps() && heat == shown && named.lane == lane && named.cell == cell &&
               sameCellValue(cell, named.holds, holds);
    }
    friend bool operator==(const RecordDecision& a, const RecordDecision& b) {
        return a.kind == b.kind && a.heat == b.heat && a.named.lane == b.named.lane && a.named.cell == b.named.cell &&
               a.named.holds == b.named.holds && a.named.value == b.named.value;
    }
};
