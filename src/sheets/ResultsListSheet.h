#pragma once
// The results-list sheet (成績一覧表) of one sex: for every chosen event (and, with mixed
// events, its mixed event) a block of rows holding the first places side by side: name,
// main affiliation, time, record mark and tie text, for 1500 m the 800 m split, for
// relays the four legs and the first leg's split, and a school, grade or age note.
// Only normal results (status 0) with a real time are listed, equal times sharing a place
// ("(同n位)"). A block never runs over two pages (41 rows a page).
#include <QDate>
#include <QString>

#include "report/ResultsListSelection.h"
#include "sheets/BuiltSheet.h"

struct GameSetting;

// The rows of an individual block, a 1500 m block and a relay block.
inline constexpr int kPlainBlockRows = 4;
inline constexpr int kLongBlockRows = 6;
inline constexpr int kRelayBlockRows = 9;

// The label of the school print option for the printed header: "学校・学年印字",
// "学年印字      ", "年齢印字      "; "" for option 4.
QString resultsPrintMode(int schoolOption);

// "①" to "⑥" for 1 to 6, "" otherwise.
QString funCircledNumber(int n);

// Builds the sheet of sex 1 (boys) or 2 (girls). A build that stops (an unknown stroke,
// a database error) keeps the blocks written so far, closes its last page and carries the
// message to show in `error`.
BuiltSheet buildResultsSheet(int sex, const ResultsListSelection& selection, const GameSetting& settings);
