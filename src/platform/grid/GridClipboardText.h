#pragma once
// The grid's clipboard text: cells separated by a tab, every row ended by CR LF.
// A tab or line break inside a cell becomes a blank, so that the text always
// reads back into the same cells.
#include <QStringList>
#include <vector>

QString formatGridText(const std::vector<QStringList>& rows);

// Reads rows back, lines split as every text file's (textfile::splitTextLines): CR LF,
// LF or CR between rows, and a missing terminator after the last row.
std::vector<QStringList> parseGridText(const QString& text);
