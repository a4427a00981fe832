#pragma once
// The records a result on the intake screen is judged against: the event's records
// (new record or tie of the final time and of the split), loaded with every load of
// the heat, and the names of the five standards in use.
#include <QString>

#include <array>
#include <vector>

#include "meet/RecordHolder.h"

struct ProgSetting;

// One record of the event, as the records grid shows it.
struct IntakeRecordRow {
    QString groupText;   // "優先" for group 0, else the group number
    QString className;
    QString name;        // 記録名称
    QString kana;        // the short name
    QString time;        // shown form
    QString target;      // 対象
    int group = 0;       // 記録区分番号: 0 priority records, a class number for class records
    int nameNo = 0;      // 記録名称番号
    int category = 0;    // record category of the target; 5 applies to every entrant
    int kind = 0;        // 0 a record of the final time, 1 of the split
    QString sexName;
    int sexCode = 0;
    RecordHolder holder;  // who the record names as its holder, and the day it was set
};

// GetNewRec for the event: its own records, then those of the split (a freestyle
// 1500 m's 800 m, a relay's first leg). A database error is shown ("[GetNewRec:..."),
// and it or a code look-up that shows its own failure stops the read: ShownFailure
// reaches the caller.
std::vector<IntakeRecordRow> subLoadNewRec(const ProgSetting& prog);

// The standards 1-5 in use (use[n] = n), with their names (10 bytes) and marks (2 bytes).
// A database error is shown ("[subGetStdName:...") and stops the read: ShownFailure
// reaches the caller.
struct IntakeStandards {
    std::array<int, 6> use{};
    std::array<QString, 6> name;
    std::array<QString, 6> mark;
};
IntakeStandards subGetStdName();

// The new records and ties of one time swum by `swim`: the record names ("新" or "ﾀｲ" and
// the name) and the short names ("T" for a tie), 10 bytes each, in the rows' order. A time
// equal to a record that this swim itself set is its "新" (recordReach). A database error
// reaches the caller as DbError.
struct NewRecordMarks {
    QString names;
    QString shorts;
    int count() const;
};
NewRecordMarks judgeNewRecords(const std::vector<IntakeRecordRow>& rows, int kind, int sexCode, int category,
                               int classNo, const QString& time, const JudgedSwim& swim);

// The items of a new-record drop-down for a mark text of 10-byte pieces: an empty item
// and one per piece.
QStringList markItems(const QString& marks);
