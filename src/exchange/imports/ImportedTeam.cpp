/*
 * Writes a relay team through gdbMain with bound values, as a fresh row or as an edit; both ways
 * take their values from one list.
 */
#include "exchange/imports/ImportedTeam.h"

#include "platform/db/MeetConnection.h"

namespace {

// The order is that of the first eleven columns of kInsert, so the two must change together.
QVariantList values(const TeamRow& t) {
    return {t.number, t.name, t.kana, t.member, t.club, t.school, t.classNo, t.stroke, t.distance, t.sex, t.time};
}

const QString kInsert = QStringLiteral(
    "INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 登録団体, 学校, クラス番号, 種目, 距離,"
    " 性別, エントリータイム, 所属番号, 第１泳者, 第２泳者, 第３泳者, 第４泳者)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)");

}  // namespace

void writeNewTeam(const TeamRow& team, bool replace) {
    if (replace) gdbMain.Execute(QStringLiteral("DELETE FROM チームマスター WHERE チーム番号 = ?"), {team.number});
    gdbMain.Execute(kInsert, values(team));
}

void writeEditedTeam(const TeamRow& team) {
    // The number leads the list for the INSERT, but the UPDATE binds it last, for its WHERE.
    QVariantList edited = values(team).mid(1);
    edited << team.number;
    gdbMain.Execute(QStringLiteral("UPDATE チームマスター SET チーム名 = ?, ヨミガナ = ?, 加盟団体番号 = ?, 登録団体 = ?,"
                                   " 学校 = ?, クラス番号 = ?, 種目 = ?, 距離 = ?, 性別 = ?, エントリータイム = ?"
                                   " WHERE チーム番号 = ?"),
                    edited);
    // No row had that number, so the team is new.
    if (gdbMain.RecordsAffected() == 0) gdbMain.Execute(kInsert, values(team));
}
