#pragma once
// The staged standard-record achievers: the rows of the work table ＳＣＭＳＹＳ出 in
// TEMP.MDB, which a run of the achievers screen fills and its outputs (the SCMSYS
// files, the achiever list and its text file) read.
//
// A run collects its rows here first and writes them to the table at its end, in one
// transaction, so that a run stopped by an error leaves no half-staged table to print.
// One competitor may stand in several rows of one event kind (a relay team and its legs
// are added for every qualifying result); the readers take the fastest row.
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

// The event kind of a standard row and of a staged row: one-character codes of sex
// (1 男子, 2 女子, 3 混合), distance (1 25m … 7 1500m, 8 300m) and stroke (1 自由形 …
// 5 個人メドレー, 6 リレー, 7 メドレーリレー), and the class right-aligned in 2 (" 1"
// in a meet without classes).
struct EventKind {
    QString sex;
    QString distance;
    QString stroke;
    QString klass;

    // The five-character key: sex, distance, stroke, class ("131 1": men's 100 m freestyle).
    QString key() const { return sex + distance + stroke + klass; }
    bool isRelay() const;
    bool operator==(const EventKind&) const = default;
    bool operator<(const EventKind& other) const { return key() < other.key(); }
};

struct StagedRow {
    QString key;        // 選手番号: a swimmer's number right-aligned in 5, or "T" and a team's in 4
    EventKind kind;
    QString time;       // タイム: 8 characters
    bool special = false;  // 特殊: a special-slot row
    bool operator==(const StagedRow&) const = default;
};

// The widths of the key: a swimmer number up to 99999, a team number up to 9999.
constexpr qint32 kMaxStagedSwimmer = 99999;
constexpr qint32 kMaxStagedTeam = 9999;

QString swimmerKey(qint32 number);  // "   12"
QString teamKey(qint32 number);     // "T  37"
bool isTeamKey(const QString& key);
// The number of a key ("T  37" gives 37); 0 for a key that holds none.
qint32 keyNumber(const QString& key);

// A class number as the kind holds it: right-aligned in 2 (the last two characters).
QString classText(qint64 classNumber);

class AchieverStaging {
public:
    // What the staged-row lookup answers for a swimmer's result of a kind.
    enum class Staged {
        Slower,     // staged with a slower time: the new result replaces its time
        NotSlower,  // staged with the same or a faster time: the new result is passed over
        No,         // not staged for the kind
    };
    // Looks at the ordinary (not special-slot) row of the swimmer and kind. A blank or
    // invalid time counts as not faster. Teams are never looked up.
    Staged lookup(qint32 swimmer, const EventKind& kind, const QString& time) const;

    // Adds an ordinary or special row.
    void add(const StagedRow& row);
    // The row the lookup found takes the time.
    void replaceTime(qint32 swimmer, const EventKind& kind, const QString& time);

    const std::vector<StagedRow>& rows() const { return m_rows; }
    bool empty() const { return m_rows.empty(); }
    // The competitors staged: distinct keys, swimmers and teams.
    int competitorCount() const { return int(m_keys.size()); }

private:
    std::vector<StagedRow> m_rows;
    std::map<std::tuple<qint32, EventKind>, size_t> m_ordinary;  // swimmer and kind -> first ordinary row
    std::map<QString, int> m_keys;
};

// Empties ＳＣＭＳＹＳ出 of gdbTemp and writes the rows, in one transaction. DbError on failure.
void writeStagedRows(const std::vector<StagedRow>& rows);
// Every row of ＳＣＭＳＹＳ出 of gdbTemp. DbError on failure.
std::vector<StagedRow> readStagedRows();

inline const QString kStagingTable = QStringLiteral("ＳＣＭＳＹＳ出");
