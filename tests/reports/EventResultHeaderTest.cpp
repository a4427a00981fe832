// The head of a results-by-event page drawn on the recording target from an event as
// the reports read it: meet heading, page number, event number rules, class line,
// record lines, captions, and the lap captions with their closing rule.
#include <gtest/gtest.h>

#include "platform/print/RecordingTarget.h"
#include "report/PrintParameters.h"
#include "reports/EventResultData.h"
#include "reports/EventResultHeader.h"
#include "reports/ResultLines.h"
#include "meet/GameSetting.h"

namespace {

class EventResultHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        gPrintParameters = PrintParameters{};
        gs.大会名印刷 = 1;
        gs.大会名1 = QStringLiteral("春季大会");
        gs.印刷用競技番号 = 2;
        gs.団体名 = 1;
        gs.学校 = 1;
        gs.ラップ = 2;
        gs.タッチ板 = 1;
        e.eventNo = 12;
        e.printNo = 7;
        e.sex = 1;
        e.distance = QStringLiteral(" 400m");
        e.stroke = QStringLiteral("自由形");
        e.round = QStringLiteral("決勝");
        e.className = QStringLiteral("一般");
        e.upperRecord = QStringLiteral("     大会記録 4:01.00");
        e.lowerRecord = QStringLiteral("(ｸﾗｽ)");
    }
    void TearDown() override { gPrintParameters = PrintParameters{}; }

    RecordingTarget& draw(qint32 page = 1, bool classLine = true, const QString& names = QString()) {
        t = std::make_unique<RecordingTarget>(true);
        ResultLineState state = ResultLineState::of(gs);
        SetHeader_Shu(*t, e, gs, state, 10, 5, page, classLine, names);
        lapCount = state.lapCount;
        return *t;
    }
    QString at(double x, double y) const {
        for (const auto& text : t->texts())
            if (qAbs(text.x - x) < 0.01 && qAbs(text.y - y) < 0.01) return text.text;
        return QString();
    }
    bool ruleAt(double y) const {
        for (const auto& l : t->lines())
            if (qAbs(l.y1 - y) < 0.01 && qAbs(l.y2 - y) < 0.01 && qAbs(l.x2 - l.x1 - 194) < 0.01) return true;
        return false;
    }
    QStringList lapCaptions() const {
        QStringList out;
        for (const auto& text : t->texts())
            if (qAbs(text.y - 47) < 0.01) out << text.text;
        return out;
    }

    GameSetting gs;
    eventresult::Event e;
    std::unique_ptr<RecordingTarget> t;
    qint16 lapCount = 0;
};

}  // namespace

TEST_F(EventResultHeaderTest, EventNumberPageAndMeetHeading) {
    draw(12);
    EXPECT_EQ(at(16, 5), QStringLiteral("春季大会"));
    EXPECT_EQ(at(185, 5), QStringLiteral("Page   12"));
    EXPECT_EQ(at(24, 29), QStringLiteral("競技№：  12"));  // the event number, printed number set or not
    EXPECT_EQ(at(160, 29), QStringLiteral("     大会記録 4:01.00"));
    EXPECT_EQ(at(160, 34), QStringLiteral("(ｸﾗｽ)"));
    EXPECT_TRUE(at(24, 34).isNull());  // no previous round

    gs.大会名印刷 = 0;
    gs.印刷用競技番号 = 1;
    draw();
    EXPECT_TRUE(at(16, 5).isNull());
    EXPECT_EQ(at(185, 5), QStringLiteral("Page    1"));
    EXPECT_EQ(at(24, 29), QStringLiteral("競技№：   7"));
    e.printNo = 0;  // a riri-off: no number at all
    draw();
    EXPECT_TRUE(at(24, 29).isNull());
}

TEST_F(EventResultHeaderTest, TheClassLineTakesTheChosenClassesElseTheEventsClass) {
    draw(1, true, QStringLiteral("クラスA,クラスB"));
    EXPECT_EQ(at(66, 34), QStringLiteral("クラスA,クラスB"));
    draw(1, true, QString());
    EXPECT_EQ(at(66, 34), QStringLiteral("一般"));
    draw(1, false, QStringLiteral("クラスA"));
    EXPECT_TRUE(at(66, 34).isNull());
}

TEST_F(EventResultHeaderTest, LapCaptionsOnlyWhenLapsArePrinted) {
    // Without laps: no caption, the head closes at 40.
    draw();
    EXPECT_TRUE(lapCaptions().isEmpty());
    EXPECT_TRUE(ruleAt(45));
    EXPECT_FALSE(ruleAt(52));

    giLapPrint = 1;
    draw();
    EXPECT_EQ(lapCaptions(), (QStringList{" 50", " 100", " 150", " 200", " 250", " 300", " 350"}));
    EXPECT_EQ(lapCount, 7);
    EXPECT_TRUE(ruleAt(52));

    // More than eight splits: eight captions.
    gs.タッチ板 = 3;
    draw();
    EXPECT_EQ(lapCaptions().size(), 8);
    EXPECT_EQ(lapCount, 15);

    // 50 m at 50 m intervals: no split, yet the head closes under the caption line.
    gs.タッチ板 = 1;
    e.distance = QStringLiteral("  50m");
    draw();
    EXPECT_TRUE(lapCaptions().isEmpty());
    EXPECT_TRUE(ruleAt(52));

    // Finish times only: no caption, closed at 40.
    gs.ラップ = 3;
    e.distance = QStringLiteral(" 400m");
    draw();
    EXPECT_TRUE(lapCaptions().isEmpty());
    EXPECT_TRUE(ruleAt(45));
}

TEST_F(EventResultHeaderTest, CaptionsOfIndividualAndRelayEvents) {
    e.distance = QStringLiteral("1500m");
    gs.学校 = 3;
    draw();
    EXPECT_EQ(at(130, 41), QStringLiteral("  800m   "));
    EXPECT_EQ(at(120, 41), QStringLiteral("年齢"));
    EXPECT_EQ(at(102, 41), QStringLiteral("生年月日"));

    e.relay = true;
    draw();
    EXPECT_EQ(at(12, 41), QStringLiteral("順位"));
    EXPECT_EQ(at(50, 41), QStringLiteral("チーム名"));
    EXPECT_EQ(at(79, 41), QStringLiteral("(第１泳者        )"));
    EXPECT_EQ(at(118, 41), QStringLiteral(" 年齢 "));
    giLapPrint = 1;
    draw();
    EXPECT_EQ(at(80, 41), QStringLiteral("(ヨミガナ      )"));
    EXPECT_EQ(at(109, 41), QStringLiteral(" 年齢 "));
    EXPECT_EQ(at(153, 41), QStringLiteral("記録"));
}
