#pragma once
// The record kinds (新記録名称) as the record-kinds screen reads and writes them:
// the ten kinds 1..10 of a record group (0 the priority group, 1..99 a class)
// and the five standard kinds (100 × n, n). A save writes, inside the caller's
// guarded save, only the kinds the screen changed, finds each by its key and adds
// it when missing; it never deletes a kind.
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>

class GuardedSave;

struct RecordKind {
    QString 記録名称;
    QString カナ;
    QString 対象;  // a school type (groups 0..99) or "0"/"1" (standards)
};

// A kind's slot as the screen loads it.
struct KindSlot {
    // What the screen shows: none for an empty slot (a group's kind without a name, a
    // standard not stored exactly once).
    std::optional<RecordKind> kind;
    // The first row stored under the slot's number (記録名称, カナ, 対象); none: no row.
    std::optional<QVariantList> stored;
};
using GroupKinds = std::array<KindSlot, 10>;    // kinds 1..10
using StandardKinds = std::array<KindSlot, 5>;  // standards 1..5

GroupKinds loadGroupKinds(int group);
StandardKinds loadStandardKinds();
// The kind a standard n shows when it is missing: "標準１" .. "標準５", "Q1".., "0".
RecordKind defaultStandardKind(int n);

// A slot as the screen holds it at the save: as stored when it was loaded, what its
// cells gave then, and what they give now.
struct KindEdit {
    std::optional<QVariantList> stored;
    RecordKind atLoad;
    RecordKind now;
};

// Adds the save of kinds 1..10 of `group` and of the five standard kinds: each slot the
// screen changed, with the fields it changed. A slot not stored at the load is changed
// only where the operator changed what the screen showed for it (a kind's empty row, a
// standard's default); a standard not stored is stored as shown when no one stored it
// meanwhile. The question names a slot "優先順3" or "標準記録3". The save's rows are the
// kinds 1..10, then the standards 1..5.
void addRecordKinds(GuardedSave& save, int group, const std::array<KindEdit, 10>& kinds,
                    const std::array<KindEdit, 5>& standards);
// Adds the slots 1..10 of `group` that are not stored, empty, so that a group saved once
// has all ten (inside the caller's transaction).
void fillMissingKindSlots(int group);
