#pragma once
// The record kinds (新記録名称) as the record-kinds screen reads and writes them:
// the ten kinds 1..10 of a record group (0 the priority group, 1..99 a class)
// and the five standard kinds (100 × n, n). Writing runs inside the caller's
// transaction, finds each kind by its key and adds it when missing; it never
// deletes a kind.
#include <QString>

#include <array>
#include <optional>

struct RecordKind {
    QString 記録名称;
    QString カナ;
    QString 対象;  // a school type (groups 0..99) or "0"/"1" (standards)
};

using GroupKinds = std::array<std::optional<RecordKind>, 10>;     // kinds 1..10; nullopt: none stored
using StandardKinds = std::array<std::optional<RecordKind>, 5>;   // standards 1..5

// The kinds of a group numbered 1..10 (a kind whose name is empty counts as none).
GroupKinds loadGroupKinds(int group);
// The standard kinds; a standard that is not stored exactly once is nullopt.
StandardKinds loadStandardKinds();
// The kind a standard n shows when it is missing: "標準１" .. "標準５", "Q1".., "0".
RecordKind defaultStandardKind(int n);

// Writes kinds 1..10 of the group and the five standard kinds.
void writeRecordKinds(int group, const std::array<RecordKind, 10>& kinds, const std::array<RecordKind, 5>& standards);
