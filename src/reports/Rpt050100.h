#pragma once
// The qualifying-grade ranking "Rpt050100": every normal result that reached a
// qualifying grade from the lowest grade chosen up (giQRankGrade, 0 every grade), in the
// order chosen (giQRankSort), best grade first, one line each: the grade with the
// swimmer's sex, the swimmer (a relay's first swimmer, marked 第1泳者), affiliation,
// school, the time, the first record mark, and the event's (a relay's first leg's)
// distance and stroke, round and class. 60 lines a page.
#include <QString>

class ReportTarget;

inline const QString kQualifyingRankId = QStringLiteral("Rpt050100");

#include <utility>
#include <vector>

// The rows of each page, first and end (one past the last): 60 a page. The one layout
// both the counting and the drawing use.
std::vector<std::pair<size_t, size_t>> planRankPages(size_t rowCount);

// The report procedure (page contract of the report registry).
qint32 funRpt050100(ReportTarget& target, qint32& firstPage, qint32& lastPage);
