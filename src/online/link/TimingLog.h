#pragma once
// The timing log another program keeps: Log/YYYYMMDD.Log in the program folder,
// one entry a line in CP932: the record text in double quotes, a comma and the
// time it was received as yyyy/MM/dd HH:mm:ss (four digits of the year, no sign),
// for example the goal of lane 3, place 1, in 1:02.34:
//   "   31 1:02.34 G",2024/06/01 10:05:07
// Character positions of the text: 4 lane, 5 place, 6-13 time, 15 kind.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct TimingLogEntry {
    QString text;
    QDateTime received;
};

// Log/YYYYMMDD.Log of the program folder.
QString timingLogPath(const QDate& day);
// The entries of a log in file order (any line end), lines that hold no text and
// date-time of exactly that form left out; nothing when the file does not exist or
// cannot be read (another encoding than CP932 included).
std::optional<QList<TimingLogEntry>> readTimingLog(const QString& path);
// Goal and lap entries: a text of at least 15 characters whose 15th is G or L.
bool isGoalOrLap(const TimingLogEntry& entry);
