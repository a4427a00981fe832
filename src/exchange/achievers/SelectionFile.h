#pragma once
// The selection file of the special-slot swimmers and teams ("特枠選手.txt" by
// default): one line per pick, ended by CR LF: "S" for a swimmer or "T" for a relay
// team, then its number with zeros in front to six digits (S000012). The swimmers come
// first, then the teams, each in the order of their lists.
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/text/TextFileReader.h"

// The number with zeros in front to six digits; a longer number unchanged.
QString funZeroPad(qint64 number);

struct SelectionPicks {
    QList<qint32> swimmers;
    QList<qint32> teams;
};

// The file's bytes for the picks.
QByteArray selectionFileBytes(const SelectionPicks& picks);

// The picks of a file: lines of seven characters that start with "S" or "T" and end in
// six digits; every other line is passed over.
SelectionPicks readSelection(const textfile::TextFile& file);

inline const QString kSelectionFileName = QStringLiteral("特枠選手.txt");
