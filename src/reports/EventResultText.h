#pragma once
// The columns of a results-by-event row that both results-by-event reports share,
// beside the shared result-row rules of the result lines: the row's head (place, heat
// and lane, body, name), the swimmer's columns, the mark columns, the relay's lead-off
// time, the first swimmer's school and the information line by the event's
// information option.
#include <QDate>
#include <QString>
#include <QVariant>

class ReportTarget;
struct GameSetting;
struct ResultLineState;
struct ResultRow;

namespace eventresult {

struct Event;
struct FirstSwimmer;
struct Row;

// Draws the head of a row at y: its place (when it takes one), heat and lane, body and
// the swimmer's or team's name.
void drawRowHead(ReportTarget& t, const Event& e, const Row& placed, double y, const GameSetting& gs);
// Draws a swimmer's affiliation, birth date (giBirthPrint) and school column at y.
void drawSwimmerColumns(ReportTarget& t, const ResultRow& row, double y, const ResultLineState& state);

// A status or reason code of a row; Null gives nullValue.
int codeOf(const QVariant& value, int nullValue = 0);
// "組/水路" as the rows print it: " 1/ 4".
QString heatLaneText(const ResultRow& row);
// The event's distance is 1500 m.
bool isFifteenHundred(const Event& e);
// The mark column beside the final time (results without laps).
QString finalMarkColumn(const ResultRow& row, bool relay);
// The mark column beside the split (individual 1500 m) or the lead-off time (relay).
QString splitMarkColumn(const ResultRow& row, bool relay);
// A relay's lead-off time prints: not withdrawn or stopped, not disqualified on leg 1.
bool leadOffStands(const ResultRow& row);
// The first swimmer's school, grade or age column, closed by ")".
QString firstSwimmerSchool(qint16 schoolMode, const FirstSwimmer& s, const QDate& reference);
// The information line of a row by giInfoEvent: grade, marks, standards, and the split's
// (individual) or the first swimmer's (relay) after its separator.
QString informationLine(const ResultRow& row, const Event& e);

}  // namespace eventresult
