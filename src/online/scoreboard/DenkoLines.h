#pragma once
// The scoreboard's module state and its line lists in [Denko] of ReviVor5.ini.
#include <QList>
#include <QString>

// Board line of the intake screen's commands ([Denko] Denko_Line).
extern qint16 giDenkoLine;
// 1: the scoreboard shows standard-record marks ([Denko] Denko_Hyu).
extern qint16 giDenkoHyu;
// The venue code the scoreboard program last reported.
extern QString gsDenkoVenue;

struct DenkoLine {
    QString name;
    qint32 line = 0;
};

// The lines of the keys prefix + 01 .. 10 ("DenK", "DenR"): each key set and not
// empty gives its field 1 as the name and its field 2 as the line.
QList<DenkoLine> readDenkoLines(const QString& prefix);
// An integer key of [Denko]; 0 when missing.
qint16 readDenkoInt(const QString& key);
