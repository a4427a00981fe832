#pragma once
// Lane entry by number: the display cells of a lane (or alternate) row for a typed or
// pasted swimmer number (a team number in relays), and the time that goes with it in
// the event's round: the entry time of a preliminary or timed final, the previous
// round's result of a semi-final or final. Reads only; every value is bound.
#include <QString>

#include "competition/HeatRows.h"

struct LaneEntry {
    bool found = false;          // the number names a swimmer (a team)
    // A number that names no swimmer (no team) is refused: what the row held stays.
    // (A blank number or 0 is no entrant: the row is emptied.)
    bool unknownNumber = false;
    bool sexDiffers = false;     // "性別が一致しません。確認して下さい。"
    bool noPreviousResult = false;  // "該当選手は予選競技に参加していません。"
    // Columns 2 to 7 of the row (index = column); column 1 and 8 stay unless !found.
    QString cells[8];
    // The hidden cells the record marks read: the entrant's school-kind code (100), the
    // swimmer's (101) and sex cell (102), for a relay of its lead-off swimmer, and the
    // team's sex cell (104, relays only).
    QString entrantSchool;
    QString swimmerSchool;
    QString swimmerSex;
    QString teamSex;
};

// "入力された登録番号は存在しません。": a lane's, an alternate's or a relay leg's number that
// names no swimmer or team.
QString unknownNumberRefusal();

// A database error reaches the caller as DbError; a school-kind look-up that showed its
// error as ShownFailure (nothing is made up for the row).
LaneEntry lookUpLaneEntry(const HeatEvent& event, const QString& numberText);

// funYosenCheck: whether the event's round has an earlier round of the same sex, stroke,
// distance (and class) to take times from; true for rounds that need none.
bool funYosenCheck(const HeatEvent& event);
// subClassSet's text: the event's class as number ":" name, "(ｸﾗｽ不明)" when unknown.
QString eventClassText(int classNo);
