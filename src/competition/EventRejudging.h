#pragma once
// The re-judging of the stored results of one event: its heading (lanes, table code,
// text), the rows it shows, and the judging run that writes the grade and standards of
// every row in one transaction per event, under the write mark 1016 (UID, heat) of each
// heat. A heat whose mark another screen or terminal holds is skipped and named.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

#include "competition/GradeJudging.h"

struct GameSetting;
class WriteMarkOwner;

// The event as the window heads it.
struct EventHead {
    qint32 eventNumber = 0;
    int lanes = 0;       // lane limit of the event's round
    qint16 table = 0;    // mt1100.iTable: 1 individual, 2 relay
    QString text;        // sex, distance, stroke, round and class name
};

// funGetEventHead: the heading of the event of that number; nullopt when the programme
// holds no such event. A database error reaches the caller as DbError.
std::optional<EventHead> funGetEventHead(qint32 eventNumber, const GameSetting& gs);

// funGetEventList: every other event number of the programme, ascending. A database
// error reaches the caller as DbError.
std::vector<qint32> funGetEventList(qint32 eventNumber);

// The status text of 事由入力ステータス: OK, 棄権, 失格, 途中棄権, Open; else empty.
QString rejudgeStatusText(const QVariant& status);

// One row of the event as the grid shows it, with its judgement once written.
struct RejudgeLine {
    qint32 uid = 0;
    qint32 heat = 0;
    qint32 lane = 0;
    QString status;
    QString number;
    QString name;
    QString affiliation;
    QString time;
    QString classNo;
    QString firstLeg;
    QString split;
    JudgeRowInput input;
    std::optional<JudgedRow> judged;  // set only when the judgement was written
};

// A heat left alone because another holder has its mark.
struct HeldHeat {
    qint32 eventNumber = 0;
    qint32 heat = 0;
};

struct EventRejudge {
    std::vector<RejudgeLine> lines;
    std::vector<HeldHeat> held;  // heats not judged: their mark is held elsewhere
    bool failed = false;         // a database error: nothing of the event was written
    bool stopped = false;        // a heat's mark could not be taken, and that was told: nothing written
    int errorNumber = 0;
    QString errorText;
};

// The rows of the event up to its lane limit, in heat and lane order. A database error
// reaches the caller as DbError.
std::vector<RejudgeLine> readRejudgeLines(const EventHead& head, const GameSetting& gs);

// subHeatJudge: reads the event's rows; when `choice` asks for a judgement, takes the
// heat marks for `owner`, then reads, judges and writes the rows in the event's one
// transaction, and releases the marks. A database error is trapped: the event is rolled back and the
// result says so.
EventRejudge subHeatJudge(const EventHead& head, const GameSetting& gs, const JudgeChoice& choice,
                          const WriteMarkOwner& owner);

// The notice of the heats skipped: "次の組は他の処理で記録データの登録中のため、判定
// していません。" and one line "競技No" number "　" heat "組" each.
QString heldHeatsNotice(const std::vector<HeldHeat>& held);

// The report of a failed event: "[subHeatJudge:" number "]" description, then that the
// event was not written and the run stopped.
QString failedEventNotice(qint32 eventNumber, int number, const QString& description);
