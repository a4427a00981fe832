#pragma once
// One line of the JPNSYS result file RESULTS.DAT: 100 fields, one swimmer (individual
// events) or one relay team (relay events) of a heat. Fields 1-40 are each written
// without their trailing blanks and followed by ","; then the 60 lap fields, separated
// by ",", with none after the last; CP932, CR LF (the text line writer's).
//
//   1 sex, 2 stroke, 3 distance, 4 round (JpnsysCodes), 5 heat ("  1"), 6 lane (" 4"),
//   7 status, 8 class, 9 team name, 10 affiliation, 11-14 swimmer 1 (registration code,
//   sex, name, birth date), 15-26 swimmers 2-4 of a relay, 27 school kind, 28 grade,
//   29 day, 30 empty, 31 registered body, 32 reaction, 33-35 take-overs, 36 final time,
//   37 split, 38 and 39 record marks, 40 school kind and grade of a relay's first
//   swimmer, 41-100 the laps at every 25 m.
//
// The lines are built from the rows as read, so that every reader of the meet (the job,
// the benchmark's raw reads) writes the same bytes. A text never shifts a field: it goes
// through the text field writer's NoQuote rule, before it is cut to its width.
#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

// The event of the lines: its codes (JpnsysCodes) and day, as the programme row holds them.
struct ResultsDatEvent {
    QString sexCode;
    qint16 stroke = 0;
    qint16 distance = 0;
    qint16 round = 0;
    QVariant day;  // プログラム.日付
    bool relay() const;
};
// The codes of an event from its programme columns.
ResultsDatEvent resultsDatEvent(const QVariant& sex, const QVariant& stroke, const QVariant& distance,
                                const QVariant& round, const QVariant& day);

// One row of 記録マスター.
struct ResultsDatRow {
    int heat = 0;
    int lane = 0;
    qint32 swimmer = 0;  // the swimmer's number, or the relay team's
    QVariant classNo;
    QVariant status;     // 事由入力ステータス
    QVariant failedLeg;  // 失格泳者
    std::array<qint32, 4> legs{};
    QVariant reaction;
    std::array<QVariant, 3> takeOvers;  // 引継ぎ１-３
    QVariant goal;
    QVariant split;      // 中間記録
    QVariant recordMark;       // 新記録印刷マーク
    QVariant splitRecordMark;  // 中間新記録マーク
    std::array<QVariant, 3> laps;  // ラップ１-３
};

// The columns of a swimmer (選手マスター) the lines take.
struct ResultsDatSwimmer {
    QVariant sex, name, birth, newFedCode, school, grade, registeredBody;
    QVariant affiliation;  // the name of the main affiliation (funMainShozokuSlot); Null when none
};

// The columns of a relay team (チームマスター) the lines take.
struct ResultsDatTeam {
    QVariant name, affiliationNo, school, registeredBody, memberBody;
};

// The swimmers, relay teams and affiliation names (所属.所属名) by their numbers.
struct ResultsDatPeople {
    QHash<qint32, ResultsDatSwimmer> swimmers;
    QHash<qint32, ResultsDatTeam> teams;
    QHash<qint32, QVariant> affiliations;
};

// The line of a row, without its line end. `classes`: the meet uses classes.
QString resultsDatLine(const ResultsDatEvent& event, const ResultsDatRow& row, const ResultsDatPeople& people,
                       bool classes);
