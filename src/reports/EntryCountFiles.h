#pragma once
// The entry count text files of all entered events: "EntryALLCount_YYMMDD.txt", one line
// per entered-event key with its count in key order, and "EntryALLOrder_YYMMDD.txt", one
// line per key with a 予選 or タイム決勝 event, in event-number order. Written like the
// participants files (CP932, CR LF, under a temporary name until complete).
#include <QDate>
#include <QString>

// False after the no-data warning ("RptCSV07") or an error box naming the failure.
bool RptCSV07ALLCount(const QString& folder, const QDate& today = QDate::currentDate());
bool RptCSV07ALLOrder(const QString& folder, const QDate& today = QDate::currentDate());
