#pragma once
// The event lines of the result data output screen: one fixed-width line per programme
// row, counted in CP932 bytes, in two layouts, and the column heading over the lists.
//
//   layout A (89 bytes): event number 1-3, sex 6-9, stroke 12-25, distance 28-32,
//     round 35-44, heats 47-48, class 51-70, day 73-82, time 85-89;
//   layout B (95 bytes): the printed number in 6-8 and three blanks before the sex, the
//     rest six bytes further on.
//
// A line begins with its event number, so that lines sorted by their text stand in
// event order. An event number above 999 or a heat count above 99 does not fit its
// column: it shows as "***" or "**", so that the operator sees it; the screen carries the
// event itself with the line and never reads it back from the text.
#include <QString>
#include <QVariant>
#include <vector>

// One programme row as the lines show it.
struct ListedEvent {
    qint32 uid = 0;
    QVariant eventNumber;  // 競技番号
    QVariant printedNumber;  // 印刷用番号
    QVariant heats;        // 組
    QVariant stroke;       // 種目
    QVariant distance;     // 距離
    QVariant sex;          // 性別
    QVariant round;        // 予決
    QVariant day;          // 日付
    QVariant time;         // 時間
    QVariant classNo;      // クラス番号
};

// The heading of a layout, with "クラス" over the class column when the meet uses
// classes, else three ideographic spaces.
QString eventLineHeading(bool printNo, bool classUse);

// The line of an event; `className` is the class column's text (fitted to 20 bytes).
QString eventLine(const ListedEvent& event, bool printNo, const QString& className);

// Whether the line shows a flag: an event number above 999 or a heat count above 99.
bool eventLineFlagged(const ListedEvent& event);

// The event number of a row as a whole number (0 when empty).
qint32 eventNumberOf(const ListedEvent& event);

// funGetPrintNoSetting: reads 大会設定; when it holds exactly one row, sets printNo to
// whether 印刷用競技番号 is 1 and returns true; false otherwise. A database error is shown
// (titled with `caption`, "(対象：大会設定データ)" under a table lock) and gives false.
bool funGetPrintNoSetting(bool& printNo, const QString& caption);

// The programme rows the lists show: with classes only those whose class exists. A
// database error reaches the caller.
std::vector<ListedEvent> readProgrammeEvents(bool classUse);

// The lines of the rows, each with its class name from funGetClassName when the meet
// uses classes, else 20 blanks.
std::vector<QString> eventLines(const std::vector<ListedEvent>& events, bool printNo, bool classUse);
