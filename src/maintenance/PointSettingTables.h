#pragma once
// The point settings of the older layouts, which the upgrade reads and the export
// writes: SWPSYS (one row: FLDB..FLDF, the meet's point settings of 大会設定) and SWPSET
// (one row per event: FLDA the event number, FLDB its point table, FLDC..FLDN the
// calculated flag of each calculation key).
#include <QString>
#include <QStringList>
#include <QVariant>

// The five point-setting columns that SWPSYS and 大会設定 share.
inline const QStringList kMeetPointColumns = {QStringLiteral("FLDB"), QStringLiteral("FLDC"), QStringLiteral("FLDD"),
                                              QStringLiteral("FLDE"), QStringLiteral("FLDF")};

// The SWPSET column that holds the calculated flag for a counting code (大会設定.FLDB)
// and counted-events option (大会設定.FLDD); "" when the pair has none. Code 4 with
// option 1 shares FLDK with code 3 and option 3; FLDL is never used.
QString calculatedFlagColumn(const QVariant& countingCode, const QVariant& countedEvents);
