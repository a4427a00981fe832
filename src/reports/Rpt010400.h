#pragma once
// The point-system sheet "Rpt010400" (ポイント・システム設定): the meet's point
// conditions in words, then every point table of SWPNT, one line each with the points
// of places 1 to 20, 50 tables to a page. No page number and no footer.
#include <QString>
#include <QtGlobal>
#include <QVariant>

class ReportTarget;
struct GameSetting;

inline const QString kPointSystemSheetId = QStringLiteral("Rpt010400");

// The words of the five point conditions (FLDB to FLDF), in the order they print; a
// code outside its list prints as the number itself (" 3").
QString pointConditionText(int condition, qint16 code);

// A point value as the sheet prints it: " 0.0" for a place without points (Null),
// else the number as the print statement writes it (" 10", " 12.5", " .5").
QString pointValueText(const QVariant& value);

qint32 funRpt010400(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// The fixed part of a page with the point conditions of gs. Returns 52, the y of the
// page's first table line.
qint32 funRpt010400HDR(ReportTarget& target, const QString& fontName, qint32 page, const GameSetting& gs);
