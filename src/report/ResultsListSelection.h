#pragma once
// What the results-list sheet is built from: the events chosen in 成績一覧表印刷, the
// number of places, whether the points sheet is added, whether mixed events count and,
// in a meet with classes, the class. The selection screen hands it over; the sheet
// window keeps its own copy, so later changes on the selection screen do not touch it.
#include <QString>
#include <QStringList>

#include <optional>

struct ResultsListSelection {
    QStringList events;              // the chosen items, in their order
    int places = 3;                  // 1 to 10
    bool points = false;             // ポイント あり
    bool mixed = false;              // 混合種目も対象にする
    bool classPick = false;          // クラス混在時個別指定をする: results of the class
    std::optional<int> classNo;      // the chosen class (none when classes are not in use)
    QString className;               // its text, for the caption and the printed header
};

// One item of the event lists: the running number left-aligned in 3 bytes, two blanks,
// the stroke in exactly 14 bytes, two blanks, the distance in 5 bytes (right-aligned as
// stored), two blanks and the round in exactly 10 bytes.
QString resultsListItem(int n, const QString& stroke, const QString& distance, const QString& round);
// The item's key: its text from the fourth character on, trimmed.
QString resultsListItemKey(const QString& item);

// Every event of the programme as items, one per stroke, distance and round whatever
// the sex and class, numbered from 1: strokes in their order, then by round (descending)
// and distance (ascending). Database errors are thrown.
QStringList resultsListItems();
