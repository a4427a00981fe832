#pragma once
// How the point screens report a database error: the lock errors 3008, 3189 and 3261
// with the label of the data on a line of its own, other classified errors with their
// text, anything else with the system's text for the number (critical icon).
#include <QString>

class DbError;

void showPointDbError(const DbError& error, const QString& target, const QString& title);
