#pragma once
// The new-record marks of a lane row of the heat editor: the record lines an event's
// results are judged against (loaded once per editor), and the print, scoreboard and
// split marks of one result computed from them.
#include <QString>

#include <vector>

#include "competition/HeatRows.h"
#include "meet/RecordHolder.h"

struct ProgSetting;

// One record line (one row of the editor's record table).
struct NewRecLine {
    QString groupText;   // "優先" for a priority record, else the group number
    QString className;   // only when the meet uses classes
    QString name;        // 記録名称 (世界, 日本, 大会 ...)
    QString code;        // カナ: the short code (WR, NR, GR ...)
    QString time;        // the record shown: funTimeConv mode 1 (blanks for "99:99.99")
    QString target;      // 対象
    int group = 0;       // 記録区分番号
    int nameNo = 0;      // 記録名称番号
    int category = 5;    // school-kind code of the target; 5 applies to every entrant
    int use = 0;         // 0 the event's own records, 1 split records
    QString sexName;
    int sex = 0;
    RecordHolder holder;  // who the record names as its holder, and the day it was set
};

// subNewRecSet: the records of the event (records of groups 0-99, of the event's sex or
// of every sex for a mixed event), then the split records: the 800 m 自由形 records of a
// 1500 m 自由形, the leg records of a relay (自由形) or medley relay (背泳ぎ). A database
// error reaches the caller as DbError; a code look-up that showed its error (a record's
// target school kind, the split's stroke or distance) as ShownFailure.
std::vector<NewRecLine> subNewRecSet(const ProgSetting& event, bool classUse);
// GetNewRec: the records of one stroke and distance, appended to `lines`.
void GetNewRec(std::vector<NewRecLine>& lines, int use, const QString& stroke, const QString& distance,
               int eventSex, bool classUse);

// What the marks of one lane row are computed from: cells of the row, and its final time
// and its split as swims (who a record each set would name, the time, and the result
// each is).
struct LaneMarkInput {
    QString status;        // column 11
    QString classCell;     // column 6
    QString entrantSchool; // column 100
    QString swimmerSchool; // column 101
    QString swimmerSex;    // column 102
    QString teamSex;       // column 104
    QString finalTime;     // column 8, right-trimmed
    QString splitTime;     // the split lap, "" for none
    JudgedSwim finalSwim;
    JudgedSwim splitSwim;
};

// Where a lane row of the heat editor is swum: the event (UID), the heat and the lane.
struct LanePlace {
    qint32 uid = 0, heat = 0, lane = 0;
};

// The marks' input as a lane of the heat editor holds it at `place` on `day` (the
// event's), the split read from column `splitColumn` (0: none). The swimmer's name and
// affiliation are the lane's; a relay's holder is named by its legs, whose names are read
// from the swimmer master. A database error reaches the caller as DbError.
LaneMarkInput laneMarkInput(const HeatLane& lane, const LanePlace& place, int splitColumn, bool relay,
                            const QString& day);

// A record line a swim reaches: broken, or equalled.
struct ReachedRecord {
    const NewRecLine* line = nullptr;
    RecordReach reach = RecordReach::None;
};
// The record lines of `use` (0 the final time's, 1 the split's) that `time`, swum by
// `swim`, breaks or equals, in the lines' order: a line of the swim's sex (its last
// digit, -1 for none), of every entrant (category 5) or of the swim's `category`, and,
// where the meet splits classes (`classUse`), a priority line (group 0) or one of the
// swim's `classNo`. A time equal to a record that this swim itself set is its "新"
// (recordReach); no time on either side reaches nothing. The one judgement of the heat
// editor and the result intake, which each write the marks in their own form.
std::vector<ReachedRecord> recordsReached(const std::vector<NewRecLine>& lines, int use, int sex, int category,
                                          bool classUse, int classNo, const QString& time, const JudgedSwim& swim);

// The three marks, each exactly 30 bytes (CP932).
struct LaneMarks {
    QString print;  // column 10, 新記録印刷マーク
    QString board;  // column 99, 新記録電光マーク
    QString split;  // column 77, 中間新記録マーク
};

// The marks of lane `lane` of heat `heat` of the heat editor's event (`prog` its programme
// row), as the lane's cells `cells` hold its result, judged against `lines`: how the
// screen marks a lane as its result is typed, and how a save judges the lanes it writes.
// A database error reaches the caller as DbError.
LaneMarks judgeHeatLane(const std::vector<NewRecLine>& lines, const HeatEvent& event, const ProgSetting& prog,
                        int heat, int lane, const HeatLane& cells);

// subNewRecMark: only a normal result (status 0) is marked; a mark whose time is empty
// is blank; a record without a time is never broken or equalled; a time equal to a
// record that the lane's swim itself set (recordReach) keeps its "新". `twoPasses` is
// true for a relay and a 1500 m 自由形 (the split is judged), `relay` for a relay. A
// database error reaches the caller as DbError.
LaneMarks subNewRecMark(const std::vector<NewRecLine>& lines, const LaneMarkInput& row, bool classUse, bool relay,
                        bool twoPasses);
