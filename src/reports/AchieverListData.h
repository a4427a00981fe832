#pragma once
// What the standard-record achievers list and its text file read: the rows staged in
// ＳＣＭＳＹＳ出 of the work database, one line per swimmer or relay team, event kind
// (sex, stroke, distance, class) and special flag with its best staged time, grouped by
// the event kind; the standard each group is judged against; and the swimmer or relay
// team of each line from the meet. Read once per call into memory; nothing is written.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace achieverlist {

struct Swimmer {
    QVariant name, mainSlot, affiliations[3], schoolShort, schoolGrade, birth;
};

struct Team {
    QVariant name, school, legs[4];
};

struct Line {
    QString key;              // 選手番号 as staged: a swimmer's number in 5, or "T" and a team's in 4
    qint32 number = 0;        // the swimmer's or team's number
    bool team = false;
    QString sex, stroke, distance, klass;  // the group the line stands in (codes as staged)
    bool opensGroup = false;  // the first line of its group
    bool special = false;     // 特殊: a special-slot row
    QVariant best;            // the best staged time (突破タイム)
    std::optional<QString> standard;    // of its group: the standard time, when one is set
    std::optional<Swimmer> swimmer;     // found in 選手マスター
    std::optional<Team> teamRow;        // found in チームマスター

    int strokeCode() const;   // 1-5 individual strokes, 6 and 7 relays
    bool emptyBest() const;   // Null or ""
    bool found() const { return team ? teamRow.has_value() : swimmer.has_value(); }
};

// The staged lines, in the order of sex, stroke, distance and class codes, best time,
// then key descending (relay teams before swimmers at equal times, higher numbers
// first). recordGroup is the standard's 記録区分番号 (100 × its number); with classes the
// standard of a group is that of its class. An empty or missing work table gives no
// line. DbError on failure.
std::vector<Line> readAchieverLines(qint32 recordGroup, bool classes);

// The sum of the ages of a relay team's four swimmers at the reference date, when all
// four legs hold a swimmer number and every leg's swimmer has an age; nothing otherwise.
std::optional<qint16> teamAgeTotal(const Team& team, const QDate& reference);

// The best time as the list and the file show it: cut to 9 bytes, marks "+"/"#" as "0"
// and "-"/"&" as "･", blanks for no time.
QString bestTimeText(const QVariant& best);

// The title of the list (and, without "一覧", of the file): "標準記録突破者" for
// achievers (0), "標準記録未突破者" for non-achievers (1), "" for anything else.
QString achieverTitle(qint16 outKind);

}  // namespace achieverlist
