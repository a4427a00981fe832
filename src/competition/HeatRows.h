#pragma once
// The lanes of one heat as the heat editor holds them: one row of cell texts per lane,
// indexed by the lane grid's column numbers (HeatColumns.h; index 0 unused). The loader
// fills it from the record master, the screen copies it into its lane grid, and the
// check and the save read it back from the grid.
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "competition/HeatColumns.h"

struct HeatLane {
    QStringList cells = QStringList(heatcol::Count + 1);
    QString& operator[](int col) { return cells[col]; }
    const QString& operator[](int col) const { return cells[col]; }
    bool isEmpty() const { return cells.at(heatcol::Number).trimmed().isEmpty(); }
};

// The lanes 1..n of a heat; lane k is rows[k - 1].
struct HeatRows {
    std::vector<HeatLane> rows;
    int laneCount() const { return int(rows.size()); }
    HeatLane& lane(int k) { return rows[size_t(k - 1)]; }
    const HeatLane& lane(int k) const { return rows[size_t(k - 1)]; }
};

// What the heat editor knows of the event it shows (the screen's event members).
struct HeatEvent {
    qint32 uid = 0;
    QString round;        // GetYoketu: 予決 trimmed
    qint16 sex = 0;       // GetSex
    QString stroke;       // GetKind: 種目 right-trimmed
    QString distance;     // GetDis: 距離 as stored
    qint16 classNo = 0;   // GetClass
    int metres = 0;       // the number in 距離
    qint16 table = 0;     // GetTable: 2 for a relay
    bool classUse = false;
    qint16 dantai = 0;    // GetDantai: 1 member body, 2 regional body, 3 none
    qint16 shozoku = 0;   // GetShozoku: affiliation slot of 主所属 4
    qint16 school = 0;    // 学校: 1 school and grade, 2 grade, 3 age, 4 none
    int lanes = 0;        // lanes of the round
    QDate referenceDate;
    int lapColumns() const { return lapColumnCount(metres); }
    bool relay() const { return table == 2; }
};
