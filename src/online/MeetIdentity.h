#pragma once
// The meet a timing record belongs to: the identity of the meet file (its canonical
// path, so that two ways to one file are one meet) and its name as the staff know it
// (the file's name and the meet's title), for the lists that name a record's meet.
#include <QString>

struct MeetIdentity {
    QString identity;  // "" when no meet is open
    QString name;

    // The meet open now (the main database); empty when none is.
    static MeetIdentity open();
};
