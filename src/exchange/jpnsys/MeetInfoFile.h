#pragma once
// The meet information file of the JPNSYS report: one CP932 line of 190 fields, each
// followed by a comma, ended by CR LF. It lies in the database folder as the meet's
// file number and "Games.Dat" (05Games.Dat beside Riri05.mdb); the result data output
// copies it as "Games.Dat".
//
//   1 meet code, 2 course code, 3-5 meet names and venue, 6 meet year, 7 first day,
//   8 days, 9 facility code, 10 timing-side code, 11 timing-system code,
//   12-110 the names of classes 1-99, 111-190 twenty pool rows of four fields
//   (day " 1 ", time, water and room temperature "#0.0").
//
// The layout stays as JPNSYS reads it, unquoted: on writing, a comma in a text becomes
// "，", a line break a blank and a double quote "”", so that no text shifts the fields
// after it. On reading, a line of another number of fields is refused, never guessed.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "platform/text/TextFileReader.h"

inline constexpr int kMeetInfoFields = 190;
inline constexpr int kMeetInfoClasses = 99;
inline constexpr int kMeetInfoPoolRows = 20;
inline constexpr int kMeetInfoMostDays = 10;

// One pool-condition row: the day of the meet (1-10, 0 none), the time of day as shown
// ("09:00"), the water and room temperatures (none when the cell is empty; 0.0 is a
// temperature).
struct PoolConditionEntry {
    int day = 0;
    QString time;
    std::optional<double> water;
    std::optional<double> room;
    bool operator==(const PoolConditionEntry&) const = default;
};

// The fields of the file. A list field holds the code of its chosen item, -1 when none
// is chosen (the save refuses that).
struct MeetInfo {
    QString meetCode;
    int course = -1;        // 長水路 1, 短水路 2, その他 0
    QString name1;
    QString name2;
    QString venue;
    QString year;           // 開催年度
    QString firstDay;       // 開催年月日, yyyy/mm/dd
    QString days;           // 大会日数
    int facility = -1;      // 屋内 1, 屋外 2, その他 0
    int timingSide = -1;    // 両側 1, 片側 2, その他 0
    int timingSystem = -1;  // KAVRO 1, 手動 2, その他 0
    std::array<QString, kMeetInfoClasses + 1> classNames;  // [k] class k; [0] unused
    std::array<PoolConditionEntry, kMeetInfoPoolRows> pool;
    bool operator==(const MeetInfo&) const = default;
};

// The file's name for a meet file number: "05" gives "05Games.Dat".
QString meetInfoFileName(const QString& taikaiNo);
// The database folder: [Path] Database of ReviVor5.ini, the program folder when blank.
QString jpnsysDatabaseFolder();
// The meet information file of the open meet (gsTaikaiNo) in the database folder; an
// existing file of the name in another letter case is the one meant.
QString meetInfoFilePath();

// A temperature as written: "#0.0", rounded half away from zero ("26.3" for 26.25,
// "0.0" for 0); "" for none.
QString temperatureText(const std::optional<double>& value);

// The checks of a save, in order; the message of the first that fails (the screen
// shows it with the warning icon), nothing when every field can be written.
std::optional<QString> meetInfoProblem(const MeetInfo& info);

// The line of the file, CP932, with its CR LF.
QByteArray meetInfoBytes(const MeetInfo& info);

// A file read back: its fields, or why it cannot be read (the whole line is read before
// anything is taken).
struct MeetInfoRead {
    std::optional<MeetInfo> info;
    QString problem;
};
MeetInfoRead parseMeetInfo(const textfile::TextFile& file);

// Writes the file whole (a temporary file beside it, renamed over it only when all of it
// is written); the reason when it could not be written.
std::optional<QString> writeMeetInfoFile(const QString& path, const MeetInfo& info);
MeetInfoRead readMeetInfoFile(const QString& path);
