#pragma once
// The affiliation re-assignment: the affiliation table 所属 is rebuilt from the
// swimmers' main affiliation names, numbered 1, 2, 3 ... in name order; every
// swimmer's three affiliation slots and every relay team's affiliation are
// renumbered to the new table, all in one transaction under the write marks of
// the affiliations (1017) and the swimmers (1020).
//
// Names are matched exactly, character for character (letter case and width
// count), after trailing blanks are removed; equal names are found through a
// map, never by their neighbourhood in a sorted read. A slot whose name is
// not a new affiliation gets 0. A relay team keeps the affiliation it was
// linked to, found again by that affiliation's old name; a team without a
// valid link takes the affiliation of its own name; otherwise it has none (Null).
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <map>
#include <vector>

namespace shozoku_assign {

struct Swimmer {
    qint32 number = 0;                // 選手番号
    QVariant mainSlot;                // 主所属 (Null: no main slot)
    std::array<QVariant, 3> names;    // 所属名称１-３
    std::array<QVariant, 3> kana;     // 所属名称１カナ-３カナ
    std::array<QVariant, 3> numbers;  // 所属１-３
};

struct Team {
    qint32 number = 0;     // チーム番号
    QVariant name;         // チーム名
    QVariant affiliation;  // 所属番号
};

struct Affiliation {
    qint32 number = 0;
    QString name;
    QString kana;
};

struct Plan {
    std::vector<Affiliation> affiliations;         // the new table
    std::map<qint32, std::array<qint32, 3>> slotNumbers;  // swimmers whose slot numbers change
    std::map<qint32, QVariant> teams;               // teams whose affiliation changes (Null: none)
};

// The rebuild, worked out without the database. `oldAffiliations` maps the
// stored numbers to their names; `useSlot` is 大会設定.選手使用所属.
Plan planReassignment(const std::vector<Swimmer>& swimmers, const std::vector<Team>& teams,
                      const std::map<qint32, QString>& oldAffiliations, const QVariant& useSlot);

}  // namespace shozoku_assign

// Runs the re-assignment on the open meet. True when it was committed; false
// when nothing changed (its message shown: a refused write mark, missing meet
// settings, or "[funShozokuAssign:" number "]" description after a rollback).
bool funShozokuAssign();
