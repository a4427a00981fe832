/*
 * Stores a small swimming meet in the test database and reads drawn sheets back. SetUp puts the
 * global print settings into a known state, the small helpers insert one row each, and
 * sampleMeet() combines them into five events. Lanes refer to swimmers, teams and relay legs by
 * number only, so the number ranges in sampleMeet() have to stay in step with each other. After a
 * sheet is drawn to a RecordingTarget, the static helpers find its texts and lines by page and
 * position in millimetres.
 */
#pragma once
// A meet for the programme-form sheets: events of heats, timed finals, semi-finals,
// finals and relays seeded lane by lane with their swimmers, teams, legs, results and
// records, as the seeding and the heat editor store them. longTexts fills every name,
// affiliation, reading, body, class and record holder to the full width of its column.
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>

#include "StartListMeet.h"
#include "common/TimeText.h"
#include "platform/print/RecordingTarget.h"
#include "reports/ProgrammeSheets.h"

// SetUp stores no events: a test calls sampleMeet() with short or long texts, or builds its own
// meet from the row helpers.
class ProgrammeMeetTest : public StartListMeetTest {
protected:
    // The base set-up runs first, then the print globals are replaced whole, so no value of an
    // earlier test reaches the sheets.
    void SetUp() override {
        StartListMeetTest::SetUp();
        gPrintParameters = PrintParameters{};
        glPrtPara = {8, 1, 1, 0, 0};
        giNamePrint = 1;
        giTeamPrint = 2;
        set("印刷用競技番号", 1);
        set("選手使用所属", 1);
        // swimmer() and team() store number 13 in their rows; this row gives the swimmers' 団体番号 a
        // name to find.
        gdbMain.Execute(QStringLiteral("INSERT INTO 団体 (団体番号, 団体名) VALUES (13, '関東')"));
    }

