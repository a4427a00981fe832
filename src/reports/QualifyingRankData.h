#pragma once
// What the qualifying-grade ranking and its text file read of the open meet: every
// normal result (status 0, a real time) that reached a qualifying grade (資格級), from a
// lowest grade up, in one of three orders, best grade first, each with its event and the
// swimmer it is listed under (a relay's first swimmer). Read once per call into memory,
// with bound parameters; nothing is written.
#include <QString>
#include <QVariant>

#include <vector>

namespace qrank {

// The orders of the ranking (giQRankSort).
enum Order : qint16 { ByEvent = 1, BySex = 2, ByClass = 3 };

struct RankRow {
    QVariant grade;                 // 資格級 as stored (" 3級", "12級")
    QVariant goal, split;           // ゴール, 中間記録
    QVariant goalMarks, splitMarks; // 新記録印刷マーク, 中間新記録マーク
    QVariant distance, stroke, round, className;  // of the event
    qint16 table = 1;               // mt1100.iTable of the event's stroke: 1 individual, 2 relay
    // the swimmer (a relay's first swimmer); swimmerFound false: none
    bool swimmerFound = false;
    QVariant sex, name, mainSlot, affiliations[3], schoolGrade, birth, schoolShort;

    bool relay() const { return table == 2; }
    const QVariant& time() const { return table == 1 ? goal : split; }
    const QVariant& marks() const { return table == 1 ? goalMarks : splitMarks; }
};

// The stored grade text of a grade number: right-aligned with its 級 in 4 bytes
// (3 gives " 3級", 12 gives "12級").
QString gradeText(qint16 grade);

// The order label of the header and of the file's title line.
QString orderLabel(qint16 order);

// The main affiliation of the row's swimmer (主所属, or the meet's slot for 主所属 4) fitted
// to 14 bytes (14 blanks when it has no name); "" when the slot is not 1 to 3.
QString affiliationOf(const RankRow& row, qint16 meetSlot);

// The ranking rows: grades from `lowestGrade` up (0 every grade), in the order. A row
// whose event or stroke is missing is an error (std::runtime_error naming its event
// number); a database error is DbError.
std::vector<RankRow> readRanking(qint16 lowestGrade, qint16 order);

}  // namespace qrank
