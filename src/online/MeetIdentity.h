#pragma once
// The meet a timing record belongs to: the identity the meet carries inside its file
// (StoredMeetIdentity.h: made new when the meet is created, initialised or restored from
// another meet's set, whatever path leads to the file) and its name as the staff know it
// (the file's name and the meet's title), for the lists that name a record's meet.
#include <QString>

struct MeetIdentity {
    QString identity;  // "" when no meet is open, or while the open meet's cannot be had
    QString name;

    // The meet open now (the main database); empty when none is. A meet opened without
    // its identity yet is given one here, unless a transaction is pending.
    static MeetIdentity open();
};
