#pragma once
// The query texts that several report procedures share: the rows of the record
// master with swimmer, team and body names (funRptQuerySQL), and the selection of the
// events chosen in the programme list window (funRptSelectSQL). The texts are
// parameter queries: the caller makes a QueryDef of the text and sets its parameters.
#include <QString>
#include <QVariantList>

#include <vector>

class IProgrammeList;

// The text of the named query ("RPT03020001", "RPT03020002", "RPT030501",
// "RPT030502", "RPT030504"; any case); laneCount is used by "RPT030502" only. The
// results-by-event texts take the sex filter and the class list as they stand now.
// A name outside these gives "".
QString funRptQuerySQL(const QString& queryName, qint16 laneCount = 0);

// The text of "RPT030501" for one event of that sex (1 men, 2 women, 3 mixed): the
// sex chosen in the print dialog (giSexFilter) restricts a mixed event only.
QString eventResultsSQL(qint32 eventSex);

// The rows of "RPT030501"/"RPT030504", every lane and either sex, of all the events of
// the UIDs in one text without parameters, grouped by event in result order; the class
// list as it stands now. It has the columns the results-by-event reports read, not all
// of the query's.
QString eventResultsOfUidsSQL(const std::vector<qint32>& uids);

// Writes into sql the SELECT of the events selected in the programme list (the open
// window's when list is null), in list order, and returns their number. With no event
// selected the statement finds no row.
qint16 funRptSelectSQL(QString& sql, const IProgrammeList* list = nullptr);

// The class numbers of gsClassList as whole numbers; entries that are no whole
// number are left out.
QVariantList classListNumbers(const QString& classList);
