#pragma once
// The judging of one stored result: the qualifying grade (資格級) from the class tables
// CLASS / CLASSAGE by the swimmer's age, sex, stroke and distance, and the standards
// (標準１-５ by the final time, 中間標準１-５ by the split) from 新記録, named by
// 新記録名称. The event is prepared once (prepareJudgeEvent), then each row is judged
// into a JudgedRow that says which columns to write and what the grid shows.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <optional>

#include "meet/ProgSetting.h"

struct GameSetting;

// Which judgements the operator ticked.
struct JudgeChoice {
    bool grade = false;      // 資格級の判定
    bool standards = false;  // 標準タイムの判定
    bool any() const { return grade || standards; }
};

// Standard n (1-5) as its name row in 新記録名称 (group 100 n, name number n) gives it.
struct StandardSlot {
    qint16 number = 0;  // n when the name row exists exactly once, else 0
    QString name;       // 記録名称, exactly 10 bytes
    QString kana;       // カナ, exactly 2 bytes
};
using StandardSlots = std::array<StandardSlot, 5>;

// The five standard slots from 新記録名称. A database error reaches the caller as DbError.
StandardSlots subGetStdNames();

// What the judging needs of the event and the meet, prepared before the event's rows.
struct JudgeEvent {
    ProgSetting ps;
    bool found = false;      // the event's record loaded
    QString splitStroke;     // the stroke and distance texts the split is judged against;
    QString splitDistance;   // both empty when the event has no split standards
    qint16 leadStroke = 0;   // a relay's grade: the lead-off swimmer's stroke code
    qint16 leadDistance = 0; // and distance code; 0 when there are none
    bool byBirthDate = true; // iBaseAge 1: ages from the birth date, else from school and grade
    QDate referenceDate;     // the meet's (meetReferenceDate)
    StandardSlots standardSlots;  // read once per event when the standards are judged
};

// Loads the event by its number (funGetProgSetting shows its own message when it
// cannot) and prepares the split and lead-off codes for the judgements chosen.
// A database error reading the standard names reaches the caller as DbError.
JudgeEvent prepareJudgeEvent(qint32 eventNumber, const GameSetting& gs, const JudgeChoice& choice);

// The split standards' stroke and distance texts and the relay's lead-off codes, from
// the event's codes alone.
void setSplitAndLeadOff(JudgeEvent& event, const JudgeChoice& choice);

// One stored result row as the judging reads it.
struct JudgeRowInput {
    qint32 number = 0;   // 選手番号 (the team's number in a relay)
    QVariant status;     // 事由入力ステータス
    QVariant goal;       // ゴール
    QVariant split;      // 中間記録
    QVariant birth;      // the row's own swimmer: 生年月日, 学校, 学年
    QVariant school;
    QVariant grade;
    QVariant firstLeg;   // 第１泳者
};

// The judgement of one row: the columns to write (nullopt leaves a column as stored)
// and the texts of the grid's judged cells.
struct JudgedRow {
    std::optional<QString> grade;                       // 資格級
    std::array<std::optional<QString>, 5> standards;    // 標準１-５
    std::array<std::optional<QString>, 5> splitStandards;  // 中間標準１-５
    QString gradeCell;
    std::array<QString, 5> standardCells;
    std::array<QString, 5> splitCells;
    bool writesAnything() const;
};

// True when the row is cleared rather than judged: no swimmer, a status other than 0
// (Null too), or no final time.
bool judgeClears(const JudgeRowInput& row);

// Judges one row. Reads the class, grade-age, swimmer and standard tables; a database
// error reaches the caller as DbError.
JudgedRow judgeRow(const JudgeEvent& event, const JudgeChoice& choice, const JudgeRowInput& row);

// Writes the judged columns of the record-master row (UID, 組, 水路), by column name.
// A database error reaches the caller as DbError.
void writeJudgedRow(qint32 uid, qint32 heat, qint32 lane, const JudgedRow& judged);
