#pragma once
// The pool-conditions record of an old-system set (record 2 of MMEETD.DAT): the
// earliest and the latest reading of each of the first five days of the meet (time,
// weather, room and water temperature), and its restore into プールコンディション.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "exchange/oldset/OldSetRecord.h"

class Database;

// The record from the log, its temperatures in whole degrees (the set holds no
// fraction: a half goes to the even degree); a reading of a day outside the meet's first
// five days, and a temperature whose fraction goes, are named in `notes`.
OldRecord poolConditionsRecord(Database& db, const QString& startDate, QStringList& notes);

// The readings of the staged record as rows of プールコンディション, day slot n dated
// startDate plus n - 1 days, each temperature as its staged text gives it. DbError on
// failure.
void writeRestoredPoolConditions(Database& db, const QByteArray& staged, const QString& startDate);
