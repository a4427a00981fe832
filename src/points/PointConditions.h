#pragma once
// The point options of 大会設定 as the point conditions screen holds them, and their
// save together with the shown point table.
#include <QString>
#include <QVariantMap>
#include <QtGlobal>

#include <array>

#include "points/PointCalculation.h"
#include "points/PointTables.h"
#include "meet/GameSetting.h"

struct PointOptions {
    qint16 FLDB = 1;     // counting code
    qint16 FLDC = 1;     // sex option
    qint16 FLDD = 1;     // events counted
    qint16 FLDE = 1;     // tie rule
    qint16 FLDF = 1;     // digits
    bool P4Relay = false;
    qint16 iLMode1 = 1;  // class condition

    static PointOptions from(const GameSetting& gs);
    // Column -> value, as the row stores them.
    QVariantMap values() const;
    bool operator==(const PointOptions&) const = default;
};

// Saves, in one guarded save under the marks 1021 and 1006, the options the screen
// changed since it loaded `loaded` and what it changed of table `tableNo` since it
// loaded `table` (its point texts, already checked, and title; a table without a row
// gets one unless another writer stored it meanwhile). Another writer's change of
// something written here is asked about. True when committed.
bool savePointConditions(const GameSetting& loaded, const PointOptions& options, int tableNo,
                         const PointTableEntry& table, const std::array<QString, kPointPlaces>& values,
                         const QString& title);
