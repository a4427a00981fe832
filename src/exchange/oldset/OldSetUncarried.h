#pragma once
// What of a meet the old-system set has no place for at all: a relay team's affiliation,
// sex, event, distance and entry time; the programme's start times and points used; which
// final follows which preliminary; the point table; who set each record, on which day,
// for which affiliation and where (the set carries its time alone, so a result equal to a
// restored record is a tie). Each is named as the screens name it.
//
// The copy names, before it writes, those of them the meet holds (a value other than the
// one a restore gives back); the restore names those it set to their defaults. Each table
// is asked once, whatever the number of its rows.
#include <QStringList>

class Database;

class OldSetUncarried {
public:
    // The copy: one line for each part the meet holds, and only its parts that hold a value.
    static QStringList heldBy(Database& db);

    // The restore, of the rebuilt meet: one line for each part whose rows came back with
    // their defaults. `hadPointTable`: the meet held a point table before it was emptied.
    static QStringList defaultedIn(Database& db, bool hadPointTable);

    // Whether the meet holds a point table.
    static bool holdsPointTable(Database& db);

    // The heading of the restore's lines in its closing message.
    static QString defaultedHeading();
};