    // An event with the columns the sheets print.
    void event(qint32 uid, qint32 number, const QString& stroke, const QString& distance, const QString& round,
               int heats, int sex = 1, int classNo = 0) {
        // One number serves as both event number and printed number, so a sheet shows the same
        // figure whichever it uses. The bound values follow the column list, not the order of the
        // parameters.
        gdbMain.Execute(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別, "
                                       "クラス番号, 予決, lYosenUID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                        {uid, number, number, heats, stroke, distance, sex, classNo, round});
    }
    void swimmer(qint32 number, const QString& name, const QString& kana, const QString& affiliation,
                 const QString& school, int grade, const QString& birth) {
        // The sex is fixed at 1, and the main affiliation 1 goes with 所属名称１, the one affiliation
        // column filled here.
        gdbMain.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 性別, 氏名, カナ, 主所属, 所属名称１, 学校, "
                                       "学年, 生年月日, 加盟団体番号, 団体番号) VALUES (?, 1, ?, ?, 1, ?, ?, ?, ?, 13, 13)"),
                        {number, name, kana, affiliation, school, grade, birth});
    }
    void team(qint32 number, const QString& name, const QString& kana, const QString& school = QStringLiteral("高校")) {
        gdbMain.Execute(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 加盟団体番号, 学校) "
                                       "VALUES (?, ?, ?, 13, ?)"),
                        {number, name, kana, school});
    }
    // A lane of a heat; more columns by name.
    void lane(qint32 uid, int heat, int laneNo, qint32 number, const QVariantMap& more = {}) {
        // The number is a swimmer's in an individual event, a team's in a relay and 0 in an empty
        // lane.
        QVariantMap columns{{QStringLiteral("UID"), uid},
                            {QStringLiteral("組"), heat},
                            {QStringLiteral("水路"), laneNo},
                            {QStringLiteral("選手番号"), number},
                            {QStringLiteral("事由入力ステータス"), 0},
                            {QStringLiteral("失格泳者"), 0}};
        // Inserting an existing key replaces its value, so a caller can override the defaults: a
        // status of 1 in more takes the place of the 0 above.
        for (auto it = more.begin(); it != more.end(); ++it) columns.insert(it.key(), it.value());
        insertRecordRow(columns);
    }
    void record(int group, int nameNo, const QString& stroke, const QString& distance, const QString& time,
                const QString& holder) {
        // Sex, date, affiliation and pool are the same for every record; the group and name number
        // tell apart two records of one stroke and distance.
        gdbMain.Execute(QStringLiteral("INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, "
                                       "記録保持者, 所属, 会場) VALUES (?, ?, 1, ?, ?, ?, '2009/07/30', ?, '日本', '東京辰巳')"),
                        {group, nameNo, stroke, distance, time, holder});
    }

    // The stored time text of hundredths: 5830 gives "   58.30".
    static QString timeOf(int hundredths) { return funTimeFormat(hundredths).right(8); }

    // The sample meet: 1 男子 100m 自由形 予選 (3 heats), 2 男子 400m リレー 予選 (2 heats),
    // 3 男子 100m 自由形 決勝, 4 男子 200m 個人メドレー タイム決勝 (2 heats, the second
    // with swimmers in lanes 3 to 6 only), 5 男子 400m メドレーリレー 決勝; results in
    // every heat of events 1 to 3 with a withdrawal, a disqualification and an open entry.
    void sampleMeet(bool longTexts = false) {
        set("新記録上段", -1);
        set("新記録下段", -2);
        // Both records are for the 100m 自由形, so by stroke and distance they match events 1 and 3
        // only.
        record(0, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   46.91"),
               longTexts ? QStringLiteral("ジョン・ジェイコブ・ジングルハイマー・シュミット") : QStringLiteral("シエロ"));
        record(0, 2, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("   47.5#"), QStringLiteral("中村克"));
        static const char* const names[] = {"山田太郎", "佐藤次郎", "鈴木一郎", "高橋健太", "田中翔",   "伊藤大輝",
                                            "渡辺悠真", "中村蓮",   "小林陽翔", "加藤湊",   "吉田悠人", "山口蒼"};
        // Swimmers 101 to 140 cover every number used in the lanes and legs below, the highest
        // being 130.
        for (int n = 1; n <= 40; ++n) {
            // The long name is nine characters and one digit, ten for every n. The short names
            // repeat after twelve, so later ones carry their number: n = 13 gives 佐藤次郎13, while n
            // = 1 gives 佐藤次郎.
            const QString name = longTexts ? QStringLiteral("寿限無寿限無五劫の擦").left(9) + QString::number(n % 10)
                                           : QString::fromUtf8(names[n % 12]) + (n > 12 ? QString::number(n) : QString());
            const QString kana = longTexts ? QStringLiteral("ｼﾞｭｹﾞﾑｼﾞｭｹﾞﾑｺﾞｺｳﾉｽﾘｷﾚｶｲｼﾞｬﾘｽｲｷﾞ")
                                           : QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ");
            const QString affiliation = longTexts ? QStringLiteral("東京都辰巳国際水泳場スイミングクラブ").left(16)
                                                  : (n % 3 ? QStringLiteral("辰巳ＳＣ") : QStringLiteral("横浜SS"));
            // The test for 4 comes first: swimmer 12 gets 高専 although 12 also divides by 3, 6 gets
            // 中学 and 5 gets 高校.
            const QString school = n % 4 == 0 ? QStringLiteral("高専") : n % 3 == 0 ? QStringLiteral("中学") : QStringLiteral("高校");
            swimmer(100 + n, name, kana, affiliation, school, longTexts ? 5 : 1 + n % 3, QStringLiteral("2009/05/01"));
        }
        if (longTexts) {
            // Neither update has a condition, so every stored row takes the long name.
            gdbMain.Execute(QStringLiteral("UPDATE 加盟団体 SET 加盟団体名称 = '東京都水泳協会第一支部連合'"));
            gdbMain.Execute(QStringLiteral("UPDATE 団体 SET 団体名 = '関東甲信越地区連盟'"));
        }
        // Teams 501 to 508, one a lane; both heats of event 2 and the final of event 5 use the
        // same eight.
        for (int t = 1; t <= 8; ++t)
            team(500 + t, longTexts ? QStringLiteral("東京都辰巳国際水泳") : QStringLiteral("辰巳ＳＣ%1").arg(t),
                 longTexts ? QStringLiteral("ﾄｳｷｮｳﾄﾀﾂﾐｺｸｻｲｽｲ") : QStringLiteral("ﾀﾂﾐ"));

        // The heat count in the event row and the lanes seeded below are stored separately, so a
        // change to one needs the same change to the other.
        event(1, 1, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("予選"), 3);
        event(2, 2, QStringLiteral("リレー"), QStringLiteral(" 400m"), QStringLiteral("予選"), 2);
        event(3, 3, QStringLiteral("自由形"), QStringLiteral(" 100m"), QStringLiteral("決勝"), 1);
        event(4, 4, QStringLiteral("個人メドレー"), QStringLiteral(" 200m"), QStringLiteral("タイム決勝"), 2);
        event(5, 5, QStringLiteral("メドレーリレー"), QStringLiteral(" 400m"), QStringLiteral("決勝"), 1);
        for (int heat = 1; heat <= 3; ++heat)
            for (int l = 1; l <= 8; ++l) {
                // Eight new swimmers a heat: heat 1 has 101 to 108, and heat 3 lane 8 is 100 + 16
                // + 8 = 124.
                const int number = 100 + (heat - 1) * 8 + l;
                // Heat 1 lane 1 gets 5800 + 23 + 7 = 5830. The heats add at most 14 between them,
                // less than the 23 between lanes, so no two results of the event are equal. Entry
                // times repeat in each heat.
                QVariantMap more{{QStringLiteral("ゴール"), timeOf(5800 + l * 23 + heat * 7)},
                                 {QStringLiteral("エントリータイム"), timeOf(5750 + l * 20)},
                                 {QStringLiteral("クラス番号"), 0}};
                if (l == 1) more.insert(QStringLiteral("新記録印刷マーク"), longTexts ? QStringLiteral("大会新記録") : QStringLiteral("大会新"));
                // The row keeps its goal time beside the withdrawal: 5800 + 161 + 7 = 5968.
                if (l == 7 && heat == 1) {
                    more.insert(QStringLiteral("事由入力ステータス"), 1);
                    more.insert(QStringLiteral("棄権印刷マーク"), QStringLiteral("棄権"));
                }
                if (l == 8 && heat == 1) {
                    more.insert(QStringLiteral("事由入力ステータス"), 4);
                    more.insert(QStringLiteral("事由表示"), 8);
                }
                if (l == 6 && heat == 2) {
                    more.insert(QStringLiteral("事由入力ステータス"), 2);
                    more.insert(QStringLiteral("棄権印刷マーク"), longTexts ? QStringLiteral("失格（泳法違反）") : QStringLiteral("失格"));
                }
                lane(1, heat, l, number, more);
                // The final takes the swimmers of heat 1. Without the condition its eight lanes
                // would be stored three times.
                if (heat == 1) lane(3, 1, l, number, {{QStringLiteral("ゴール"), timeOf(5700 + l * 19)}});
            }
        // The legs of lane l are swimmers 101 + l to 104 + l, so neighbouring teams share
        // swimmers. Lane 3 has no second leg in either heat. Lanes 7 and 8 of heat 2 have team
        // number 0, but their legs and times are still stored.
        for (int heat = 1; heat <= 2; ++heat)
            for (int l = 1; l <= 8; ++l)
                lane(2, heat, l, heat == 2 && l > 6 ? 0 : 500 + l,
                     {{QStringLiteral("第１泳者"), 101 + l}, {QStringLiteral("第２泳者"), l == 3 ? QVariant() : QVariant(102 + l)},
                      {QStringLiteral("第３泳者"), 103 + l}, {QStringLiteral("第４泳者"), 104 + l},
                      {QStringLiteral("中間記録"), timeOf(5900 + l * 11)}, {QStringLiteral("ゴール"), timeOf(23000 + l * 57)},
                      {QStringLiteral("エントリータイム"), timeOf(22900 + l * 50)}});
        for (int l = 1; l <= 8; ++l) {
            lane(4, 1, l, 116 + l, {{QStringLiteral("エントリータイム"), timeOf(13000 + l * 40)}});
            // Lanes 3 to 6 hold swimmers 127 to 130. The empty lanes have number 0 and still carry
            // an entry time.
            lane(4, 2, l, l >= 3 && l <= 6 ? 124 + l : 0, {{QStringLiteral("エントリータイム"), timeOf(14000 + l * 40)}});
            // The relay final has teams and legs but no times; lane 1 is swum by 111 to 114.
            lane(5, 1, l, 500 + l, {{QStringLiteral("第１泳者"), 110 + l}, {QStringLiteral("第２泳者"), 111 + l},
                                    {QStringLiteral("第３泳者"), 112 + l}, {QStringLiteral("第４泳者"), 113 + l}});
        }
    }

    static std::vector<qint32> allEvents() { return {1, 2, 3, 4, 5}; }

    // The text drawn at (x, y) of a page, or a null text.
    static QString textAt(const RecordingTarget& t, int page, double x, double y) { return at(t, page, x, y); }
    // Whether a line from (x1, y) to (x2, y) was drawn on the page.
    static bool hline(const RecordingTarget& t, int page, double x1, double x2, double y) {
        // Positions are computed as doubles, hence the tolerance. The ends are compared in order,
        // so a line drawn from right to left is not found.
        for (const auto& l : t.lines())
            if (l.page == page && qAbs(l.x1 - x1) < 0.01 && qAbs(l.x2 - x2) < 0.01 && qAbs(l.y1 - y) < 0.01 &&
                qAbs(l.y2 - y) < 0.01)
                return true;
        return false;
    }
    // The texts of a page on the line y from x1 to x2 (left to right).
    static QStringList lineTexts(const RecordingTarget& t, int page, double y, double x1 = 0, double x2 = 210) {
        // A text exactly at x1 is included and one at x2 is not, so neighbouring ranges do not
        // both return it.
        std::vector<std::pair<double, QString>> found;
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.y - y) < 0.01 && text.x >= x1 - 0.01 && text.x < x2)
                found.push_back({text.x, text.text});
        // Only x is compared, so texts at the same x come in no fixed order.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList out;
        for (const auto& f : found) out << f.second;
        return out;
    }
};
