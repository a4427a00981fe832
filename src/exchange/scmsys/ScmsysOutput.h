#pragma once
// The SCMSYS output of the standard-record achievers: five files side by side in the
// chosen folder, built from the staged rows:
//   SHIKIF.DAT  the control record that marks the set (258 bytes)
//   SWCOMP.TXT  one record per swimmer (the import's layout)
//   SWENT.TXT   one record per event kind of a swimmer, at most ten (the import's layout)
//   SWCTM.TXT   one record per swimmer: the main affiliation's reading and the search code
//   SWTEAM.TXT  one record per event kind of a relay team (the import's layout)
// Swimmers and teams carry running numbers of this output (1, 2, ... in key order:
// swimmers by number, then teams), not their meet numbers.
//
// The five files are written under temporary names in the folder and take their names
// only when all five are whole, so a stopped output leaves the folder as it was. The
// folder is taken as it stood when the output began: a file another terminal's output
// put there since is kept, and this output's file takes another name, which the
// closing message names. The free room of the folder's drive is tested before every
// competitor, on every drive.
//
// Where the import reads these files back differently: the running numbers come back as
// the swimmers' and teams' numbers; a 300 m entry (written "5") and a swimmer whose
// school code is 0 (一般, blank) or has no birth date are refused; the main affiliation
// 4 comes back as the meet's setting; a time with a mark in its last place is refused.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

#include "exchange/achievers/AchieverStaging.h"

class AchieverProgress;
class ChosenFolder;

namespace scmsys {
inline const QString kControlFile = QStringLiteral("SHIKIF.DAT");
inline const QString kClubFile = QStringLiteral("SWCTM.TXT");
constexpr int kControlLength = 258;
constexpr int kClubLength = 65;
}  // namespace scmsys

// The columns of 選手マスター the output reads, as stored.
struct OutputSwimmer {
    QVariant sex, name, kana, mainSlot, school, grade, birth, fedCode, newFedCode, searchCode;
    std::array<QVariant, 3> affName, affKana;
};

// The columns of チームマスター the output reads, as stored.
struct OutputTeam {
    QVariant name, kana, club, member, school, sex;
};

// The records, each with its CR LF (the control record has none).
QByteArray scmsysControlRecord();                                              // SHIKIF.DAT
QByteArray scmsysSwimmerRecord(const OutputSwimmer& swimmer, int running);         // SWCOMP.TXT
QByteArray scmsysClubRecord(const OutputSwimmer& swimmer, int running, int useSlot); // SWCTM.TXT
QByteArray scmsysEntryRecord(int running, int entry, const QString& sex, const StagedRow& row);  // SWENT.TXT
QByteArray scmsysTeamRecord(const OutputTeam& team, int running, const StagedRow& row);         // SWTEAM.TXT

// The swimmer's sex as written: the last digit of 性別, "0" for Null.
QString outputSex(const QVariant& sex);

// The rows written for one competitor's staged rows: in stroke, distance, class and
// time order, the first (fastest) row of each event kind; at most `limit` kinds.
std::vector<StagedRow> entryKinds(std::vector<StagedRow> rows, size_t limit);

// The most event kinds of a swimmer, and of a relay team.
constexpr size_t kSwimmerKinds = 10;
constexpr size_t kTeamKinds = 100;

// The free room below which the output stops.
constexpr qint64 kOutputFreeBytes = 100000;

enum class ScmsysOutcome {
    Written,    // all five files written
    NoRoom,     // the drive ran short of room; nothing changed in the folder
    Failed,     // an error, already shown; nothing changed in the folder
};

// funScmsysFileOut: writes the five files of the staged rows into the folder, as it
// stood when the output began. `useSlot` is the meet's 選手使用所属. What was not written
// (a competitor no longer in its master, kinds beyond the limit) is noted in `notes`.
// After a written output *otherNames (when given) names the files that took another
// name (see WholeFileSet::otherNamesNote). Database errors reach the caller as DbError
// after the temporary files are removed.
ScmsysOutcome funScmsysFileOut(ChosenFolder& folder, const std::vector<StagedRow>& rows, int useSlot,
                               AchieverProgress& progress, QStringList& notes, QString* otherNames = nullptr);

// Said after every stopped output.
inline const QString kOutputUntouched = QStringLiteral("出力先のファイルは書き換えていません。");
