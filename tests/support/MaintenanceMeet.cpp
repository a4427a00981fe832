/*
 * Fills a meet database with rows for the maintenance tests, reads tables back as text and copies
 * a meet file. Row content comes from loop counters through remainders, with no random source, so
 * the same sizes give the same rows. The fill goes from settings and master data to events with
 * their lanes, then entries, teams, records and points, all in one transaction; timeText and
 * lapText build time columns and insert writes the single rows. tableRows lists rows in stored
 * order, so two states of a table can be compared line by line.
 */
#include "support/MaintenanceMeet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/IdentifierFold.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace {

// The order counts: the individual entries pick with s % 5 and so never reach the relay in the
// last place.
const QStringList kStrokes = {"自由形", "背泳ぎ", "平泳ぎ", "バタフライ", "個人メドレー", "リレー"};
const QStringList kDistances = {"  50m", " 100m", " 200m", " 400m"};

// The stored time text of a number of hundredths: " 1:02.34", "   58.40".
QString timeOf(int hundredths) {
    // Both forms come out eight characters wide while the minutes fit two digits; timeText
    // overwrites index 7 and lapText builds its nine-character slots on that width.
    if (hundredths >= 6000)
        return QStringLiteral("%1:%2.%3")
            .arg(hundredths / 6000, 2)
            .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
            .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2").arg(hundredths / 100, 5).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// A time text of the program's own forms, by a number: most are plain, some marked in
// the eighth place, known to tenths, or no time at all.
QString timeText(int n) {
    // The remainder keeps the value between 2500 and 32499, from 25.00 to 5:24.99. For n = 3 it is
    // 2500 + 23757 = 26257, " 4:22.57", which the mark below turns into " 4:22.5#".
    QString t = timeOf(2500 + (n * 7919) % 30000);
    switch (n % 11) {
    case 3: t[7] = QLatin1Char('#'); break;
    case 5: t[7] = QLatin1Char('&'); break;
    case 7: t[7] = QLatin1Char(' '); break;
    case 9: t = QStringLiteral("99:99.99"); break;
    default: break;
    }
    return t;
}

// The lap text of a 50-metre pool: a lap at every second 25-metre slot up to the distance.
QString lapText(int n, int distance) {
    QString laps;
    for (int slot = 1; slot <= 60; ++slot) {
        // Slot 2 is 50 metres and slot 4 is 100. With n = 1 and distance 100 they hold "   28.01"
        // and "   56.01", each with a blank after it; the other 58 slots are nine blanks, so the
        // text has 540 characters whatever the distance.
        if (slot % 2 == 0 && slot * 25 <= distance)
            laps += timeOf(2800 * slot / 2 + n % 97) + QLatin1Char(' ');
        else
            laps += QString(9, QLatin1Char(' '));
    }
    return laps;
}

// Names are quoted into the statement because only values can be bound. Columns and values pair up
// by position, so both lists need the same length and order.
void insert(Database& db, const QString& table, const QStringList& columns, const QVariantList& values) {
    QStringList quoted;
    QStringList marks;
    for (const QString& c : columns) {
        quoted << quoteIdentifier(c);
        marks << QStringLiteral("?");
    }
    db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(quoteIdentifier(table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               values);
}

}  // namespace

void fillMaintenanceMeet(Database& db, const QString& name, const MaintenanceMeetSize& size) {
    // One transaction for the whole fill, so that a large size does not pay for a commit at each
    // row.
    db.Execute(QStringLiteral("BEGIN"));
    // The apostrophe in 大会名2 travels as a bound value and needs no escaping.
    db.Execute(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?, 大会名2 = ?, 開催地 = ?, 始期間 = ?, 終期間 = ?,"
                              " 備考 = NULL, クラス分け = 1, タッチ板 = 1, FLDB = 4, FLDC = 2, FLDD = 1, FLDE = 3, FLDF = 2,"
                              " sKaijo = ?, 新記録上段 = 2"),
               {name, QStringLiteral("第２部 O'Brien杯"), QStringLiteral("東京辰巳国際水泳場"),
                QStringLiteral("2026/07/20"), QStringLiteral("2026/07/21"), QStringLiteral("辰巳")});
    // Stays above the programme keys, 1 to size.events, and the event numbers, up to size.events +
    // 100: six events give 206.
    db.Execute(QStringLiteral("UPDATE mt1000 SET D0150 = ?"), {size.events + 200});
    // The age bands join without gaps: 1 to 10, 11 to 20, 21 to 30.
    for (int c = 1; c <= 3; ++c)
        insert(db, "クラス", {"番号", "クラス名称", "カナ", "始年齢", "終年齢"},
               {c, QStringLiteral("%1歳以下").arg(c * 10), QStringLiteral("ｸﾗｽ%1").arg(c), c * 10 - 9, c * 10});
    insert(db, "所属", {"所属番号", "所属名", "ヨミガナ"}, {1, "辰巳スイミング", "ﾀﾂﾐ"});
    insert(db, "所属", {"所属番号", "所属名", "ヨミガナ"}, {2, "港クラブ", "ﾐﾅﾄ"});
    insert(db, "団体", {"団体番号", "団体名", "カナ"}, {1, "東京都", "ﾄｳｷｮｳ"});
    insert(db, "加盟団体", {"加盟団体番号", "加盟団体名称"}, {13, "東京都水泳協会"});
    // Odd swimmers get sex 2 and affiliation 2, even ones sex 1 and affiliation 1, so 所属１ and
    // 所属名称１ agree with the two affiliations added above. 日水連コード is right-aligned to twelve places:
    // "     1300001" for s = 1.
    for (int s = 1; s <= size.swimmers; ++s)
        insert(db, "選手マスター",
               {"選手番号", "性別", "氏名", "カナ", "所属１", "所属名称１", "所属名称１カナ", "主所属", "学校", "学年",
                "生年月日", "団体番号", "日水連コード", "加盟団体番号", "登録団体"},
               {s, 1 + s % 2, QStringLiteral("選手　%1郎").arg(s), QStringLiteral("ｾﾝｼｭ %1").arg(s), 1 + s % 2,
                s % 2 ? QStringLiteral("港クラブ") : QStringLiteral("辰巳スイミング"), QStringLiteral("ﾀﾂﾐ"), 1,
                s % 3 ? QStringLiteral("中学") : QStringLiteral("高校"), 1 + s % 3, QStringLiteral("2010/04/%1").arg(1 + s % 28, 2, 10, QLatin1Char('0')),
                1, QStringLiteral("%1").arg(1300000 + s, 12), 13, QStringLiteral("%1").arg(1300000 + s, 12).left(5)});
    // Counts lanes across all events and heats, 1 to 96 with the default sizes; its remainders
    // choose which rows are marked, disqualified or without laps.
    int n = 0;
    for (int e = 1; e <= size.events; ++e) {
        const int uid = e;            // the programme key
        const int event = 100 + e;    // the event number, renumbered since the keys were given
        const QString distance = kDistances[e % kDistances.size()];
        // e % 4 gives class numbers 0 to 3; 0 matches none of the classes added above.
        insert(db, "プログラム",
               {"UID", "競技番号", "印刷用番号", "組", "種目", "距離", "性別", "クラス番号", "予決", "日付", "時間", "競技面",
                "午前午後", "Point", "計算", "lYosenUID"},
               {uid, event, event, size.heatsPerEvent, kStrokes[e % kStrokes.size()], distance, 1 + e % 2, e % 4,
                e % 2 ? QStringLiteral("タイム決勝") : QStringLiteral("予選"), QStringLiteral("2026/07/20"),
                QStringLiteral("%1:00").arg(9 + e % 8, 2, 10, QLatin1Char('0')), e % 3, 1 + e % 2, 1 + e % 5, e % 2 == 0, 0});
        for (int heat = 1; heat <= size.heatsPerEvent; ++heat) {
            for (int lane = 1; lane <= size.lanes; ++lane) {
                ++n;
                const bool noLaps = n % 13 == 0;
                // " 100m" is trimmed and loses its m, which leaves 100 for lapText.
                const QString laps = noLaps ? QString() : lapText(n, distance.trimmed().chopped(1).toInt());
                // size.swimmers must be at least 1, as it divides n; 1 + n % 60 stays within 1 to
                // 60. The lap text is cut into three columns of 180 characters, twenty slots each.
                // Even 400 metres ends at slot 16, so the second and third columns hold blanks;
                // without laps all three are Null instead.
                insert(db, "記録マスター",
                       {"UID", "組", "水路", "競技番号", "選手番号", "クラス番号", "事由入力ステータス", "棄権印刷マーク",
                        "事由表示", "ゴール", "引継タイム１", "中間記録", "新記録印刷マーク", "新記録電光マーク",
                        "エントリータイム", "予選タイム", "失格泳者", "ラップ１", "ラップ２", "ラップ３", "中間新記録マーク",
                        "予備", "リアクション"},
                       {uid, heat, lane, event, 1 + n % size.swimmers, e % 4, n % 17 == 0 ? 2 : 0,
                        n % 17 == 0 ? QStringLiteral("失格") : QString(), 0, timeText(n), QVariant(),
                        n % 5 == 0 ? timeText(n + 1) : QStringLiteral("        "),
                        n % 23 == 0 ? QStringLiteral("大会新") : QString(), QVariant(), timeText(n + 2),
                        n % 4 == 0 ? QStringLiteral("99:99.99") : timeText(n + 3), 0,
                        noLaps ? QVariant() : QVariant(laps.left(180)), noLaps ? QVariant() : QVariant(laps.mid(180, 180)),
                        noLaps ? QVariant() : QVariant(laps.mid(360, 180)), QVariant(), QStringLiteral("%1").arg(n),
                        QStringLiteral(" 0.65")});
            }
        }
        insert(db, "SWPSET", {"FLDA", "FLDB", "FLDC", "FLDK"}, {event, 1 + e % 5, e % 2 == 1, e % 2 == 0});
    }
    for (int s = 1; s <= size.swimmers; ++s)
        insert(db, "エントリー", {"選手番号", "性別", "種目", "距離", "クラス番号", "エントリータイム", "不参加", "オープン"},
               {s, 1 + s % 2, kStrokes[s % 5], kDistances[s % kDistances.size()], s % 4, timeText(s), s % 7 == 0,
                s % 9 == 0});
    // Steps of four give team 1 the swimmers 1, 5, 9 and 13, so no swimmer is in two teams. They
    // also keep odd with odd, so the legs have the team's sex. The four teams need swimmers up to
    // 16.
    for (int t = 1; t <= 4; ++t)
        insert(db, "チームマスター",
               {"チーム番号", "チーム名", "ヨミガナ", "所属番号", "性別", "種目", "距離", "クラス番号", "エントリータイム",
                "不参加", "オープン", "ポイント対象外", "第１泳者", "第２泳者", "第３泳者", "第４泳者"},
               {t, QStringLiteral("辰巳%1").arg(QChar(u'Ａ' + t - 1)), QStringLiteral("ﾀﾂﾐ"), 1, 1 + t % 2, "リレー",
                " 200m", 0, QStringLiteral(" 1:58.20"), t == 3, false, false, t, t + 4, t + 8, t + 12});
    for (int p = 1; p <= 3; ++p)
        insert(db, "プールコンディション", {"lUID", "日付", "時刻", "天気", "室温", "水温", "湿度"},
               {p * 10, QStringLiteral("2026/07/20"), QStringLiteral("%1:00").arg(8 + p * 2, 2, 10, QLatin1Char('0')),
                QStringLiteral("晴れ"), 28.5 + p, 27.0, 60.0 + p});
    for (int c = 1; c <= 3; ++c)
        insert(db, "新記録名称", {"記録区分番号", "記録名称番号", "記録名称", "カナ", "対象"}, {c, 1, "大会", "GR", ""});
    insert(db, "新記録",
           {"記録区分番号", "記録名称番号", "性別", "種目", "距離", "記録", "日付", "記録保持者", "所属", "会場"},
           {0, 1, 1, "自由形", "  50m", "   20.91", "2009/12/18", "シエロ", "BRA", "サンパウロ"});
    insert(db, "新記録",
           {"記録区分番号", "記録名称番号", "性別", "種目", "距離", "記録", "日付", "記録保持者", "所属", "会場"},
           {1, 1, 2, "背泳ぎ", " 100m", " 1:02.50", "2025/07/20", "水野　花子", "辰巳スイミング", "辰巳"});
    // A record with a time alone: date, holder, affiliation and place stay Null.
    insert(db, "新記録",
           {"記録区分番号", "記録名称番号", "性別", "種目", "距離", "記録", "日付", "記録保持者", "所属", "会場"},
           {1002, 1, 1, "自由形", " 100m", " 1:10.00", QVariant(), QVariant(), QVariant(), QVariant()});
    QStringList pointColumns = {"FLDA"};
    QVariantList points = {1};
    // Twenty columns with falling points: FLDB gets 20, FLDC 19, down to 1 for FLDU. Names and
    // values are appended together to keep their positions paired.
    for (char c = 'B'; c <= 'U'; ++c) {
        pointColumns << QStringLiteral("FLD") + QChar(c);
        points << double('U' - c + 1);
    }
    pointColumns << "FLDV";
    points << QStringLiteral("標準配点");
    insert(db, "SWPNT", pointColumns, points);
    insert(db, "SWPTOT", {"FLDA", "FLDB", "FLDC", "FLDD", "FLDE", "FLDF", "FLDNyu", "FLDRelay", "FLDNo01"},
           {"01", "辰巳スイミング", "1", 1, "123.50", 12350, 1, "1", 12});
    insert(db, "SWRSTN", {"FLDA", "FLDB", "FLDC", "FLDD", "FLDE", "FLDSex", "FLDRelay", "FLDNyu", "FLDNo01"},
           {1, "01", "辰巳スイミング", 1, "  8.00", "1", "0", 1, 3});
    db.Execute(QStringLiteral("COMMIT"));
}

QStringList tableRows(Database& db, const QString& table, const QStringList& columns) {
    const QStringList names = columns.isEmpty() ? db.FieldNames(table) : columns;
    QStringList quoted;
    for (const QString& c : names) quoted << quoteIdentifier(c);
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                        .arg(quoted.join(QStringLiteral(", ")), quoteIdentifier(table)),
                                    dbOpenSnapshot);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            const QVariant v = rs.Fields(i).Value();
            // Null and an empty text stay apart: 1, Null and "" read as "1|<null>|". The type does
            // not show, since the number 1 and the text "1" give the same line.
            values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        rows << values.join(QStringLiteral("|"));
    }
    return rows;
}

QString copyBeside(const QString& path, const QString& name) {
    const QString copy = QFileInfo(path).absoluteDir().filePath(name);
    // QFile::copy does not overwrite, so an earlier copy has to go first. `name` must differ from
    // the file's own name, or this would remove the source.
    QFile::remove(copy);
    QFile::copy(path, copy);
    QFile::setPermissions(copy, QFile::permissions(path));
    return copy;
}
