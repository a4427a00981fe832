#pragma once
// The point options of 大会設定 as the point conditions screen holds them, and their
// save together with the shown point table.
#include <QString>
#include <QtGlobal>

#include <array>

#include "points/PointCalculation.h"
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
    bool operator==(const PointOptions&) const = default;
};

// True when an option differs from the stored row (a Null column counts as equal);
// false after the missing-row message or an error.
bool chkSave(const PointOptions& options);

// Saves the options and table `tableNo` (its point texts, already checked, and title) in
// one transaction under the marks 1021 and 1006. True when committed.
bool savePointConditions(const PointOptions& options, int tableNo,
                         const std::array<QString, kPointPlaces>& values, const QString& title);
