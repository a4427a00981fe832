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

namespace eventresult {
struct Event;
}

// Draws the head at the origin (x, y) in millimetres (the reports pass 10 and 5).
// classLine prints the class line: the chosen classes' names when not empty, else the
// event's class name. Whether laps are printed is the print parameter giLapPrint (1).
void SetHeader_Shu(ReportTarget& t, const eventresult::Event& e, const GameSetting& gs, qint32 x, qint32 y,
                   qint32 page, bool classLine, const QString& classNames);

// The y (mm from the page top) at which the head's closing rule stands: 47 with lap
// captions, 40 without.
double eventHeaderRuleY(const GameSetting& gs);
