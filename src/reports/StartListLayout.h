#pragma once
// The pages of a start list: which heats and which alternates go on which page, at
// which offsets. The counting pass and the drawing pass both walk the plan made here,
// so the page count always equals the pages drawn.
#include <QString>
#include <QtGlobal>

#include <vector>

namespace startlist {

// Millimetres of the page: origin (10, 5), rows of 4 mm, a body of 240 mm.
inline constexpr double kBodyHeight = 240.0;
inline constexpr double kRelayLanePitch = 22.0;
inline constexpr double kAlternatePitch = 8.0;
// Alternate relay teams that fit on one page (the tenth team's last leg at 268 mm).
inline constexpr int kRelayAlternatesPerPage = 10;

enum class Round { Heats, TimedFinal, SemiFinal, SwimOff, Final };

// The round of a programme's 予決 (trailing blanks removed). Any text outside the
// table is a final.
Round roundOf(const QString& roundText);
// 予選 and タイム決勝 print entry times; every other round the previous round's time.
bool usesEntryTime(Round r);
// Whether the round prints a heat label ("N組").
bool hasHeatLabel(Round r);
// Heats per page of an individual event: ⌊60 / (L + 2)⌋ in heats and timed finals,
// 2 in semi-finals, 1 in every other round.
int heatsPerPage(Round r, int lanes);
// Pitch between two lanes of an individual event: 4 mm in heats, timed finals and
// semi-finals, 8 mm in finals.
double individualLanePitch(Round r);
// Whether an individual event of this round prints its alternates under its last heat.
bool printsIndividualAlternates(Round r);
// Body top below the page origin: 42 mm individual, 45 mm relay.
double bodyTop(bool relay);
// The y of the thin rule under the captions; the footer rule lies 240 mm lower.
inline double bodyRuleY(bool relay) { return 5 + bodyTop(relay); }
inline double footerY(bool relay) { return bodyRuleY(relay) + kBodyHeight; }

// What the plan needs to know of one event.
struct EventShape {
    bool relay = false;
    Round round = Round::Heats;
    int lanes = 8;               // L
    int heatCount = 0;           // プログラム.組
    int alternates = 0;          // rows of heat 1 at lanes 50 and up
    bool anyAlternateRow = false;  // rows at lanes 50 and up in any heat
};

// One block on a page.
struct Block {
    enum Kind { Heat, IndividualAlternates, RelayAlternates };
    Kind kind = Heat;
    int heat = 0;            // Heat: the heat number
    bool lastHeat = false;   // Heat: the last heat of the range
    double offset = 0;       // Heat: heat offset B (mm)
    int firstAlternate = 0;  // alternates: index (from 0) of the first one on this page
    int alternateCount = 0;  // alternates: how many on this page
    double ruleY = 0;        // IndividualAlternates: the rule, 0 on a continuation page
    double firstLineY = 0;   // alternates: y of the first one on this page
};

struct Page {
    int event = 0;  // index into the events
    std::vector<Block> blocks;
};

// The pages of the events for the heats firstHeat..lastHeat.
std::vector<Page> planStartList(const std::vector<EventShape>& events, qint32 firstHeat, qint32 lastHeat);

}  // namespace startlist
