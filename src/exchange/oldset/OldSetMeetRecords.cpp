/*
 * Converts the meet's settings to and from two fixed-position records of the old system and writes
 * restored values to the database. On a copy, meetDatesRefusal has to pass before meetRecord,
 * which ignores unreadable dates; priorityKinds supplies the names taikai1IdRecord stores. On a
 * restore, restoredSettings only computes values and adds notes, while the writeRestored functions
 * fill the tables. Byte positions count from 1 and must agree in both directions; the variant of
 * the set shifts some of them.
 */
#include "exchange/oldset/OldSetMeetRecords.h"

#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "exchange/oldset/OldSetLayout.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "meet/StoredDate.h"

namespace {

constexpr int kNameBytes = 60;

// A stored date as year, month and day; all 0 for a blank date; false for a text that
// is no date.
bool dateParts(const QString& date, int parts[3]) {
    // Cleared first, so the parts are 0 after a failure too; meetRecord relies on this because it
    // does not look at the result.
    parts[0] = parts[1] = parts[2] = 0;
    if (date.trimmed().isEmpty()) return true;
    const QDate d = storedDate(date);
    if (!d.isValid()) return false;
    parts[0] = d.year();
    parts[1] = d.month();
    parts[2] = d.day();
    return true;
}

// Pads with spaces on the left and keeps the last digits when the number is too long: 8 in width 2
// gives " 8", 123 gives "23".
QString rightAligned(int value, int width) { return QString::number(value).rightJustified(width).right(width); }

// The number in the staged field (decimals dropped; 0 for a text that is no number).
int numberAt(const OldRecord& r, int position, int width) { return funCInt(r.text(position, width)); }

// The date of three staged two-character numbers; "" when all three are 0.
QString restoredDate(const OldRecord& meet, int position, int currentYear) {
    // Each part is read as two characters of text, whereas meetRecord puts 16-bit integers at
    // these positions, so the bytes must have been staged before they come here.
    const int y = numberAt(meet, position, 2), m = numberAt(meet, position + 2, 2), d = numberAt(meet, position + 4, 2);
    if (y == 0 && m == 0 && d == 0) return {};
    // A month or day of 0 becomes 01 when another part is set: 98, 0, 0 gives 1998/01/01 for a
    // current year of 2026.
    const auto twoDigits = [](int v) {
        const QString t = QString::number(v + 100).right(2);
        return t == QLatin1String("00") ? QStringLiteral("01") : t;
    };
    const QString date =
        funFullYear(QString::number(y), currentYear) + '/' + twoDigits(m) + '/' + twoDigits(d);
    // An impossible date such as month 13 also ends as an empty text, so the caller treats it like
    // a missing one.
    return QDate::fromString(date, QStringLiteral("yyyy/MM/dd")).isValid() ? date : QString();
}

// Supplies the code for a Ver2 set, whose record has no room for it. The name must already be
// trimmed; an unknown one gives an empty result.
QString kanaOfName(const QString& name) {
    static const QString names[][2] = {{"世界", "WR"}, {"ｱｼﾞｱ", "AR"}, {"日本", "NR"}, {"高校", "HR"},
                                       {"中学", "JR"}, {"学童", "ER"}, {"大会", "GR"}};
    for (const auto& n : names)
        if (n[0] == name) return n[1];
    return {};
}

QString targetOfCode(int code) {
    switch (code) {
    case 1: return QStringLiteral("学童");
    case 2: return QStringLiteral("中学");
    case 3: return QStringLiteral("高校");
    default: return QStringLiteral("    ");
    }
}

// Edits the row of the key, or adds it when there is none.
void putRecordName(Database& db, int group, int number, const QString& name, const QString& kana,
                   const QString& target) {
    db.Execute(QStringLiteral("UPDATE 新記録名称 SET 記録名称 = ?, カナ = ?, 対象 = ? WHERE 記録区分番号 = ? AND 記録名称番号 = ?"),
               {name, kana, target, group, number});
    // The count belongs to the UPDATE just executed, so no other statement may come between. The
    // key values are bound last in the UPDATE but first in the INSERT.
    if (db.RecordsAffected() == 0)
        db.Execute(QStringLiteral("INSERT INTO 新記録名称 (記録区分番号, 記録名称番号, 記録名称, カナ, 対象) VALUES (?, ?, ?, ?, ?)"),
                   {group, number, name, kana, target});
}

}  // namespace

