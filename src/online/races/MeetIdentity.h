#pragma once
// The meet a timing record belongs to: the identity the meet carries inside its file
// (StoredMeetIdentity.h: made new when the meet is created, initialised or restored from
// another meet's set, whatever path leads to the file) and its name as the staff know it
// (the file's name and the meet's title), for the lists that name a record's meet.
//
// What decides where a record belongs reads the identity when it decides (stored()): a
// job that renews the meet's identity (the data initialisation, the old system's set
// restore) makes every record waiting for the meet before another meet's from that moment.
#include <QString>

struct MeetIdentity {
    QString identity;  // "" when no meet is open, or while the open meet's cannot be had
    QString name;

    // The meet open now (the main database); empty when none is. A meet opened without
    // its identity yet is given one here (a write), unless a transaction is pending.
    static MeetIdentity settle();
    // The identity the meet open now carries, as stored: one read, never a write. "" when
    // no meet is open, when it carries none yet, or when it cannot be read.
    static QString stored();
    // The open meet as the staff know it: its file's name and its title; "" with no meet.
    static QString openMeetName();
};
