#pragma once
// The texts of the columns of a participants row, shared by the printed sheets and the
// text files: what each column of a relay team or a swimmer shows, by the meet's
// school, affiliation and body options. An empty text means the column shows nothing.
#include <QDate>
#include <QString>

namespace participants {

struct Entrant;

// The options a run reads once.
struct ColumnRules {
    qint16 school = 1;        // 学校: 1 school and grade, 2 grade, 3 age, other: nothing
    qint16 meetSlot = 1;      // 選手使用所属: the affiliation of a swimmer whose 主所属 is 4
    QDate reference;          // the reference date of ages
    bool teamAges = true;     // with 学校 3, a relay team's column holds its legs' total age
    bool forFile = false;     // a text file's row: commas and line breaks made safe before names are fitted
};

struct TeamColumns {
    QString number;     // チーム番号 right-aligned in 4
    QString body;       // the body name
    QString name;       // チーム名 as stored
    QString school;     // the total age right-aligned in 2 (学校 3), else the team's school
    QString entryTime;  // the entry time, "#" as "0"
};

struct SwimmerColumns {
    QString number;       // 選手番号 right-aligned in 5
    QString body;         // the body name
    QString name;         // 氏名 in exactly 20 bytes
    QString affiliation;  // the main affiliation in exactly 20 bytes, or nothing
    QString birth;        // 生年月日 as stored
    QString school;       // school and grade, grade, or age right-aligned in 3
    QString entryTime;    // the entry time, "#" as "0"; nothing in a relay event's swimmer list
};

TeamColumns teamColumns(const Entrant& e, const ColumnRules& rules);
SwimmerColumns swimmerColumns(const Entrant& e, const ColumnRules& rules, bool relaySwimmers);

// The caption of the body column: "加　盟" (団体名 1), "団　体" (2), else nothing.
QString bodyCaption(qint16 bodyOption);

// A number right-aligned in n characters (longer numbers whole).
QString rightIn(qint64 number, int places);

}  // namespace participants
