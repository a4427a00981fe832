#pragma once
// The results by heat "Rpt030502" (組別競技結果): each heat of the chosen events on
// pages of its own, lane by lane with place, body, name and the result line, under a
// page header with the meet, the event, its record lines and the lap captions. It
// reads the open meet database and writes nothing.
#include <QString>
#include <QtGlobal>

#include <vector>

#include "report/ReportRegistry.h"

class ReportTarget;
struct GameSetting;

namespace startlist {
struct Event;
}
struct ResultLineState;

inline const QString kResultsByHeatId = QStringLiteral("Rpt030502");

// The report procedure: heat 0 prints every heat of every chosen event, heat n only
// heat n of the events that have it. The events are `uids` when given, else the
// events selected in the programme list. Draws the pages firstPage..lastPage (on the
// preview page only firstPage; on the printer a lastPage of 0 means every page) and
// returns the page count; 0 after the no-data warning; -1 after an error box.
qint32 funRpt030502(ReportTarget& target, qint32& firstPage, qint32& lastPage, qint32 heat,
                    const std::vector<qint32>* uids = nullptr);

// The report as the engine calls it: the heat chosen in the competition print dialog.
qint32 funRpt030502Dispatch(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view);

// The page header of a results-by-heat page: meet lines, page number, title, the event
// line with heat and class, the record lines, rules, column captions and the lap
// captions. Loads the event's lap figures into `state` (with laps printed).
void funRpt030502HDR(ReportTarget& target, const GameSetting& gs, const startlist::Event& event, qint32 page,
                     qint32 heat, ResultLineState& state);

// The lap figures a page header of the event loads into the state: with the meet's
// ラップ setting 1 or 2 those of funLapCount, a relay's count taken per leg; else the
// state is left as it is.
void loadEventLaps(const startlist::Event& event, ResultLineState& state);

// The height (mm) a result row takes: individual 11 + 4 x lapLines + 5 x markLines;
// relay 24 + 5 x markLines when only finish times are kept (ラップ 3), else
// 9 + 4 x lapLines + 5 x markLines. markLines is what the row's line printer returns.
qint16 funResultRowHeight(int kind, qint16 lapLines, qint16 markLines, qint16 lapSetting);

// The lap lines a row of the event takes on the page: individual distance/interval
// split lines of eight, relay four lines for every started 16 laps; 0 with finish
// times only or no splits. Throws as funLapCount does.
qint16 eventLapLines(const startlist::Event& event, const ResultLineState& state);

// Where the rows go: for each heat (in order) the heights of its rows. Every heat
// starts a page of its own; rows run from 50 mm and a row that would reach beyond
// 291 mm starts the next page of its heat. A heat without rows takes no page. Both the
// counting and the drawing pass take their pages from here.
struct PlacedResultRow {
    int heat = 0;   // index into the heats given
    int row = 0;    // index into that heat's rows
    double y = 0;
};
struct ResultPage {
    int heat = 0;
    std::vector<PlacedResultRow> rows;
};
inline constexpr double kResultRowsTop = 50.0;
inline constexpr double kResultRowsBottom = 291.0;
std::vector<ResultPage> layoutResultPages(const std::vector<std::vector<double>>& rowHeights);
