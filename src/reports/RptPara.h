#pragma once
// The para-swimming layouts of the start list and of the results by heat: one page per
// heat, a tall block per entrant, and the entrants of different classes in one heat
// marked off as numbered class groups (numbered on over the heats of an event that are
// drawn). The dispatch uses them for "Rpt030200" and "Rpt030502" when [Paralympics]
// Mode and Use are both on.
#include <QtGlobal>

#include <vector>

#include "report/ReportRegistry.h"

class ReportTarget;

// The start list: a block per lane with boxes for the place and the time to be written
// in by hand. The page contract of the start list: the page count (one page per heat in range),
// 0 after the no-data warning, -1 after an error box.
qint32 funRptParaStart(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view);

// The results by heat: the entrants of each heat gathered by class, each class group
// ranked by itself (only normal results with a time take a place; the others follow
// them), with lane, entrant, place, time or reason and new-record mark. heat 0 prints
// every heat, n > 0 heat n of the events that have it; the events are `uids` when
// given, else the events selected in the programme list. Draws the pages
// firstPage..lastPage (on the preview page only firstPage; on the printer a lastPage
// of 0 means every page) and returns the page count; 0 after the no-data warning; -1
// after an error box.
qint32 funRptParaResult(ReportTarget& target, qint32& firstPage, qint32& lastPage, qint32 heat,
                        const std::vector<qint32>* uids = nullptr);
