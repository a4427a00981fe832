#pragma once
// The entry counts of all entered events, shared by the count sheets and the count text
// files: one line per entered-event key with its count, in key order, or one line per
// key that has a 予選 or タイム決勝 event, in event-number order through the work table
// tblProgramtempt. The work table is a TEMP table of this connection, made afresh by
// every run: nothing is written into the meet file, and no two terminals share it.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace participants {

class Entrants;
struct EnteredKeyLists;

struct CountLine {
    QVariant eventNo;  // 競技番号 (competition order only)
    QVariant sex;
    QVariant stroke;
    QVariant distance;
    QVariant classNo;
    QString count;     // "  12 名", "   3 ﾁｰﾑ"
};

// A count as the lists print it: right-aligned in four, a blank, 名 or (relay) ﾁｰﾑ.
QString countText(qint64 count, bool relay);

// The keys with their counts: individual keys, then relay keys, each in key order.
std::vector<CountLine> keyCountLines(const EnteredKeyLists& keys, Entrants& entrants, bool useClasses);

// Makes tblProgramtempt afresh: one row for each key whose 予選 or タイム決勝 event is
// found (the one of the lowest event number), with that event's number, sex, stroke,
// trimmed distance and class, and the count of the event's own entrants. Returns the
// rows placed. Database errors reach the caller.
qint32 buildProgramWorkTable(const EnteredKeyLists& keys, Entrants& entrants, bool useClasses);

// The rows of tblProgramtempt in event-number order.
std::vector<CountLine> readProgramWorkTable();

// The fields of a line: the event number right-aligned in 5 bytes (competition order),
// the sex label, the stroke in exactly 14 bytes, the distance right-aligned in 5 bytes,
// the class name (where the meet uses classes) and the count. forFile: a comma or line
// break inside a value is made safe for the text files first.
QStringList countFields(const CountLine& line, bool withEventNumber, bool useClasses, bool forFile);

}  // namespace participants
