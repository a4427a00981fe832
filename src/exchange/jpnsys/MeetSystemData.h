#pragma once
// What the meet information screen takes from the meet database ("ｼｽﾃﾑﾃﾞｰﾀ読込"): the
// meet names and venue, the meet year (April to March), the first day and the number of
// days, the course and facility from プール, the timing side from タッチ板, the classes
// and the first twenty pool conditions. Nothing is written.
#include <QList>
#include <QStringList>
#include <QString>
#include <utility>
#include <vector>

#include "exchange/jpnsys/MeetInfoFile.h"

struct MeetSystemData {
    bool settingsRead = false;  // 大会設定 held exactly one row
    QString name1;
    QString name2;
    QString venue;
    QString year;      // "" when the first day is no date
    QString firstDay;  // 始期間 as stored
    QString days;      // "" when either day is no date
    int course = -1;      // none chosen for a プール other than 1-4
    int facility = -1;
    int timingSide = -1;
    std::vector<std::pair<int, QString>> classes;  // 番号 and クラス名称, classes 1-99 in number order
    QList<int> classesLeftOut;                     // the numbers of the classes outside 1-99
    std::vector<PoolConditionEntry> pool;          // at most 20; day 0 outside the first ten days
    QStringList problems;  // the database errors of the steps passed over, one text each
};

// The meet year of a first day "yyyy/mm/dd": its year, the year before for January to
// March; "" when the text is no date.
QString meetYearOf(const QString& firstDay);
// The days from the first to the last day, both counted; "" when either is no date.
QString meetDaysOf(const QString& firstDay, const QString& lastDay);
// The day of a pool condition dated `date` in a meet starting `firstDay`: 1 for the first
// day ... 10; 0 before the first day, after the tenth or when either is no date.
int poolConditionDay(const QString& firstDay, const QString& date);

// Reads the meet database. The classes are read only when `classesUsed`. A step that
// fails leaves its fields as they are; a database error of a step is passed over and
// noted in `problems`.
MeetSystemData loadMeetSystemData(bool classesUsed);