std::vector<PriorityKind> priorityKinds(Database& db) {
    std::vector<PriorityKind> kinds;
    Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT 記録名称, カナ, 対象 FROM 新記録名称 WHERE 記録区分番号 = 0 ORDER BY 記録名称番号"),
        dbOpenSnapshot, dbReadOnly);
    // Stops at six because the identification record has six slots; further rows are not copied.
    for (; !rs.Eof() && kinds.size() < 6; rs.MoveNext())
        kinds.push_back({rs.value(QStringLiteral("記録名称")).toString(), rs.value(QStringLiteral("カナ")).toString(),
                         rs.value(QStringLiteral("対象")).toString()});
    rs.Close();
    return kinds;
}

QString meetDatesRefusal(const GameSetting& gs) {
    int parts[3];
    // Both calls share one array because only their results matter here. A blank date passes and
    // is later stored as zeros.
    if (dateParts(gs.始期間, parts) && dateParts(gs.終期間, parts)) return {};
    return QStringLiteral("大会の期間が日付(yyyy/mm/dd)ではないため作成できません。\r期間：") + gs.始期間.trimmed() +
           QStringLiteral(" ～ ") + gs.終期間.trimmed();
}

OldRecord meetRecord(const GameSetting& gs) {
    OldRecord r;
    r.putText(1, gs.大会名1, kNameBytes);
    r.putText(61, gs.大会名2, kNameBytes);
    r.putText(121, gs.開催地, kNameBytes);
    int start[3], end[3];
    dateParts(gs.始期間, start);
    dateParts(gs.終期間, end);
    // Year, month and day take two bytes each: the start fills 181 to 186 and the end 187 to 192.
    for (int i = 0; i < 3; ++i) {
        r.putInt16(181 + 2 * i, qint16(start[i]));
        r.putInt16(187 + 2 * i, qint16(end[i]));
    }
    // Values 2 to 4 share the code "2", so the record alone cannot tell them apart. Any other
    // value leaves the byte as it was.
    if (gs.タッチ板 == 1) r.putText(193, QStringLiteral("1"), 1);
    else if (gs.タッチ板 >= 2 && gs.タッチ板 <= 4) r.putText(193, QStringLiteral("2"), 1);
    r.putText(194, rightAligned(gs.iLaneCount[1], 2), 2);
    // Indexed by the setting: 1 is stored as "4" and 4 as "1", while 2 and 3 stay. The pools table
    // in restoredSettings undoes this, so the two must change together.
    static const char* poolCodes[] = {" ", "4", "2", "3", "1"};
    if (gs.プール >= 1 && gs.プール <= 4) r.putText(196, QString::fromLatin1(poolCodes[gs.プール]), 1);
    r.putText(197, rightAligned(gs.iLaneCount[2], 2), 2);
    r.putText(199, rightAligned(gs.iLaneCount[3], 2), 2);
    return r;
}

