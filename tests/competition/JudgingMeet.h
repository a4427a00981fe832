#pragma once
// A meet for the judging of grades and standards: the class tables (CLASS, CLASSAGE),
// the standards of 新記録 under the template's standard names (標準１-５, Q1-Q5), a
// reference date of 2026/04/01, and results of a 100 m freestyle (event 1) and a
// 200 m freestyle relay (event 2) whose grade and standard columns hold old texts.
#include <gtest/gtest.h>

#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

class JudgingMeet : public ::testing::Test {
protected:
    // In the constructor, so that a fixture deriving from this one with its own SetUp
    // still finds the rows.
    JudgingMeet() {
        meet.setting("基準日", QStringLiteral("2026/04/01")).setting("iBaseAge", 1);
        meet.exec(QStringLiteral("DELETE FROM CLASS"));
        meet.exec(QStringLiteral("DELETE FROM CLASSAGE"));
        // Ages 10 to 12 of both sexes are class age 1.
        for (int sex = 1; sex <= 2; ++sex)
            for (int age = 10; age <= 12; ++age) classAge(sex, 1, age);
        // 100 m freestyle boys: grade 4 has no time (never reached).
        classTime(1, 1, 3, 1, QStringLiteral(" 1:30.00"));
        classTime(1, 1, 3, 2, QStringLiteral(" 1:20.00"));
        classTime(1, 1, 3, 3, QStringLiteral(" 1:10.00"));
        classTime(1, 1, 3, 4, QStringLiteral("99:99.99"));
        // 50 m freestyle girls: the lead-off leg of a relay.
        classTime(2, 1, 2, 1, QStringLiteral("   40.00"));
        classTime(2, 1, 2, 2, QStringLiteral("   35.00"));

        // Standards of 100 m freestyle boys without class: 3 and 4 have no time.
        standard(1, 1, QStringLiteral(" 100m"), QStringLiteral(" 1:05.00"));
        standard(2, 1, QStringLiteral(" 100m"), QStringLiteral(" 1:15.00"));
        standard(3, 1, QStringLiteral(" 100m"), QStringLiteral("99:99.99"));
        standard(4, 1, QStringLiteral(" 100m"), QStringLiteral("        "));
        // The relay's first leg: 50 m freestyle of the event's sex.
        standard(1, 1, QStringLiteral("  50m"), QStringLiteral("   35.00"));

        meet.addEvent({.uid = 1, .eventNumber = 1, .round = QStringLiteral("タイム決勝")});
        meet.addEvent({.uid = 2, .eventNumber = 2, .stroke = QStringLiteral("リレー"),
                       .distance = QStringLiteral(" 200m"), .round = QStringLiteral("タイム決勝")});
        swimmer(1, QStringLiteral("2014/04/01"));  // 12 on the reference date
        swimmer(2, QStringLiteral("2014/04/02"));  // 11
        swimmer(3, QStringLiteral("2027/01/01"));  // born after the reference date
        swimmer(4, QStringLiteral("2014/05/05"));
        swimmer(5, QStringLiteral("2014/05/05"));
        swimmer(6, QStringLiteral("2013/06/01"), 2);  // a girl of 12: the relay's lead-off
        lane(1, 1, 1, 1, QStringLiteral(" 1:10.00"));  // grade 3 (equal), standard 2
        lane(1, 1, 2, 2, QStringLiteral(" 1:10.01"));  // grade 2
        lane(1, 1, 3, 3, QStringLiteral(" 1:00.00"));  // no age; standards 1 and 2
        lane(1, 1, 4, 4, QStringLiteral(" 1:00.00"), 2);  // disqualified: cleared
        lane(1, 1, 5, 0, QString());                   // empty lane: cleared
        lane(1, 2, 1, 5, QVariant());                  // no time: cleared
        lane(1, 2, 2, 1, QStringLiteral(" 1:25.00"));  // grade 1
        meet.addTeam({.number = 10, .name = QStringLiteral("リレーA"), .legs = {6, 1, 2, 4}});
        meet.addLane({.uid = 2, .heat = 1, .lane = 4, .swimmer = 10, .legs = {6, 1, 2, 4},
                      .goal = QStringLiteral(" 2:20.00"),
                      .extra = {{"中間記録", QStringLiteral("   34.50")}, {"資格級", QStringLiteral("old")}}});
    }

    void classAge(int sex, int classAge, int age) {
        meet.insert(QStringLiteral("CLASSAGE"), {{"性別", sex}, {"クラス年齢", classAge}, {"年齢", age}});
    }
    void classTime(int sex, int stroke, int distance, int grade, const QString& time) {
        meet.insert(QStringLiteral("CLASS"), {{"性別", sex}, {"クラス年齢", 1}, {"種目", stroke}, {"距離", distance},
                                              {"クラス", grade}, {"タイム", time}});
    }
    void standard(int n, int sex, const QString& distance, const QString& time, int classNo = 0) {
        meet.insert(QStringLiteral("新記録"), {{"記録区分番号", 100 * n + classNo}, {"記録名称番号", n},
                                               {"性別", sex}, {"種目", QStringLiteral("自由形")},
                                               {"距離", distance}, {"記録", time}});
    }
    void swimmer(int number, const QString& birth, int sex = 1) {
        meet.addSwimmer({.number = number, .sex = sex, .name = QStringLiteral("選手%1").arg(number),
                         .extra = {{"生年月日", birth}, {"学校", QStringLiteral("小学")}, {"学年", 6}}});
    }
    // A lane of event 1 whose judged columns hold old texts.
    void lane(int uid, int heat, int laneNo, int number, const QVariant& goal, int status = 0) {
        QVariantMap extra{{"事由入力ステータス", status}, {"資格級", QStringLiteral("old")}};
        for (int n = 1; n <= 5; ++n) {
            extra.insert(QStringLiteral("標準") + QChar(u'０' + n), QStringLiteral("old"));
            extra.insert(QStringLiteral("中間標準") + QChar(u'０' + n), QStringLiteral("old"));
        }
        meet.addLane({.uid = uid, .heat = heat, .lane = laneNo, .swimmer = number, .goal = goal, .extra = extra});
    }
    // A judged column of a stored row.
    QString stored(int uid, int heat, int laneNo, const QString& column) {
        return meet
            .scalar(QStringLiteral("SELECT %1 FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?").arg(column),
                    {uid, heat, laneNo})
            .toString();
    }
    // 資格級 and 標準１-５ of a stored row, joined by "|".
    QString gradeAndStandards(int uid, int heat, int laneNo) {
        QStringList parts{stored(uid, heat, laneNo, QStringLiteral("資格級"))};
        for (int n = 1; n <= 5; ++n) parts << stored(uid, heat, laneNo, QStringLiteral("標準") + QChar(u'０' + n));
        return parts.join(u'|');
    }
    // 中間標準１-５ of a stored row, joined by "|".
    QString splitStandards(int uid, int heat, int laneNo) {
        QStringList parts;
        for (int n = 1; n <= 5; ++n) parts << stored(uid, heat, laneNo, QStringLiteral("中間標準") + QChar(u'０' + n));
        return parts.join(u'|');
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
};

// The stored text of standard n reached: its 10-byte name and 2-byte kana.
inline QString reachedText(int n) {
    return QStringLiteral("標準%1    Q%2").arg(QChar(u'０' + n)).arg(n);
}
