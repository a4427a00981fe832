#include <QComboBox>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QRadioButton>

#include "online/OnlineFixture.h"
#include "online/scoreboard/DenkoLines.h"
#include "online/screens/frmKSetLight.h"
#include "platform/scoreboard/SharedTextBlock.h"
#include "shell/IProgrammeList.h"
#include "shell/ScreenCatalog.h"
#include "support/MeetFixture.h"
#include "support/ScoreboardPeer.h"

namespace {

class frmKSetLightTest : public OnlineFixture {
protected:
    void SetUp() override {
        ownScoreboardScope();
        OnlineFixture::SetUp();
        gsMdbPath = QStringLiteral("/data/Riri01.mdb");
    }
    void TearDown() override {
        OnlineFixture::TearDown();
        gsMdbPath.clear();
    }
};

TEST_F(frmKSetLightTest, OpeningTellsTheMeetAndTheButtonsSendTheirCommands) {
    writeIni({QStringLiteral("[Denko]"), QStringLiteral("DenK01=組A,1"), QStringLiteral("DenR01=順位,3"),
              QStringLiteral("Denko_Kumi=1"), QStringLiteral("Denko_Rank=3")});
    ScoreboardPeer peer;
    {
        frmKSetLight screen;
        EXPECT_TRUE(screen.ready());
        screen.Text4->setText(QStringLiteral("12"));
        screen.Combo1->setCurrentIndex(1);
        screen.txtRanking->setText(QStringLiteral("8"));
        screen.Text7->setText(QStringLiteral("5"));
        QTest::keyClick(&screen, Qt::Key_F1);
        screen.opt[2]->setChecked(true);
        screen.Text1->setText(QStringLiteral("7"));
        screen.Text2->setText(QStringLiteral("2"));
        QTest::keyClick(&screen, Qt::Key_F6);
        QTest::keyClick(&screen, Qt::Key_F3);
        QTest::keyClick(&screen, Qt::Key_F8);
    }
    EXPECT_EQ(peer.texts(), (QStringList{QStringLiteral("14:") + QString(), QStringLiteral("11:/data/Riri01.mdb"),
                                         QStringLiteral("12:1:8:10:10:5"), QStringLiteral("3:12:0:3"),
                                         QStringLiteral("4:7:2:1"), QStringLiteral("13:0:0:0"), QStringLiteral("5:0:0:1")}));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(ini(QStringLiteral("Denko"), QStringLiteral("Denko_Kumi")), QStringLiteral("1"));
}

// F4 clears the ranking line wherever the operator is on the screen: a drop-down (the
// ranking line's, what the ranking shows, the heat line's) does not keep it for its list.
TEST_F(frmKSetLightTest, F4ClearsTheRankingLineFromEveryDropDown) {
    writeIni({QStringLiteral("[Denko]"), QStringLiteral("DenK01=組A,1"), QStringLiteral("DenR01=順位,3"),
              QStringLiteral("Denko_Kumi=1"), QStringLiteral("Denko_Rank=3")});
    ScoreboardPeer peer;
    {
        frmKSetLight screen;
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        for (QComboBox* list : {screen.Combo3, screen.Combo1, screen.Combo2}) {
            list->setFocus();
            ASSERT_EQ(list, QApplication::focusWidget());
            QTest::keyClick(screen.windowHandle(), Qt::Key_F4);
            QApplication::processEvents();
            EXPECT_EQ(nullptr, QApplication::activePopupWidget()) << list->currentText().toStdString();
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        }
    }
    EXPECT_EQ(peer.texts().mid(2), QStringList(3, QStringLiteral("5:0:0:3")));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(frmKSetLightTest, WithoutTheScoreboardOnlyTheClearButtonsTry) {
    frmKSetLight screen;
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("電光表示ＮＧ")});
    EXPECT_FALSE(screen.ready());
    boxes.clear();
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F3, Qt::Key_F6}) QTest::keyClick(&screen, key);
    EXPECT_TRUE(boxes.shown().empty());
    QTest::keyClick(&screen, Qt::Key_F4);
    QTest::keyClick(&screen, Qt::Key_F8);
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("電光送信ＮＧ"), QStringLiteral("電光送信ＮＧ")}));
}

// The programme list window, as far as the send screen reads it: event UID 2 selected.
class ProgrammeListStandIn : public QWidget, public IProgrammeList {
public:
    ProgrammeListStandIn() { setObjectName(QStringLiteral("frmKSetGame")); }
    int eventCount() const override { return 2; }
    std::vector<ProgrammeListEvent> selectedEvents() const override { return {ProgrammeListEvent{2, {QStringLiteral("2")}}}; }
    std::optional<ProgrammeListEvent> currentEvent() const override { return std::nullopt; }
    void setEventText(int, int, const QString&) override {}
};

// Opened over the programme list, the send screen takes the selected event for the
// ranking and sits where it belongs.
TEST_F(frmKSetLightTest, TheRankingTakesTheProgrammeListsEventAndTheScreenSitsInItsPlace) {
    MeetFixture meet;
    meet.addEvent({.uid = 1, .eventNumber = 3}).addEvent({.uid = 2, .eventNumber = 12});
    ScreenCatalog::registerScreen(QStringLiteral("frmKSetGame"), ScreenKind::Single, [] { return new ProgrammeListStandIn; });
    startMain();
    // A main window as large as on the meet's 1280x1024 screen: room for the window where
    // it belongs (a window that would pass the client area's edge is moved back in).
    main->resize(1280, 954);
    main->showForm(QStringLiteral("frmKSetGame"));
    boxes.answer(vbOK);  // the scoreboard program is not there
    QWidget* form = main->showForm(QStringLiteral("frmKSetLight"));
    auto* light = qobject_cast<frmKSetLight*>(form);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Text4->text(), QStringLiteral("12"));
    auto* sub = qobject_cast<QMdiSubWindow*>(light->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->pos(), QPoint(67, 187));  // 1000 and 2800 twips
    ScreenCatalog::unregister(QStringLiteral("frmKSetGame"));
}

}  // namespace
