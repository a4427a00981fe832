#pragma once
// The programme list "Rpt010200" (競技順序): the meet's events one line each, 50 to a
// page, ordered by event number (glPrtPara(4) = 1) or by day. The events are those of
// the rows selected in the programme screen's grid, or every event when no row is
// selected there; what is printed comes from the stored programme.
#include <QString>
#include <QtGlobal>

class ProgrammeGridSource;
class ReportTarget;

inline const QString kProgrammeListId = QStringLiteral("Rpt010200");

// The report on the page contract. `grid` is the programme screen (nullptr when it is
// not open: every event is listed).
qint32 funRpt010200(ReportTarget& target, qint32& firstPage, qint32& lastPage, const ProgrammeGridSource* grid);

// The page header: page number, title and order note, column captions, rules and the
// footer. Returns 53, the y of the first line.
qint32 funRpt010200HDR(ReportTarget& target, const QString& fontName, qint32 page, bool classes,
                       bool printedNumbers, bool byNumber);
