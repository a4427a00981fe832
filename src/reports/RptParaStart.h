#pragma once
// The start list in the para-swimming layout: one page per heat, a tall block per lane
// with boxes for the place and the time to be written in by hand, and the entrants of
// different classes in one heat marked off as numbered class groups. The dispatch uses
// it for "Rpt030200" when [Paralympics] Mode and Use are both on.
#include <QtGlobal>

#include "report/ReportRegistry.h"

class ReportTarget;

// The page contract of the start list: the page count (one page per heat in range),
// 0 after the no-data warning, -1 after an error box.
qint32 funRptParaStart(ReportTarget& target, qint32& firstPage, qint32& lastPage, DispatchView view);
