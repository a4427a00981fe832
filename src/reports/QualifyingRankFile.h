#pragma once
// The qualifying-grade ranking text file "QR_" + yyMMdd + ".txt": the rows of the
// ranking (the same rows in the same order) as comma-separated lines in CP932, under a
// meet line, a title line with the order and the captions, for other programs. An
// existing file of the name is replaced; the file is written whole or not at all.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "reports/QualifyingRankData.h"
#include "meet/GameSetting.h"

// The lines of the file, without line ends.
QStringList qualifyingRankFileLines(const std::vector<qrank::RankRow>& rows, const GameSetting& gs, qint16 order);

// Writes the file of the ranking chosen in the print parameters (giQRankGrade,
// giQRankSort) into the folder. True when written. Otherwise it has said why:
// "該当ﾃﾞｰﾀがありません。" when no result qualifies, or the error (naming the file when it
// could not be written).
bool RptCsvQRank(const QString& folder, const QDate& today = QDate::currentDate());