OldRecord taikai1IdRecord(const GameSetting& gs, const std::vector<PriorityKind>& kinds, bool ver2, int swimmerRows,
                          int teamRows) {
    // 256 bytes in all: spaces up to byte 6, then zero bytes. Fields not written below keep this
    // filling, for example the slots of absent kinds.
    OldRecord r(QByteArray(6, ' ') + QByteArray(250, '\0'));
    r.putText(1, QStringLiteral("*"), 1);
    r.putBytes(2, gs.クラス分け ? QByteArray("*") : QByteArray(1, '\0'));
    r.putInt16(3, qint16(swimmerRows));
    r.putInt16(5, qint16(teamRows));
    r.putText(7, QString::number(gs.選手使用所属).right(1), 1);
    r.putText(8, gs.sLaneBox, 10);
    for (size_t k = 0; k < kinds.size() && k < 6; ++k) {
        r.putText(18 + 4 * int(k), kinds[k].name, 4);
        // Six names fill bytes 18 to 41, their target codes 42 to 47 and the kana 52 to 63. For a
        // Ver2 set the kana are left out, because its reader takes bytes 52 to 61 as lane flags.
        if (!ver2) r.putText(52 + 2 * int(k), kinds[k].kana, 2);
        r.putText(42 + int(k), QString::number(funCodeOfText(5, funLeftB(kinds[k].target, 4))).right(1), 1);
    }
    r.putText(48, QStringLiteral("*"), 1);
    r.putText(49, gs.団体名 == 1 ? QStringLiteral("1") : QStringLiteral("2"), 1);
    r.putText(50, rightAligned(gs.組内最少人数, 2), 2);
    r.putText(249, QStringLiteral("NTAIKAI1"), 8);
    return r;
}

// The order of the steps matters: the touch-plate value depends on the pool just restored, and the
// lap length on the touch-plate value. Settings the records do not state validly fall back to
// `before` or to a fixed default.
RestoredSettings restoredSettings(const QByteArray& infoBytes, const QByteArray& meetBytes, OldSetVariant variant,
                                  const GameSetting& before, const QDate& today, QStringList& notes) {
    const OldRecord info(infoBytes), meet(meetBytes);
    RestoredSettings s;
    s.クラス分け = info.bytesAt(2, 1) == "*";
    s.選手使用所属 = qint16(numberAt(info, 7, 1));
    if (s.選手使用所属 < 1 || s.選手使用所属 > 3) s.選手使用所属 = 1;

    static const qint16 pools[] = {0, 4, 2, 3, 1};
    const int poolCode = numberAt(meet, 196, 1);
    s.プール = poolCode >= 1 && poolCode <= 4 ? pools[poolCode] : before.プール;
    const int touchCode = numberAt(meet, 193, 1);
    s.タッチ板 = before.タッチ板;
    // With pool 3 or 4 either code gives 4; with a smaller pool the code itself is taken. Another
    // code keeps the earlier setting.
    if (touchCode == 1 || touchCode == 2) s.タッチ板 = s.プール > 2 ? 4 : qint16(touchCode);
    s.poolLength = funLapLength(s.タッチ板);

    // Kept within 1 to 10: a blank field reads as 0 and becomes 1, and 14 becomes 10.
    const auto lanes = [&](int position) { return qint16(qBound(1, numberAt(meet, position, 2), 10)); };
    s.lanesHeats = lanes(194);
    s.lanesTimedFinals = lanes(197);
    s.lanesFinals = lanes(199);

    // A Dos set gets the fixed value 3; for the others a stored 2 is raised to 3 and a stored 12
    // lowered to 10.
    s.組内最少人数 = variant == OldSetVariant::Dos ? 3 : qint16(qBound(3, numberAt(info, 50, 2), 10));

    s.大会名1 = vbRTrim(meet.text(1, kNameBytes));
    s.大会名2 = vbRTrim(meet.text(61, kNameBytes));
    s.開催地 = vbRTrim(meet.text(121, kNameBytes));

    const int year = today.year();
    s.始期間 = restoredDate(meet, 181, year);
    s.終期間 = restoredDate(meet, 187, year);
    // Only the missing end of the period is replaced by today, and one note covers both.
    if (s.始期間.isEmpty() || s.終期間.isEmpty()) {
        const QString todayText = today.toString(QStringLiteral("yyyy/MM/dd"));
        if (s.始期間.isEmpty()) s.始期間 = todayText;
        if (s.終期間.isEmpty()) s.終期間 = todayText;
        notes << QStringLiteral("大会の期間がないため、今日の日付(%1)にしました。").arg(todayText);
    }
    return s;
}

