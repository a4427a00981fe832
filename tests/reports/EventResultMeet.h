/*
 * Gives tests of the results-by-event reports a small meet database and the means to read back
 * what was drawn. A test first stores events, swimmers and teams, then result rows that refer to
 * them by number, draws a report on a recording target and looks up texts and rules by page and
 * position in millimetres. Defaults keep the calls short, and extra column values passed by a test
 * replace them. The print parameters are global, so they are reset before and after each test.
 */
#pragma once
// A meet made from the template with results stored by hand: individual and relay
// events, swimmers and teams, result rows over several heats; the results-by-event
// reports drawn on the recording target.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "platform/print/RecordingTarget.h"
#include "report/PrintParameters.h"
#include "reports/EventResultData.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

class EventResultMeetTest : public ::testing::Test {
protected:
    void SetUp() override {
        gPrintParameters = PrintParameters{};
        meet.setting(QStringLiteral("大会名印刷"), 1);
        meet.setting(QStringLiteral("大会名1"), QStringLiteral("第１回春季水泳大会"));
        meet.setting(QStringLiteral("団体名"), 1);
        meet.setting(QStringLiteral("学校"), 1);
        meet.setting(QStringLiteral("ラップ"), 2);
        meet.setting(QStringLiteral("新記録上段"), 0);
        meet.setting(QStringLiteral("新記録下段"), 0);
        meet.setting(QStringLiteral("基準日"), QStringLiteral("2026/04/01"));
        // Swimmers and teams below are stored with body number 13 by default, and this row gives
        // that number its name.
        meet.insert(QStringLiteral("加盟団体"), {{QStringLiteral("加盟団体番号"), 13},
                                                 {QStringLiteral("加盟団体名称"), QStringLiteral("東京")}});
    }
    void TearDown() override { gPrintParameters = PrintParameters{}; }

    // The text drawn at (x, y) on a page, or a null text.
    static QString at(const RecordingTarget& t, int page, double x, double y) {
        // Positions are floating-point millimetres, hence the tolerance of 0.01. The first text
        // drawn at the place wins. Tests can use isNull() on the result to check that nothing was
        // drawn there.
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return text.text;
        return QString();
    }
    // Finds a text as at() does but hands out the recorded item, so its font size and other
    // properties can be checked too. The result is nullptr when nothing stands at the place, so
    // test it before use.
    static const RecordingTarget::Text* textItem(const RecordingTarget& t, int page, double x, double y) {
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return &text;
        return nullptr;
    }
    // Matches only a horizontal rule over the full width, from x 10 to x 204; a shorter or slanted
    // line at the same height does not count.
    static bool lineAt(const RecordingTarget& t, int page, double y) {
        for (const auto& l : t.lines())
            if (l.page == page && qAbs(l.y1 - y) < 0.01 && qAbs(l.y2 - y) < 0.01 && qAbs(l.x1 - 10) < 0.01 &&
                qAbs(l.x2 - 204) < 0.01)
                return true;
        return false;
    }
    // Texts of a page's rows (below the header) at one x, top to bottom.
    static QStringList column(const RecordingTarget& t, int page, double x) {
        std::vector<std::pair<double, QString>> found;
        for (const auto& text : t.texts())
            if (text.page == page && qAbs(text.x - x) < 0.01 && text.y >= 47) found.emplace_back(text.y, text.text);
        // The target keeps texts in drawing order, which need not run down the page. Only y is
        // compared, and the stable sort leaves texts at the same height in the order they were
        // drawn.
        std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
        QStringList out;
        for (auto& f : found) out << f.second;
        return out;
    }

    // The uid serves as the event number as well, so a test can use one number for storing results
    // and for finding the event on the page.
    void individualEvent(int uid, int sex = 1, const QString& distance = QStringLiteral(" 100m"),
                         const QString& round = QStringLiteral("予選")) {
        meet.addEvent({.uid = uid, .eventNumber = uid, .sex = sex, .distance = distance, .round = round});
    }
    void relayEvent(int uid, int sex = 1, const QString& distance = QStringLiteral(" 400m")) {
        meet.addEvent({.uid = uid, .eventNumber = uid, .sex = sex, .stroke = QStringLiteral("リレー"),
                       .distance = distance, .round = QStringLiteral("決勝")});
    }
    void swimmer(int number, const QString& name, int sex = 1, const QVariantMap& extra = {}) {
        QVariantMap values{{QStringLiteral("加盟団体番号"), 13}, {QStringLiteral("学校"), QStringLiteral("高校")},
                           {QStringLiteral("学年"), 2}, {QStringLiteral("生年月日"), QStringLiteral("2009/05/01")},
                           {QStringLiteral("主所属"), 1}, {QStringLiteral("所属名称１"), QStringLiteral("辰巳ＳＣ")}};
        // Inserting into the map replaces a value already there: an extra 学年 of 3 takes the place
        // of the default 2, while the other defaults stay.
        for (auto e = extra.begin(); e != extra.end(); ++e) values.insert(e.key(), e.value());
        meet.addSwimmer({.number = number, .sex = sex, .name = name, .extra = values});
    }
    void team(int number, const QString& name, QList<int> legs, int sex = 1) {
        meet.addTeam({.number = number, .name = name, .sex = sex, .legs = legs,
                      .extra = {{QStringLiteral("加盟団体番号"), 13}, {QStringLiteral("ヨミガナ"), QStringLiteral("ﾀﾂﾐ")},
                                {QStringLiteral("学校"), QStringLiteral("高校")}}});
    }
    // Stores one lane of one heat; the event must be added under the same uid. The goal is a
    // variant, so it can also be left without a value. Extra values go in last, so an extra
    // 事由入力ステータス wins over the status argument.
    void result(int uid, int heat, int lane, int swimmer, const QVariant& goal, int status = 0,
                const QVariantMap& extra = {}, QList<int> legs = {}) {
        QVariantMap values{{QStringLiteral("事由入力ステータス"), status}, {QStringLiteral("事由表示"), 0}};
        for (auto e = extra.begin(); e != extra.end(); ++e) values.insert(e.key(), e.value());
        meet.addLane({.uid = uid, .heat = heat, .lane = lane, .swimmer = swimmer, .legs = legs, .goal = goal,
                      .extra = values});
    }
    // Wraps the uids as a selection that is present. An empty list stays a selection of no events,
    // which differs from an optional without a value.
    static std::optional<std::vector<qint32>> selection(std::vector<qint32> uids) { return uids; }

    // Members are built in this order and destroyed in reverse, so the saved program state is
    // taken before the meet and the message boxes exist and is released after both are gone.
    ScopedProgramState state;
    MeetFixture meet;
    ScriptedMsgBox boxes;
};
