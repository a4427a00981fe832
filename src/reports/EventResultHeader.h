#pragma once
// The head of a results-by-event page (SetHeader_Shu): meet heading, page number,
// title, the event line, the previous round's number, the class, the two record lines
// and the column captions between a heavy and a light rule, with the lap distances
// when the results are printed with laps. Draws only; what it shows of the database
// was read with the event (eventresult::readSnapshot).
#include <QString>
#include <QtGlobal>

class ReportTarget;
struct GameSetting;
struct ResultLineState;

namespace eventresult {
struct Event;
}

// Draws the head at the origin (x, y) in millimetres (the reports pass 10 and 5).
// classLine prints the class line: the chosen classes' names when not empty, else the
// event's class name. Whether laps are printed is the print parameter (state.lapPrint,
// giLapPrint 1). With lap captions it leaves the event's split count in state.lapCount
// (per leg for a relay) for the rows of the page.
// The split figures the head works out for its lap captions (laps printed, not
// finish times only): the event's split count into state.lapCount, per leg for a
// relay, and the interval. False when it shows no lap caption.
bool headerLapFigures(const eventresult::Event& e, const GameSetting& gs, ResultLineState& state, qint16& interval);

void SetHeader_Shu(ReportTarget& t, const eventresult::Event& e, const GameSetting& gs, ResultLineState& state,
                   qint32 x, qint32 y, qint32 page, bool classLine, const QString& classNames);

