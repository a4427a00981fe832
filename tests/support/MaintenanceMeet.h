#pragma once
// A meet with rows in every table of the older layout, as the program stores them, for
// the tests of the data maintenance (initialisation, upgrade, export) and their long
// runs: events with heats and lanes (times in every writer's form: marked, to tenths,
// "99:99.99", blank; laps at every touch of a 50-metre pool), swimmers, entries, teams,
// affiliations, groups, classes, records and their kinds, pool conditions, point
// settings and point results.
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

struct MaintenanceMeetSize {
    int events = 6;
    int heatsPerEvent = 2;
    int lanes = 8;
    int swimmers = 60;
};

// Fills the open meet (a copy of the current template) in one transaction; the meet's
// name is `name`. No transaction of the workspace may be pending.
void fillMaintenanceMeet(Database& db, const QString& name, const MaintenanceMeetSize& size = {});

// Every row of a table as text lines in stored order, with the columns given (all
// when empty); a Null reads as "<null>".
QStringList tableRows(Database& db, const QString& table, const QStringList& columns = {});

// A copy of the file at path in the same folder under `name`, the meet file's
// permissions included; returns the copy's path.
QString copyBeside(const QString& path, const QString& name);
