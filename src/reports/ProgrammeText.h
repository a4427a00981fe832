#pragma once
// The texts of the programme-form sheets: fonts, lane numbers, heat captions, the
// fields of a lane row fitted to their room, printed times, school and age columns,
// and the record texts of an event's title.
//
// Every field of a lane row has a room: the millimetres from its x to the next item
// of its line. A text longer than its room is cut there (by CP932 bytes, a double-byte
// character cut in half becoming a blank), so that no field prints over its neighbour;
// the fonts are fixed-pitch, a single-byte character half the font size wide.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class ReportTarget;
struct GameSetting;

namespace startlist {
struct Entrant;
struct Event;
}  // namespace startlist

namespace programme {

// The font of a font option of the print parameters: 1 "ＭＳ ゴシック", else "ＭＳ 明朝".
QString fontOfOption(qint32 option);

// The lane number as the sheets print it: right-aligned in two places and ".".
QString laneNumberText(int lane);

// The heat caption: the heat in full-width digits and "組" ("１２組").
QString heatCaptionText(int heat);

// Whether a round prints heat captions: 予選, タイム決勝 and 準決勝.
bool roundHasHeatCaption(const QString& trimmedRound);

// The single-byte characters that fit into a room (mm) at a font size.
int bytesInRoom(double roomMm, double points);

// A value cut or padded to exactly `bytes` bytes, or to the bytes of its room when fewer
// fit; blanks for Null or blank.
QString fixedField(const QVariant& value, int bytes, double roomMm, double points);

// A text printed as stored, cut only where it would run past its room.
QString wholeField(const QString& text, double roomMm, double points);

// The printed form of a time column: nothing but blanks for Null, blank, "99:99.99" and
// anything that is not a time; a mark in the eighth character shown as "0" or "･"; 8
// characters.
QString printedTime(const QVariant& time);

// A number right-aligned in `places` characters; "" for Null.
QString rightAlignedNumber(const QVariant& value, int places);

// The affiliation of a swimmer's main slot (主所属, or the meet's 選手使用所属 for 4);
// "" when the slot is none of 1 to 3.
QString mainAffiliation(const startlist::Entrant& row, const GameSetting& gs);

// The school column by the meet setting 学校: 1 school type and grade, 2 grade and
// "年", 3 the age right-aligned in three places, otherwise nothing. A school type of
// "一般" or none, a grade of 0 and a birth date that is no date print nothing.
QString schoolColumn(const GameSetting& gs, const startlist::Entrant& row, const QDate& reference);

// The grade-or-age column of the name option "年齢・クラス名": with 学校 3 (the school
// column shows the age) the school type and grade, otherwise the age.
QString gradeOrAge(const GameSetting& gs, const startlist::Entrant& row, const QDate& reference);

// Whether the four legs of a relay row all hold numbers (0 counts, Null does not).
bool legsComplete(const startlist::Entrant& row);

// The school column of a relay team on the results sheets: with 学校 3 the sum of the
// legs' ages as a number prints (a leading blank), nothing when a leg is missing;
// otherwise the team's school as stored, nothing for "一般".
QString relaySchool(const GameSetting& gs, const startlist::Entrant& row, const QDate& reference);

// The record name, time and details of one record line of an event (subGetNewRecordInfo).
// A class record (1 to 99) of an event without a class prints nothing.
struct RecordText {
    QString name;
    QString time;
    QString details;  // holder, affiliation, venue and date, each followed by a tab
};
RecordText eventRecordText(qint16 setting, const startlist::Event& event);

// Draws a text unless it is empty or blank.
void put(ReportTarget& target, double x, double y, const QString& text);

}  // namespace programme
