#pragma once
// The identity a meet carries inside its file (table 大会識別, one row): what tells one
// meet from another, wherever its file lies and by whatever path a terminal reaches it.
// The timing link knows a record's meet by it, so that a record is never written into
// another meet that now has the file's place.
//
// - A meet gets its identity when it is first opened: a new meet (a copy of the template,
//   which holds none), and a meet of an earlier version. Two terminals that open it at
//   once end with the same one: it is written only where none stands, in one write
//   transaction that reads before it writes, and read back.
// - An identity is made for a file name (RiriNN.mdb, letter case aside) and holds only in
//   a file of that name: a meet found under another name (a set of meet 01 restored as
//   meet 02, a file copied by hand) is another meet and gets a new identity when first
//   opened. A set restored under its own meet's name is that meet again and keeps it.
// - The data initialisation and the restore from the old system's set make a new one in
//   their own transaction; the conversion of an older system's file drops what it carries;
//   the upgrade to the current layout carries it over.
#include <QString>

class Database;
class Workspace;

// The meet's identity when the file carries one made for `fileName` (the file's own name
// when empty); "" otherwise. Only reads. DbError when the file cannot be read.
QString storedMeetIdentity(Database& db, const QString& fileName = QString());

// The meet's identity, made first where the file carries none for `fileName` (the file's
// own name when empty). While a transaction of `ws` is pending nothing is written: then
// the identity stored, or "". DbError when it cannot be written (another terminal's
// long write, a read-only file).
QString settleMeetIdentity(Workspace& ws, Database& db, const QString& fileName = QString());

// A new identity for the meet, made for `fileName` (the file's own name when empty),
// replacing the one it had: the caller's transaction holds it.
void renewMeetIdentity(Database& db, const QString& fileName = QString());

// Removes whatever identity the file carries (its first opening makes a new one).
void dropMeetIdentity(Database& db);

// Writes the identity `from` carries (as made, for its file name) into `to`, replacing
// the one `to` had; nothing when `from` carries none. The caller's transaction holds it.
void carryMeetIdentity(Database& from, Database& to);