void writeRestoredSettings(Database& db, const RestoredSettings& s) {
    // The values are bound by position and must follow the column order. lanesFinals appears twice
    // because the record holds one count for both finals and semifinals.
    db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?, 大会名2 = ?, 開催地 = ?, 始期間 = ?, 終期間 = ?, "
                              "クラス分け = ?, プール = ?, タッチ板 = ?, 使用水路予選 = ?, 使用水路タイム決勝 = ?, "
                              "使用水路決勝 = ?, 使用水路準決勝 = ?, 組内最少人数 = ?, 選手使用所属 = ?"),
               {s.大会名1, s.大会名2, s.開催地, s.始期間, s.終期間, s.クラス分け, s.プール, s.タッチ板, s.lanesHeats,
                s.lanesTimedFinals, s.lanesFinals, s.lanesFinals, s.組内最少人数, s.選手使用所属});
    // The UPDATE has no WHERE, so it counts on the table holding exactly one row; none or several
    // raise an error.
    if (db.RecordsAffected() != 1)
        throw DbError::make(dberr::NoCurrentRecord, QStringLiteral("大会設定"));
}

void writeRestoredRecordNames(Database& db, const QByteArray& infoBytes, OldSetVariant variant, bool classes) {
    const OldRecord info(infoBytes);
    for (int n = 1; n <= 10; ++n) {
        // The record has six slots, so rows 7 to 10 are blanked; otherwise names from before the
        // restore would remain.
        if (n > 6) {
            putRecordName(db, 0, n, QString(""), QString(""), QString(""));
            continue;
        }
        const int k = n - 1;
        const bool dos = variant == OldSetVariant::Dos;
        // For n = 3 the name starts at byte 41 in a Dos set and at byte 26 in the others.
        const QString name = info.text((dos ? 33 : 18) + 4 * k, 4).trimmed();
        QString kana;
        if (dos) kana = info.text(8 + 2 * k, 2).trimmed();
        else if (variant == OldSetVariant::Ver2) kana = kanaOfName(name);
        else kana = info.text(52 + 2 * k, 2).trimmed();
        int code = numberAt(info, (dos ? 57 : 42) + k, 1);
        if (code > 3) code = 0;
        putRecordName(db, 0, n, name, kana, targetOfCode(code));
    }
    // With classes in use, groups 1 to 10 each get the meet record as their name number 1.
    if (classes)
        for (int c = 1; c <= 10; ++c) putRecordName(db, c, 1, QStringLiteral("大会"), QStringLiteral("GR"), QString(""));
}

void writeRestoredLaneBoxes(Database& db, const QByteArray& infoBytes, OldSetVariant variant) {
    const OldRecord info(infoBytes);
    for (int lane = 1; lane <= 10; ++lane) {
        const bool dos = variant == OldSetVariant::Dos;
        const QByteArray box = info.bytesAt((dos ? 22 : 7) + lane, 1);
        // A byte that is no digit falls back to the lane's own number, with lane 10 as 0.
        const int boxNumber = box.size() == 1 && box[0] >= '0' && box[0] <= '9' ? box[0] - '0' : lane % 10;
        bool usable = true;
        if (!dos) {
            // The flags start at byte 52 in a Ver2 set and at byte 80 in the later form. A digit 1
            // to 9 bars the lane; a zero byte, a space or "0" leaves it usable. For a Dos set no
            // flag is read and every lane is usable.
            const QByteArray flag = info.bytesAt((variant == OldSetVariant::Ver2 ? 51 : 79) + lane, 1);
            usable = !(flag.size() == 1 && flag[0] >= '1' && flag[0] <= '9');
        }
        db.Execute(QStringLiteral("UPDATE レーンボックス SET レーンボックス = ?, 班組使用水路 = ? WHERE 番号 = ?"),
                   {boxNumber, usable, lane});
        if (db.RecordsAffected() == 0)
            db.Execute(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (?, ?, ?)"),
                       {lane, boxNumber, usable});
    }
}
