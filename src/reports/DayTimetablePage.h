#pragma once
// What the two day timetables (one pool, two pool sides) print on every page besides
// their events: the ruled frame with the title "競泳競技" and the captions of the pool
// conditions and the remarks, the meet names, the day line, the day's pool conditions
// and the meet's remarks; and the columns of an event's row.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

class ReportTarget;
class Recordset;
struct GameSetting;

namespace timetable {

// An event's row as a timetable prints it (the texts of its columns).
struct EventRow {
    QString number, sex, className, distance, stroke, round, heats, time;
};

// The row of the current event of a programme recordset: sex in one character with
// `shortSex`, else in words; `className` as the caller prints it.
EventRow eventRow(const Recordset& rs, bool printedNumbers, bool shortSex, const QString& className);

// The selection of a period's events: "SELECT * FROM プログラム WHERE RTrim(日付) >= ?
// AND RTrim(日付) <= ?", `sideCondition` (" AND 競技面 = 1" or ""), and the order by day,
// then printed number and event number (printed numbers in use) or event number.
QString periodQuery(const QString& sideCondition, bool printedNumbers);
// The two ends of the period as the query compares them ("yyyy/mm/dd").
QVariantList periodValues();

// What a timetable keeps for its drawing pass is known by its name and period.
QString jobKey(const QString& procName);

// A day as the pages of a timetable group their events and pool conditions: the stored
// date as "yyyy/MM/dd", whatever form it is stored in; a text that holds no date without
// the blanks around it.
QString dayKey(const QVariant& day);

// What every page of a timetable carries besides its events, read once per report.
struct PageFrame {
    QString font1, font2;
    bool printNames = false;
    QString name1, name2, place;  // 大会名1, 大会名2, 開催地 & "  " & sKaijo
    QString firstDay;             // 始期間
    bool poolConditions = false;
    bool remarks = false;
    QStringList remarkLines;
    // The first three pool-condition lines of each day (by dayKey), each the texts at
    // x 30, 65, 100, 135 and 170.
    std::map<QString, std::vector<QStringList>> pool;

    // Reads the frame of a meet whose settings are gs. Database errors are thrown.
    static PageFrame read(const GameSetting& gs);

    // The meet names, the day line at dayLineY ("第 n 日目" at x 80, the date in words at
    // x 110), the pool conditions of the day and the remarks, each when the meet prints it.
    void drawTop(ReportTarget& t, const QString& day, double dayLineY) const;
};

// The fixed part of a timetable page: the title at titleY, the captions of the pool
// conditions and the remarks, horizontal rules from x 18 to 203 at the given ys and
// every 8 mm from 224 to 288, and the frame's sides from y 10 to 288. Leaves size 11.
void drawFrame(ReportTarget& t, const QString& fontName, double titleY, const std::vector<double>& rules);

}  // namespace timetable
