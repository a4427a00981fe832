#pragma once
// The rules of the result intake screen that need no window: lap columns, the
// reason items and the marks a reason is saved with, the lap text of a save, the
// places of a heat and the lane of a timing record.
#include <QString>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

// The column of the lap grid that holds the time at `metres` (column k + 2 holds k x 25 m),
// never less than 3.
int intakeLapColumn(int metres);

// How many lap columns the event has: distance \ pool length, or 1 when that is not
// a whole number of lengths.
int intakeLapCount(int distance, int poolLength);

// The reason items of the result grid's reason drop-down.
QStringList intakeReasonItems(bool relay);

// The reason index a stored row shows: status, disqualified leg and display code.
// -1 (no item) for a relay status that has no item.
int intakeReasonIndex(bool relay, int status, int leg, int display);

// What a reason index is saved as.
struct IntakeReasonMarks {
    QString printMark;  // 棄権印刷マーク
    QString boardMark;  // 棄権電光マーク
    int status = 0;     // 事由入力ステータス
    int leg = 0;        // 失格泳者
    int display = 0;    // 事由表示
};
IntakeReasonMarks intakeReasonMarks(bool relay, int index);

// True for the withdrawn, disqualified and did-not-finish items (1 to the last - 3).
bool intakeReasonOut(bool relay, int index);

// The 540 characters of the lap text of the 60 lap cells (cells[k - 1] at k x 25 m):
// a cell with text gives it right-aligned in 8 characters in its stored form and a
// blank, an empty cell 9 blanks.
QString intakeLapText(const QStringList& cells);

// One row of the result grid for the places: lane, reason index and shown time.
struct IntakePlaceRow {
    int lane = 0;
    int reason = -1;
    QString time;
};
// The place of each row in the order given, 0 for none: a row with reason 0 (or none)
// and a time gets the place of its time; equal times share it (1, 1, 3).
std::vector<int> intakePlaces(const std::vector<IntakePlaceRow>& rows);

// The lane of a timing record's lane-box digit: the lane whose box carries it (from
// the lane-box text, the k-th character the digit of lane k), 0 when no lane within
// the round's lane count does, or when the character is no digit.
int intakeRecordLane(QChar boxDigit, const QString& laneBox, int laneCount);

// Column 10 of a swimmer's line by the meet's 学校 setting: 1 the school's first
// character and the grade (高2; blank for 一般 or no school), 2 the grade and "年"
// (blank without a grade), 3 the age given (blank when unknown), else blank.
QString intakeSwimmerSchool(int setting, const QString& school, const QString& grade, const QString& age);

// Column 10 of a relay team's line: with setting 1 or 2 its school category (the
// first 4 bytes of 学校, blank for 一般); else blank (setting 3 shows the legs' age sum).
QString intakeTeamSchool(int setting, const QString& school);

// The lap number of the 800 m split of a freestyle 1500 m with `lapCount` laps (8, 16
// or 32 for 15, 30 or 60 laps); 0 for any other lap count.
int intake1500SplitLap(int lapCount);

// What the scoreboard's venue (the code the scoreboard program reported) makes of the
// intake screen: the button layout (1 standard, 2 racing, 3 event display, 4 none), the
// commands of the first F1 of a load and whether command 1 goes out at load. A code the
// table does not know takes layout 4, command 7 alone, nothing at load.
struct IntakeVenue {
    int layout = 4;
    QList<int> firstF1{7};
    bool commandAtLoad = false;
};
IntakeVenue intakeVenueOf(const QString& code);

// A stored time as the intake shows it: funTimeConv mode 1 then 7, 8 characters; ""
// for a blank time, "99:99.99" or a text that is no time.
QString intakeShownTime(const QString& stored);

// True when the time field of a lap or goal record is a time: the same check as a
// typed time (funTimeCheck), its marks ("+", "#", "-", "&") read as "0".
bool intakeLineTimeValid(const QString& field);

// The characters a lane keeps of its reaction and of each take-over.
constexpr int kIntakeReactionWidth = 5;
constexpr int kIntakeTakeOverWidth = 6;

// A reaction or take-over as the operator types it, for a cell that keeps `width`
// characters: nothing, a number of seconds (two digits at most before the point) with
// or without its sign that fits the cell whole ("+0.65", "-0.05", ".7"), or the unit's
// mark for one it did not time (hyphens alone, "-----"). Anything else is no reaction
// or take-over time: "12345678" would be kept cut to another number.
bool intakeTypedSecondsValid(const QString& typed, int width);

// The time field of a lap or goal record as a time text: a "0:" minutes field is
// written as seconds only (" 0:58.12" -> "   58.12").
QString intakeRecordTime(const QString& field);
