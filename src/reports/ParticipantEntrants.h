#pragma once
// The entrants of the participants lists: the active (not withdrawn) individual entries
// and relay teams of the open meet, read once per run and selected in memory by what a
// list is made of: sex, stroke and distance (each compared once trailing blanks are cut
// from both sides) and, where the meet uses classes, the class. Rows come in entry-time
// order, then by swimmer or team number, as the lists print them.
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>
#include <unordered_map>
#include <vector>

struct GameSetting;

namespace participants {

// The two kinds of list: relay teams (チームマスター) and individual swimmers (エントリー).
enum class ListKind { Teams, Swimmers };

// One active entrant with what any participants list prints of it.
struct Entrant {
    QVariant number;     // 選手番号 or チーム番号
    QVariant sex;        // 性別 of the entry or team
    QVariant classNo;    // クラス番号 of the entry or team
    QVariant entryTime;  // エントリータイム
    QVariant name;       // 氏名 or チーム名
    QVariant school;     // 学校 of the swimmer or team
    QVariant body;       // the body name by the meet's 団体名 option (Null for other options)
    // swimmers
    QVariant mainAffiliation;  // 主所属
    QVariant affiliations[3];  // 所属名称１-３
    QVariant grade;            // 学年
    QVariant birth;            // 生年月日
    // relay teams
    QVariant legs[4];  // 第１泳者-第４泳者
};

// What a list's entrants are selected by.
struct EntrantFilter {
    QVariant sex;                         // equal sex; Null matches nothing
    bool anySex = false;                  // mixed events of the deck sheet: every sex
    QString stroke;                       // compared with trailing blanks cut
    QString distance;                     // the same
    std::optional<std::vector<qint32>> classes;  // one of these classes; nothing: any class
};

// The selection of a list of an event or an entered-event key: the sex, stroke and
// distance, and the class only where the meet uses classes.
EntrantFilter listFilter(const QVariant& sex, const QString& stroke, const QString& distance,
                         const QVariant& classNo, bool useClasses);

class Entrants {
public:
    // bodyOption: the meet's 団体名 (1 member body, 2 regional body, other: none).
    explicit Entrants(qint16 bodyOption) : m_bodyOption(bodyOption) {}

    // The active entrants of a kind that pass the filter, in entry-time then number
    // order. The rows of a kind are read on its first use. Database errors reach the caller.
    std::vector<const Entrant*> select(ListKind kind, const EntrantFilter& filter);

private:
    struct Kind {
        bool loaded = false;
        std::vector<Entrant> rows;
        // rows by stroke and distance with trailing blanks cut, in load order
        std::unordered_map<QString, std::vector<int>> byEvent;
    };
    Kind& load(ListKind kind);

    qint16 m_bodyOption;
    Kind m_teams;
    Kind m_swimmers;
};

// The reference date of ages: 基準日 of the meet settings (its loader puts 始期間 in place
// of a blank one) when it holds a date, else today.

}  // namespace participants
