#pragma once
// A relay team with its entry as an import will store it in チームマスター, after every
// check passed, and the two ways the imports write it.
#include <QString>

struct TeamRow {
    qint32 number = 0;    // チーム番号
    QString name;         // チーム名
    QString kana;         // ヨミガナ
    qint16 member = 0;    // 加盟団体番号
    QString club;         // 登録団体
    QString school;       // 学校
    qint16 classNo = 0;   // クラス番号
    QString stroke;       // 種目
    QString distance;     // 距離
    qint16 sex = 0;       // 性別
    QString time;         // エントリータイム
};

struct ImportedTeam {
    qint64 oldNumber = 0;  // the number the file gave (the line number of a CSV file)
    qint64 progress = 0;
    TeamRow row;
};

// The SCMSYS way: a stored team of that number is replaced by a new row (the
// columns the file does not give at their defaults, its four legs and its affiliation
// number 所属番号 0). With `replace` false a stored team is never touched: the number
// must be free (a duplicate fails with 3022).
void writeNewTeam(const TeamRow& team, bool replace);

// The CSV way: a stored team of that number keeps every column the file does not
// give (不参加, オープン, ポイント対象外, 団体番号, its legs and 所属番号); a new one is
// added with legs and 所属番号 0.
void writeEditedTeam(const TeamRow& team);
