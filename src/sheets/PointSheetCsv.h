#pragma once
// The point totals sheet as a comma-separated file (CP932, CR LF): a line of the
// 17 column captions, then one line per row with the cell texts, each made safe by
// the text field writer (a comma inside a text is written as "，", a line break as a
// blank). The file is written to a temporary file and renamed.
// A load reads and checks the whole file first (CP932 text, any line end, 17
// fields a line, each field of the column's type: ranks, tie corrections,
// placings and counts whole numbers in range, points and relay points with at
// most one decimal; at least one line under the captions) and refuses it naming
// the first bad line; the shown sheet is replaced only by a file that is sound
// from end to end.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/file/ChosenFileName.h"

class SpreadGrid;

// The lines of the sheet (captions first).
QStringList pointCsvLines(const SpreadGrid& grid);

// Writes the sheet to the file under its name as chosen (see FileBoxChoice), creating
// missing folders. The message shown when it cannot be done, or nothing on success.
// *written (when given) is the path the file took: another one when a file appeared under
// the name after it was chosen.
std::optional<QString> savePointCsv(const SpreadGrid& grid, const ChosenFileName& name, QString* written = nullptr);
// The same with the name chosen as the call begins.
std::optional<QString> savePointCsv(const SpreadGrid& grid, const QString& path, QString* written = nullptr);

// The rows of a file: nothing, with the message to show, when it is missing or
// its content is wrong.
struct PointCsvRows {
    std::vector<QStringList> rows;  // 17 texts each
    QString error;
    int errorIcon = 0;
};
PointCsvRows readPointCsv(const QString& path);

// Puts loaded rows into the sheet (17 columns, one grid row per file row).
void loadPointCsvRows(SpreadGrid& grid, const std::vector<QStringList>& rows);

// The suggested file name: the ticked class names, then 男子 / 女子 / 総合 by tab.
QString suggestedCsvName(const QStringList& tickedClassTexts, int tab);
