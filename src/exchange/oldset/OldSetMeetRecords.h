#pragma once
// The meet-level records of an old-system set, both ways: the meet record (record 1 of
// MMEETD.DAT: names, dates, touch pad, pool, lanes) and the identification record of
// the 大会１ diskette (SHIKIF.DAT: classes, affiliation setting, lane boxes, the six
// priority record kinds, team-name setting, fewest swimmers of a heat), and their
// restore into 大会設定, 新記録名称 (the priority kinds) and レーンボックス.
//
// The layout is the format's; what it cannot hold is cut to its width (names to 60
// bytes each) and the restore keeps every value within what the meet can use.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "exchange/oldset/OldSetRecord.h"
#include "meet/GameSetting.h"

class Database;

// The info text variants: the two the copy writes and the old DOS edition's.
enum class OldSetVariant { NonVer2, Ver2, Dos };

// One priority record kind (新記録名称, group 0), as the copy writes it.
struct PriorityKind {
    QString name;
    QString kana;
    QString target;
};

// The first six record kinds of group 0 in 記録名称番号 order.
std::vector<PriorityKind> priorityKinds(Database& db);

// "" when the meet's dates can be written, else the message that refuses the copy
// (a date given but not "yyyy/mm/dd").
QString meetDatesRefusal(const GameSetting& gs);

// Record 1 of MMEETD.DAT.
OldRecord meetRecord(const GameSetting& gs);
// Record 1 of the 大会１ SHIKIF.DAT: its bytes beyond the written fields are 0x00.
OldRecord taikai1IdRecord(const GameSetting& gs, const std::vector<PriorityKind>& kinds, bool ver2, int swimmerRows,
                          int teamRows);

// The settings a restore takes from the staged meet record and info text (both as
// staged: record byte positions), and what later sections of the restore use.
struct RestoredSettings {
    QString 大会名1, 大会名2, 開催地, 始期間, 終期間;
    bool クラス分け = false;
    qint16 プール = 0;
    qint16 タッチ板 = 0;
    qint16 lanesHeats = 1, lanesTimedFinals = 1, lanesFinals = 1;
    qint16 組内最少人数 = 3;
    qint16 選手使用所属 = 1;
    qint16 poolLength = 50;
};

// `before` gives the pool and touch pad that an unknown code leaves as they were;
// `today` the date of a set without dates. Notes for the operator (a defaulted date)
// are added to `notes`.
RestoredSettings restoredSettings(const QByteArray& info, const QByteArray& meet, OldSetVariant variant,
                                  const GameSetting& before, const QDate& today, QStringList& notes);

// Writes the settings into the one row of 大会設定. DbError on failure.
void writeRestoredSettings(Database& db, const RestoredSettings& s);
// The priority record kinds 1-10 of group 0 and, with classes, 大会 GR of classes 1-10.
void writeRestoredRecordNames(Database& db, const QByteArray& info, OldSetVariant variant, bool classes);
// Lanes 1-10 of レーンボックス.
void writeRestoredLaneBoxes(Database& db, const QByteArray& info, OldSetVariant variant);
