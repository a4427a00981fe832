/*
 * Checks the link to the scoreboard program: how shared blocks are named, what is sent, how the
 * program is told to end, and how its replies reach the status bar. A ScoreboardPeer created in a
 * test plays the receiving program, recording what arrives and sending replies back; a test
 * without one runs as if no scoreboard were there. Tests that look at the status bar or close the
 * window call startMain before creating the peer.
 */
#include "online/OnlineFixture.h"
#include "online/scoreboard/Denko.h"
#include "online/scoreboard/DenkoLines.h"
#include "platform/scoreboard/SharedTextBlock.h"
#include "shell/MainStatusBar.h"
#include "support/ScoreboardPeer.h"

namespace {

// Channels and blocks of their own for each test.
class DenkoTest : public OnlineFixture {
protected:
    void SetUp() override {
        // Comes before the base set-up, so that whatever the base opens already falls within this
        // test's own scope.
        ownScoreboardScope();
        OnlineFixture::SetUp();
    }
};

TEST(DenkoNames, BlockNamesCarryEightUpperCaseHexDigits) {
    EXPECT_EQ(funProcMapName(0x4D2, QStringLiteral("PRC_MAP")), QStringLiteral("PRC_MAP000004D2"));
    // The top bit is set here: the number must be formatted as unsigned, with no sign or extra
    // digits.
    EXPECT_EQ(funProcMapName(0x8000ABCDu, QStringLiteral("PRC_MAP")), QStringLiteral("PRC_MAP8000ABCD"));
    EXPECT_EQ(funProcMapName(0, QStringLiteral("PRC_MAP")), QStringLiteral("PRC_MAP00000000"));
}

TEST_F(DenkoTest, TextsAndCommandsArriveAsTheirTexts) {
    ScoreboardPeer peer;
    EXPECT_TRUE(funDenkoSendText(11, QStringLiteral("/data/DataBase/Riri01.mdb")));
    EXPECT_TRUE(funDenkoSendText(12, QStringLiteral("1:8:10:10:5")));
    EXPECT_TRUE(funDenkoSendText(14, QStringLiteral("第10回 市民水泳大会")));
    // 13 is refused, and the list below shows that nothing of it arrived.
    EXPECT_FALSE(funDenkoSendText(13, QStringLiteral("never")));
    EXPECT_TRUE(funDenkoSendCommand(3, 12, 0, 3));
    giDenkoHyu = 1;
    // With giDenkoHyu at 1, command 2 arrives as 52, its three arguments unchanged.
    EXPECT_TRUE(funDenkoSendCommand(2, 12, 3, 1));
    EXPECT_EQ(peer.texts(), (QStringList{QStringLiteral("11:/data/DataBase/Riri01.mdb"), QStringLiteral("12:1:8:10:10:5"),
                                         QStringLiteral("14:第10回 市民水泳大会"), QStringLiteral("3:12:0:3"),
                                         QStringLiteral("52:12:3:1")}));
    EXPECT_NE(glDenkoHwnd, 0);
}

TEST_F(DenkoTest, WithoutTheProgramNothingIsSent) {
    EXPECT_FALSE(funDenkoSendText(11, QStringLiteral("x")));
    EXPECT_FALSE(funDenkoSendCommand(1, 1, 1, 1));
    EXPECT_TRUE(funDenkoQuit(1));  // nothing runs: nothing to tell
}

TEST_F(DenkoTest, TheEndMessageIsTriedUntilAnswered) {
    ScoreboardPeer peer;
    EXPECT_TRUE(funDenkoQuit(77));
    EXPECT_EQ(peer.quitMessages(), 1);
    peer.answerQuit(0);
    EXPECT_FALSE(funDenkoQuit(77));
    // The unanswered call adds four messages to the one already counted, then gives up and returns
    // false.
    EXPECT_EQ(peer.quitMessages(), 1 + 4);
}

TEST_F(DenkoTest, RepliesShowInTheStatusBar) {
    startMain();
    ScoreboardPeer peer;
    struct Case {
        std::optional<QString> reply;
        QString panel1;
    };
    const Case cases[] = {
        {QStringLiteral("0"), QStringLiteral("通知:電光出力：成功")},
        {QStringLiteral("6:x"), QStringLiteral("通知:電光出力：ランキング終了")},
        {QStringLiteral("9"), QStringLiteral("通知:電光出力：ＮＧ")},
        {QStringLiteral("abc"), QStringLiteral("通知:電光出力：成功")},  // no number reads as 0
        {std::nullopt, QStringLiteral("通知:電光出力：その他のエラー")},  // a block that cannot be read
        {QStringLiteral("7:ABC:市民プール"), QStringLiteral("通知:電光出力：会場名取得")},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(peer.reply(c.reply));
        EXPECT_EQ(main->sbStatusBar->panelText(1), c.panel1) << c.reply.value_or(QStringLiteral("(none)")).toStdString();
    }
    // Left by the last case, "7:ABC:市民プール": the second field becomes the venue, and panel 4 shows
    // everything after "7:".
    EXPECT_EQ(gsDenkoVenue, QStringLiteral("ABC"));
    EXPECT_EQ(main->sbStatusBar->panelText(4), QStringLiteral("ABC:市民プール"));
}

TEST_F(DenkoTest, ClosingTheMainWindowSaysGoodbyeToTheScoreboard) {
    writeIni({QStringLiteral("[DENKO]"), QStringLiteral("Denko_USE=True")});
    startMain();
    ScoreboardPeer peer;
    // Queued beforehand, because close() asks its question before it returns.
    boxes.answer(vbYes);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(peer.quitMessages(), 1);
}

}  // namespace
