#pragma once
// The standard-record achievers text file "SRB" + yyMMdd + ".txt": the lines of the
// achievers list (the same staged rows, groups and order) as comma-separated lines in
// CP932, under a meet line, a title line and the standard's name: per group an empty
// line, the group line (sex, stroke, distance, class and, when set, the standard) and the
// captions, then a line per swimmer or relay team. A swimmer line leaves out an
// affiliation, school or time it has none of, together with its comma (the layout the
// readers of the file know). An existing file of the name is replaced; the file is
// written whole or not at all.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "reports/AchieverListData.h"
#include "meet/GameSetting.h"

// The lines of the file, without line ends, for the title (achievers 0, non-achievers 1)
// and the standard's name.
QStringList achieverFileLines(const std::vector<achieverlist::Line>& lines, const GameSetting& gs, qint16 outKind,
                              const QString& standardName);

// Writes the file of the staged rows with the print parameters of the run (giStdGroup,
// giStdLimit, gsStdName) into the folder. True when written. Otherwise it has said why:
// "該当ﾃﾞｰﾀがありません。" when nothing is staged, or the error (naming the file when it
// could not be written).
bool RptCsvStdRecord(const QString& folder, const QDate& today = QDate::currentDate());
