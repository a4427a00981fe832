#pragma once
// The two entry count sheets of all entered events, lists of the participants report
// (Rpt030300): "エントリー人数一覧", one line per entered-event key with its count in key
// order, and "競技順エントリー人数一覧", one line per key that has a 予選 or タイム決勝 event,
// in event-number order. 50 lines a page, a rule under every tenth. The fields of a line
// are joined by tabs; a tab advances to the next stop of 8 half-width places of the
// fixed-pitch report font, so captions and lines stand in columns.
#include <QString>
#include <QtGlobal>

class ReportTarget;

qint32 funRpt030300ALLCount(ReportTarget& target, qint32& firstPage, qint32& lastPage);
qint32 funRpt030300ALLOrder(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// The text with every tab replaced by the blanks up to the next stop of `stop` places,
// a double-byte character taking two places.
QString expandTabs(const QString& text, int stop = 8);
