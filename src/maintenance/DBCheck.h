#pragma once
// The structure check of a meet database: does the open meet database (gdbMain)
// have the current layout that DBCheck.ini lists? A current file gets its table of
// write marks (ACCESS_TABLE) and its identity (StoredMeetIdentity.h) when it lacks them.
#include <QString>
#include <QStringList>

#include <functional>

// Results of funDBCheck.
enum DBCheckResult : int {
    kDBCheckCurrent = 0,       // every listed table and column is there; ACCESS_TABLE exists
    kDBCheckOutdated = 1,      // a listed table or column is missing: an older layout
    kDBCheckOutdatedLater = 2, // outdated, but 複数クラス指定 is there: the later older layout
    kDBCheckInUse = 3,         // a listed table is locked by another terminal: nothing can be said;
                               // never offer an upgrade of such a file
    kDBCheckNoList = 4,        // DBCheck.ini is missing or lists no table: the installation is broken
    kDBCheckDamaged = 5,       // the file is damaged or unreadable, or no meet at all (empty, no
                               // listed table): never offer an upgrade of such a file
    kDBCheckBadList = 6,       // DBCheck.ini's TableCount does not match the tables it lists
    kDBCheckReadOnly = 7,      // the file or its folder cannot be written: the meet cannot be used
};

// What the operator is told of a result that lets no meet open and offers no upgrade
// (3 to 7); "" for 0, 1 and 2.
QString funDBCheckMessage(int result);

// State kept between the check, the upgrade and the export.
extern QString gsDBCheckIni;    // full path of DBCheck.ini, set by each check
extern int giDBCheckTables;     // "TableCount" as the last check read it
extern int giDBCheckFields;     // "Fieldcount" of the table being checked or copied

class Database;

// Checks gdbMain against DBCheck.ini in the program folder. Shows no message. The list
// is checked first, before any table is looked at; a closed database is outdated.
int funDBCheck();

// The same check of any open database (a meet file opened on a connection of its own,
// a file the upgrade or the export has built), without the write test and without
// creating ACCESS_TABLE or the meet's identity. Sets gsDBCheckIni and giDBCheckTables
// as funDBCheck does.
int checkDatabase(Database& db);

// What the check learns of one table of the database.
struct TableLook {
    enum State { Opened, Missing, Locked, Damaged } state = Missing;
    QStringList columns;  // in stored order, when opened
};

// The check itself, apart from where the list and the tables come from:
// - readKey gives the value of a [DBCHK] key ("" when missing);
// - lookAt gives what the database has of a table.
// Columns are compared by position and by name (ignoring case and character width).
// A list whose TableCount is not the number of tables it names is kDBCheckBadList, and
// no table is looked at then. A damaged table makes the file damaged, and so does a
// file that has none of the listed tables. Does not create ACCESS_TABLE.
int checkStructure(const std::function<QString(const QString& key)>& readKey,
                   const std::function<TableLook(const QString& table)>& lookAt);
