#pragma once
// The point totals sheet as a comma-separated file (CP932, CR LF): a line of the
// 17 column captions, then one line per row with the cell texts. A comma inside
// a text is written as "，". The file is written to a temporary file and renamed,
// and a load replaces the sheet only when every line of the file is sound.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SpreadGrid;

// The lines of the sheet (captions first).
QStringList pointCsvLines(const SpreadGrid& grid);

// Writes the sheet to the file, creating missing folders. The message shown when it
// cannot be done, or nothing on success.
std::optional<QString> savePointCsv(const SpreadGrid& grid, const QString& path);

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
