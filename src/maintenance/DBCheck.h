#pragma once
// The structure check of a meet database: does the open meet database (gdbMain)
// have the current layout that DBCheck.ini lists? A current file gets its table of
// write marks (ACCESS_TABLE) when it lacks one.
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
};

// State kept between the check, the upgrade and the export.
extern QString gsDBCheckIni;    // full path of DBCheck.ini, set by each check
extern int giDBCheckTables;     // "TableCount" as the last check read it
extern int giDBCheckFields;     // "Fieldcount" of the table being checked or copied

// Checks gdbMain against DBCheck.ini in the program folder. Shows no message.
int funDBCheck();

// What the check learns of one table of the database.
struct TableLook {
    enum State { Opened, Missing, Locked } state = Missing;
    QStringList columns;  // in stored order, when opened
};

// The check itself, apart from where the list and the tables come from:
// - readKey gives the value of a [DBCHK] key ("" when missing);
// - lookAt gives what the database has of a table.
// Columns are compared by position and by name (ignoring case and character width).
// Does not create ACCESS_TABLE.
int checkStructure(const std::function<QString(const QString& key)>& readKey,
                   const std::function<TableLook(const QString& table)>& lookAt);
