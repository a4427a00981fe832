#pragma once
// The frame both results-by-event reports run in: meet settings, the chosen events,
// one reading of the meet for both passes, the pages planned once, the counting pass
// and the drawing of the pages asked for. Each report gives its page rules and how it
// draws a page.
#include <QString>
#include <optional>

#include "reports/EventResultData.h"
#include "reports/EventResultLayout.h"

class ReportTarget;

namespace eventresult {

class EventResultLayout {
public:
    virtual ~EventResultLayout() = default;
    // Whether the rows' laps are drawn, and so read.
    virtual bool drawsLaps() const = 0;
    // The page rules and row measures of an event.
    virtual PlannedEvent plan(const Event& e, const GameSetting& gs, ResultLineState& state) = 0;
    // Draws one page: header, footer and its rows.
    virtual void drawPage(ReportTarget& t, const Snapshot& snap, const PlannedPage& page, qint32 pageNo,
                          const GameSetting& gs, ResultLineState& state) = 0;
};

// Runs a results-by-event report under its procedure name for the events of the UIDs;
// without UIDs, for the events chosen in the programme list.
// Returns the page count; 0 after the no-data warning (or when the meet settings
// cannot be read); -1 after an error box (the job is abandoned). A database error
// while reading is tried once more after its message; a second failure ends the
// report. lastPage 0 on entry is set to the page count.
qint32 runEventResults(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                       const std::optional<std::vector<qint32>>& uids, const QString& procName,
                       EventResultLayout& layout);

}  // namespace eventresult
