#pragma once
// The point totals (SWPTOT) of one calculation key: rebuilt from every SWRSTN row of the
// key, one row per unit code, sex slot and class (class 0 = all classes), in one
// transaction. A tie order set by hand (FLDF) stays with its unit, slot and class.
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <vector>

// One total as written to SWPTOT.
struct PointTotalRow {
    QString unit;
    qint16 slot = 0;      // 1 men, 2 women, 3 combined
    qint16 classNo = 0;
    qint64 points = 0;    // tenths
    qint64 relayPoints = 0;
    qint32 placings = 0;
    std::array<qint32, 10> counts{};
};

// One SWRSTN row as the totals read it.
struct PointEventRow {
    QString unit;
    QString sex;          // FLDSex
    qint16 classNo = 0;
    QVariant points, relayPoints;  // FLDE, FLDRelay
    qint32 placings = 0;
    std::array<qint32, 10> counts{};
};

// The sex slots a row of sex `sex` (1, 2, other) adds to under the sex option.
std::vector<qint16> pointSexSlots(qint16 sexOption, qint16 sex);

// The totals of rows sorted by unit code: slots by the sex option, class 0 and the
// row's own class; a slot and class whose points sum to 0 gives no row.
std::vector<PointTotalRow> sumPointTotals(const std::vector<PointEventRow>& rows, qint16 sexOption);

// Rebuilds the totals of the key. The caller holds the write mark of the point data.
// False after a message (a database error, or a total above 9999.9: then the old
// totals stay). `title` heads the messages.
bool subCalcTotalPoint(const QString& key, qint16 sexOption, const QString& title);
