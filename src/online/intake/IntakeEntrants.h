#pragma once
// The entrant of a lane on the result intake screen: the swimmer's or relay team's line
// and the values the judgements read (record category, age, sex), from the masters.
#include <QString>

#include <array>

struct GameSetting;
class Recordset;

struct IntakeEntrant {
    qint32 number = 0;           // the swimmer or team of the lane; 0 for none
    QString classNoText;         // クラス番号 as stored
    QString className;
    QString name;
    QString kana;
    QString affiliation;         // individual events
    QString affiliationKana;
    std::array<qint32, 4> legNumbers{};  // relays
    std::array<QString, 4> legNames;
    QString body;                // 加盟 or 団体 by the 団体名 setting
    QString school;              // 学校, 学年 or 年齢 by the 学校 setting
    QString category;            // record category of the entrant (the team for relays)
    QString firstCategory;       // of a relay's first swimmer (the swimmer's own otherwise)
    QString gradeAge;            // the age the grade is judged by (the first swimmer's)
    QString sex;                 // the swimmer's (a relay's first swimmer's) sex: "男子1"
    QString teamSex;             // a relay team's sex: "男子1"
};

// The entrant of a lane row of 記録マスター (選手番号, クラス番号 and the legs). A swimmer
// or team missing from its master leaves its line empty. A database error in a line is
// shown ("[Disp_Kojin:...", "[Disp_Team:..."), and it or a look-up that shows its own
// failure (a body name, a school code, a relay's age sum) stops the read: ShownFailure
// reaches the caller.
IntakeEntrant readIntakeEntrant(const Recordset& laneRow, const GameSetting& game, bool relay);
