#pragma once
// The qualification-grade limit times (資格級, table CLASS): the rows as the table
// window shows them, the text file of the table, and the update from a qualification
// table data file (資格表データ): 21 comma-separated fields a line (sex, age class,
// grade, then 18 limit times in a fixed order of stroke and distance; any line end). The
// whole file is read and checked before anything is written: a file in another encoding
// or without a time, a line with too few fields, a key that is not a number or a time
// that is not a time refuses the file naming it or the line. Times are stored in the
// one 8-character time form; an empty time field leaves its limit as it is. The update
// is one transaction, kept only when it matched a row of the table.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/text/TextFileReader.h"

struct GameSetting;

// The six grid texts of every row of CLASS, in the order sex, age class, stroke,
// distance and grade (highest first): 性別, クラス, 種目, 距離, 級, タイム.
std::vector<QStringList> qualificationRows();

// The stroke and distance codes of time column 1 to 18 (0 and 0 outside).
void subQRankEvent(int column, qint16& stroke, qint16& distance);

// The text file: its name ("資格級設定_YYMMDD.txt") and its lines.
QString qualificationFileName(const QDate& today);
QStringList qualificationTextLines(const std::vector<QStringList>& rows, const GameSetting& settings);

// One time to write.
struct QualificationTime {
    qint16 sex = 0, ageClass = 0, grade = 0, stroke = 0, distance = 0;
    QString time;  // 8 characters
};

// A data file read and checked: the times to write, or the message that refuses it.
struct QualificationFile {
    std::vector<QualificationTime> times;
    QString error;
    bool wrongFormat = false;  // the first line does not hold 21 fields
};
QualificationFile readQualificationFile(const textfile::TextFile& file);

// Writes the times in one transaction. The number of rows changed: 0 when no time
// matched a row, and then nothing is kept; database errors are thrown (nothing is kept
// then either).
qint64 updateQualificationTimes(const std::vector<QualificationTime>& times);
