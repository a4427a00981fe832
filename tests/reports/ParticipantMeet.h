#pragma once
// A meet for the participants sheets and files: the meet settings they read, a member
// body and a regional body, and helpers that add events, swimmers with their entries
// and relay teams as the entry screens store them (padded distances, 9-character entry
// times, Yes/No flags).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/DbLayer.h"
#include "platform/print/RecordingTarget.h"
#include "report/PrintParameters.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

class ParticipantMeetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        meet.setting(QStringLiteral("大会名印刷"), 1)
            .setting(QStringLiteral("大会名1"), QStringLiteral("第１回春季水泳大会"))
            .setting(QStringLiteral("大会名2"), QStringLiteral("兼　県予選会"))
            .setting(QStringLiteral("開催地"), QStringLiteral("東京都"))
            .setting(QStringLiteral("sKaijo"), QStringLiteral("辰巳国際水泳場"))
            .setting(QStringLiteral("団体名"), 1)
            .setting(QStringLiteral("学校"), 1)
            .setting(QStringLiteral("選手使用所属"), 2)
            .setting(QStringLiteral("新記録上段"), 0)
            .setting(QStringLiteral("新記録下段"), 0)
            .setting(QStringLiteral("クラス分け"), false)
            .setting(QStringLiteral("基準日"), QStringLiteral("2026/04/01"));
        meet.insert(QStringLiteral("加盟団体"), {{"加盟団体番号", 13}, {"加盟団体名称", QStringLiteral("東京")}});
        meet.insert(QStringLiteral("団体"), {{"団体番号", 7}, {"団体名", QStringLiteral("城東地区")}});
    }

    // An event of the programme.
    void event(int uid, int number, const QString& stroke, const QString& distance, const QString& round = "予選",
               int sex = 1, int classNo = 0) {
        meet.addEvent({.uid = uid, .eventNumber = number, .sex = sex, .stroke = stroke, .distance = distance,
                       .round = round, .classNo = classNo});
    }
    // A swimmer of member body 13 and regional body 7.
    void swimmer(int number, const QString& name, int sex = 1, const QString& school = "中学", int grade = 2,
                 const QString& birth = "2012/05/01", QVariantMap extra = {}) {
        extra.insert(QStringLiteral("加盟団体番号"), 13);
        extra.insert(QStringLiteral("団体番号"), 7);
        extra.insert(QStringLiteral("学校"), school);
        extra.insert(QStringLiteral("学年"), grade);
        extra.insert(QStringLiteral("生年月日"), birth);
        if (!extra.contains(QStringLiteral("所属名称２"))) extra.insert(QStringLiteral("所属名称２"), QStringLiteral("第二所属"));
        meet.addSwimmer({.number = number, .sex = sex, .name = name, .affiliation = QStringLiteral("辰巳ＳＣ"),
                         .extra = extra});
    }
    // An individual entry ("  1:02.34 " as the entry screens store a time).
    void entry(int swimmerNo, const QString& stroke, const QString& distance, const QString& time,
               bool withdrawn = false, int classNo = 0, int sex = 0) {
        meet.addEntry({.swimmer = swimmerNo, .sex = sex, .stroke = stroke, .distance = distance, .classNo = classNo,
                       .entryTime = time, .extra = {{"不参加", withdrawn}}});
    }
    // A relay team of member body 13 with its four legs.
    void team(int number, const QString& name, const QString& time, int sex = 1,
              const QString& stroke = QStringLiteral("リレー"), const QString& distance = QStringLiteral(" 200m"),
              QList<int> legs = {}, bool withdrawn = false, int classNo = 0) {
        meet.addTeam({.number = number, .name = name, .sex = sex, .stroke = stroke, .distance = distance,
                      .classNo = classNo, .entryTime = time, .legs = legs,
                      .extra = {{"加盟団体番号", 13}, {"学校", QStringLiteral("高校")}, {"不参加", withdrawn}}});
    }

    // Event 7 (uid 2), the men's 200 m relay timed final: teams 501 (legs 1, 2, 1, 2) and
    // 502 (no time), and swimmers 1 and 2 entered under the relay stroke.
    void relayEvent() {
        event(2, 7, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("タイム決勝"));
        swimmer(1, QStringLiteral("一"), 1, "高校", 1, "2008/04/02");
        swimmer(2, QStringLiteral("二"), 1, "高校", 1, "2009/04/02");
        team(501, QStringLiteral("辰巳ＳＣ"), QStringLiteral("  2:00.00 "), 1, QStringLiteral("リレー"), QStringLiteral(" 200m"),
             {1, 2, 1, 2});
        team(502, QStringLiteral("港ＳＣ"), QStringLiteral("99:99.99"));
        entry(1, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("  0:30.00 "));
        entry(2, QStringLiteral("リレー"), QStringLiteral(" 200m"), QStringLiteral("  0:31.00 "));
    }

    // The text drawn at (x, y) on a page, or a null text.
    static QString at(const RecordingTarget& t, int page, double x, double y) {
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return text.text;
        return QString();
    }
    // Whether a line from (x1, y1) to (x2, y2) was drawn on the page, in that width.
    static bool lineAt(const RecordingTarget& t, int page, double x1, double y1, double x2, double y2, int width = 1) {
        for (const auto& l : t.lines())
            if (l.page == page && qAbs(l.x1 - x1) < 0.01 && qAbs(l.y1 - y1) < 0.01 && qAbs(l.x2 - x2) < 0.01 &&
                qAbs(l.y2 - y2) < 0.01 && l.drawWidth == width)
                return true;
        return false;
    }
    // Texts drawn on a page at x (any y), top to bottom.
    static QStringList column(const RecordingTarget& t, int page, double x) {
        QStringList out;
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01) out << text.text;
        return out;
    }

    ScopedProgramState state;
    ScopedPrintParameters params{PrintParameters{}};
    MeetFixture meet;
    ScriptedMsgBox boxes;
    QTemporaryDir dir;
};
