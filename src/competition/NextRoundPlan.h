#pragma once
// The placement rules of the rounds after the preliminaries, without a database: who
// swims the final (and the B final) or the semi-final and in which lane, who are the
// alternates, which finishers share an equal-time mark, which ties need a riri-off,
// and where the members of a riri-off sit.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

#include "competition/LaneOrder.h"

// One row of the finisher list, fastest first.
struct FinisherRow {
    qint32 number = 0;                         // swimmer or relay team number
    QString name;                              // shown only
    QString time;                              // the listed time; empty when none
    QString classText;                         // "3:クラス名" with classes, else ""
    QString legs = QStringLiteral("0:0:0:0");  // relay legs joined by ":"
    bool absent = false;                       // 不参加 ticked

    // The class number before the ":" of the class text; 0 when none.
    qint16 classNo() const;
    // Takes part in the next round: not ticked 不参加 and listed with a time. A
    // finisher listed without one (no time, or none that is a time) is never seeded.
    bool qualifies() const;
};

// A riri-off group: indexes into the finisher list, in list order, and the time
// they share.
struct RiriOffGroup {
    std::vector<int> members;
    QString tieTime;
};

// Where the finishers go. Heats are counted from 1, lanes from 1 to `lanes`.
struct NextRoundPlan {
    int heats = 1;
    int lanes = 8;
    std::vector<std::vector<int>> seat;  // [heat - 1][lane - 1]: finisher index or -1
    std::vector<int> alternates;         // finisher indexes, lanes 50, 51, ...
    std::vector<QString> marks;          // per finisher: "*a", "*b" ... or ""
    // Ties that need a riri-off. A final finds at most two (the first after its
    // qualifiers, the second after its alternates); a semi-final at most one.
    std::vector<RiriOffGroup> ririOffs;
    bool noUsableLane = false;  // every lane of the round is closed: nothing to seed

    int at(int heat, int lane) const { return seat[size_t(heat - 1)][size_t(lane - 1)]; }
};

// The round a final is seeded into.
struct FinalRounds {
    QString target;  // 決勝 or Ａ決勝, trimmed
    QString bFinal;  // Ｂ決勝 when a B final is chosen, else ""
};

// A final (and its B final): the fastest active finishers fill the target centre-out,
// the next ones the B final (heat 1 of two); then two or three alternates.
NextRoundPlan planFinal(const std::vector<FinisherRow>& rows, const LaneLayout& layout, const FinalRounds& rounds);

// A semi-final: the qualifiers dealt over one or two heats (odd places into heat 2,
// even places into heat 1, lanes centre-out, closed lanes passed over), up to three
// alternates, and a riri-off when the first alternate ties with the last qualifier.
NextRoundPlan planSemiFinal(const std::vector<FinisherRow>& rows, const LaneLayout& layout);

// The seats of a riri-off: the members handed in take the centre-out lanes of the
// usable lanes in order; those beyond the usable lanes are left out.
struct RiriOffSeats {
    std::vector<int> laneOf;  // per member seated: its lane
    std::vector<int> leftOut; // indexes of the members without a lane
};
RiriOffSeats seatRiriOff(int members, const LaneLayout& layout);
