#pragma once
// The meet files of a database folder: RiriNN.mdb, NN from 01 to 99. Names are
// matched without regard to letter case.
#include <QMap>
#include <QString>
#include <QVariant>

inline constexpr int kMaxMeets = 99;

// "Riri07.mdb".
QString meetFileName(int number);
// "07".
QString meetNumberText(int number);

// The meet files present in the folder, by number, with their paths as spelled on disk.
QMap<int, QString> meetFilesIn(const QString& folder);
// The path of meet file number in the folder: the file present, or the new name.
QString meetFilePath(const QString& folder, int number);
// The lowest number without a file in the folder; kMaxMeets + 1 when all are taken.
int firstFreeMeetNumber(const QString& folder);

// Copies the template to target, never replacing a file: false when target exists or
// the copy fails (then no partial file is left behind). error receives the reason.
bool copyTemplateTo(const QString& templatePath, const QString& target, QString* error);

// A line of the meet list: number, a space, the name in 70 bytes, the first day in 10
// bytes, "～", the last day in 10 bytes (bytes of CP932, cut or padded with spaces).
// The values are those of the meet's 大会設定 row; Null reads as empty.
QString meetListLine(int number, const QVariant& name, const QVariant& firstDay, const QVariant& lastDay);
// The meet name of a list line: from its 4th character less the period, trimmed.
QString meetNameOfLine(const QString& line);
// The meet of a list line in words, without the padding of its columns: the name, a
// blank and the period ("春季大会 2026/04/01～2026/04/02"); the name alone when the
// line has no dates.
QString meetOfLine(const QString& line);

// True when both paths name the same folder (canonical paths where they exist).
bool sameFolder(const QString& a, const QString& b);
