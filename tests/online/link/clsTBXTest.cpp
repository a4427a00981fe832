/*
 * Drives clsTBX through a real serial port object on a pty, with TbxSimulator answering at the
 * other end, and checks what it sends and signals. A link test scripts the unit's replies first,
 * then polls with runExchanges, then reads the two signal spies. Error is the report that ends an
 * exchange, good or bad: code 0 is normal, 1 no answer, 2 a fault and 3 a confirmed clear; frames
 * come separately through ReceiveData. The tests after the fixture need no device: they use a port
 * that never opens, a bare timer, or the table of port numbers.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "online/link/clsTBX.h"
#include "platform/serial/SerialPortCtl.h"
#include "support/ScriptedMsgBox.h"
#include "support/TbxSimulator.h"
#include "support/WaitFor.h"

namespace {

// Compared exactly with the signalled text, so the half-width katakana and the punctuation count.
const QString kTimeoutText = QStringLiteral("TBXからの応答がありません。(ﾀｲﾑｱｳﾄ)");
const QString kFrameError = QStringLiteral("TBX フレームサイズエラー");
constexpr int kWait = 5000;  // how long a test waits for the link at most

// Takes ints because a value such as 0xC1 in a braced list of signed char would be a narrowing
// error; the cast keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) b.append(char(v));
    return b;
}

// The link on a pty to the simulated unit, polling fast.
class clsTBXTest : public ::testing::Test {
protected:
    // Port number 1 is mapped to the simulator's pty before the link opens it. A failed ASSERT
    // here skips the test body, but TearDown still runs.
    void SetUp() override {
        port.setDevice(1, unit.devicePath());
        link.AttachComm(&port);
        link.AttachTimer(&timer);
        link.PortNumber(1);
        ASSERT_TRUE(link.Setting(QStringLiteral("9600,N,8,2")));
        link.CheckInterval(20);
        link.CheckTimeout(1000);
        link.ReplyDeadline(400);
        ASSERT_TRUE(link.PortOpen(false));
    }
    void TearDown() override { link.PortClose(); }

    // Polls until `exchanges` more exchanges have been reported.
    // Polling stops as soon as the last of them reports.
    void runExchanges(int exchanges) {
        int seen = 0;
        // The errors spy was connected first, so it already holds the report when this runs.
        // Stopping inside the signal leaves no tick to start a further exchange before the wait
        // below notices the count.
        const auto counting = QObject::connect(&link, &clsTBX::Error, [&] {
            if (++seen == exchanges) link.StopBufCheck();
        });
        link.StartBufCheck();
        ASSERT_SOON(seen >= exchanges);
        // The lambda refers to the local count, so it must not stay connected for the next call's
        // reports.
        QObject::disconnect(counting);
        EXPECT_FALSE(link.busy());
    }
    QStringList received() const {
        QStringList r;
        for (const QList<QVariant>& args : frames) r << args.at(0).toString();
        return r;
    }
    // Needs at least one report in the spy, so call it after an exchange has ended.
    std::pair<QString, int> lastError() const {
        return {errors.last().at(0).toString(), errors.last().at(1).toInt()};
    }

    // The order matters: the spies are built on the link and so come after it, and destruction in
    // reverse takes the link down before the timer and port it was given.
    ScriptedMsgBox boxes;
    TbxSimulator unit;
    SerialPortCtl port;
    QTimer timer;
    clsTBX link;
    QSignalSpy errors{&link, &clsTBX::Error};
    QSignalSpy frames{&link, &clsTBX::ReceiveData};
};

// With nothing queued, a tick sends the poll 0xC1. Two Resets queue two clears, not one, so the
// next three exchanges send 86, 86, C1.
TEST_F(clsTBXTest, PollsEveryTickAndSendsQueuedClearsFirst) {
    runExchanges(2);
    EXPECT_EQ(unit.commands().value(0), bytes({0xC1}));
    EXPECT_EQ(lastError(), std::make_pair(QString(), 0));
    link.Reset();
    link.Reset();
    const int before = static_cast<int>(unit.commands().size());
    runExchanges(3);
    EXPECT_EQ(unit.commands().mid(before, 3), (QList<QByteArray>{bytes({0x86}), bytes({0x86}), bytes({0xC1})}));
    // The clears are confirmed with code 3.
    EXPECT_EQ(errors.at(errors.size() - 3).at(1).toInt(), 3);
    EXPECT_EQ(errors.at(errors.size() - 3).at(0).toString(), QStringLiteral("ﾊﾞｯﾌｧｸﾘｱ"));
}

// Each record is 14 characters, which STX and ETX make 16 on the line.
TEST_F(clsTBXTest, FramesArriveInOrderWithTheirStxAndEtx) {
    unit.queueRecord("  11 1:02.34G ");
    unit.queueRecord("  22   31.05L ");
    unit.queueRecord("  33   45.67G ");
    runExchanges(4);
    // The hex escape ends at the blank after it; a record starting with a hex digit would be
    // swallowed into \x02.
    EXPECT_EQ(received(), (QStringList{QStringLiteral("\x02  11 1:02.34G \x03"), QStringLiteral("\x02  22   31.05L \x03"),
                                       QStringLiteral("\x02  33   45.67G \x03")}));
    for (const QList<QVariant>& e : errors) EXPECT_EQ(e.at(1).toInt(), 0);
}

// A reply is two bytes, the command's echo and a status. The first byte decides the report, not
// the command sent: these exchanges all send a poll, yet a reply starting with 0x86 still gives
// code 3.
TEST_F(clsTBXTest, StatusRepliesGiveTheirTextsAndCodes) {
    struct Case {
        QByteArray reply;
        QString text;
        int code;
    };
    // A text belongs to a single fault bit. 0x03 is 0x01 and 0x02 together, so it matches no text
    // but is still a fault, code 2; so is the unknown first byte 0x55.
    const Case cases[] = {
        {bytes({0xC1, 0x00}), QString(), 0},
        {bytes({0xC1, 0x01}), QStringLiteral(" FORMAT ERROR "), 2},
        {bytes({0xC1, 0x02}), QStringLiteral(" BUFFER FULL "), 2},
        {bytes({0xC1, 0x04}), QStringLiteral(" STX TIME OVER "), 2},
        {bytes({0xC1, 0x08}), QStringLiteral(" RS-422 LINE OFF "), 2},
        {bytes({0xC1, 0x10}), QStringLiteral(" SIO-A(RS-422) ERROR "), 2},
        {bytes({0xC1, 0x20}), QStringLiteral(" RECEIVE OVER RUN ERROR "), 2},
        {bytes({0xC1, 0x03}), QString(), 2},  // two fault bits: no text
        {bytes({0xFF, 0x00}), QStringLiteral("ｺﾏﾝﾄﾞｴﾗｰが発生しました。"), 2},
        {bytes({0x86, 0x00}), QStringLiteral("ﾊﾞｯﾌｧｸﾘｱ"), 3},
        {bytes({0x55, 0x00}), QString(), 2},
    };
    for (const Case& c : cases) {
        unit.queuePieces({c.reply});
        runExchanges(1);
        EXPECT_EQ(lastError(), std::make_pair(c.text, c.code)) << c.reply.toHex().constData();
    }
    EXPECT_TRUE(frames.isEmpty());
}

// Judging the reply at its first byte would miss the status 0x01 and the fault with it.
TEST_F(clsTBXTest, AReplyInTwoPiecesIsWaitedFor) {
    unit.queuePieces({bytes({0xC1}), bytes({0x01})});
    runExchanges(1);
    EXPECT_EQ(lastError(), std::make_pair(QStringLiteral(" FORMAT ERROR "), 2));
}

TEST_F(clsTBXTest, BadFramesAreRefusedAndGoodOnesAroundThemKept) {
    const QByteArray good = TbxSimulator::frame("  11 1:02.34G ");
    const QByteArray other = TbxSimulator::frame("  22   31.05L ");
    struct Case {
        const char* name;
        QList<QByteArray> pieces;
        QStringList delivered;
        int code;
    };
    // Latin-1 turns each byte into one character, so STX and ETX survive for the comparison.
    const QString goodText = QString::fromLatin1(good);
    const QString otherText = QString::fromLatin1(other);
    // Status 0x40 announces a frame. A whole one is 16 bytes; "too short" has 14 and "too long"
    // 18. In "cut by the next", 8 bytes of the first frame are followed by a new STX, which starts
    // afresh: the second frame is delivered, but the lost piece makes the code 2. Code 2 therefore
    // does not mean that nothing was delivered.
    const Case cases[] = {
        // The frame is kept; the bytes around it are reported, not dropped unseen.
        {"noise around", {bytes({0xC1, 0x40}) + "xx" + good + "yy"}, {goodText}, 2},
        {"split", {bytes({0xC1, 0x40}) + good.left(6), good.mid(6)}, {goodText}, 0},
        {"two in one read", {bytes({0xC1, 0x40}) + good + other}, {goodText, otherText}, 0},
        {"too short", {bytes({0xC1, 0x40}) + TbxSimulator::frame("  11 1:02.34")}, {}, 2},
        {"too long", {bytes({0xC1, 0x40}) + TbxSimulator::frame("  11 1:02.34G  X")}, {}, 2},
        {"no end", {bytes({0xC1, 0x40}) + good.left(10)}, {}, 2},
        {"cut by the next", {bytes({0xC1, 0x40}) + good.left(8) + other}, {otherText}, 2},
        {"noise only", {bytes({0xC1, 0x40}) + "zzzz"}, {}, 2},
    };
    for (const Case& c : cases) {
        frames.clear();
        unit.queuePieces(c.pieces);
        runExchanges(1);
        EXPECT_EQ(received(), c.delivered) << c.name;
        EXPECT_EQ(lastError().second, c.code) << c.name;
        if (c.code == 2) EXPECT_EQ(lastError().first, kFrameError) << c.name;
    }
}

// At 9600 baud a frame comes in pieces, and a second frame of the same poll comes in
// a later read: every complete frame is delivered, and the poll is normal.
TEST_F(clsTBXTest, EveryFrameOfAPollIsDeliveredHoweverItArrives) {
    const QByteArray first = TbxSimulator::frame("  31  1:02.34G");
    const QByteArray second = TbxSimulator::frame("  42  1:03.45G");
    const QStringList both{QString::fromLatin1(first), QString::fromLatin1(second)};
    struct Case {
        const char* name;
        QList<TbxSimulator::TimedPiece> pieces;
    };
    // The first complete frame must not end the exchange: 80 ms is four ticks of the 20 ms timer,
    // and the second frame still belongs to the same poll. The last case cuts the second frame
    // after its STX and four characters.
    const Case cases[] = {
        {"second 80 ms later", {{0, bytes({0xC1, 0x40}) + first}, {80, second}}},
        {"byte by byte", TbxSimulator::byteByByte(bytes({0xC1, 0x40}) + first + second, 2)},
        {"split inside the second", {{0, bytes({0xC1, 0x40}) + first + second.left(5)}, {60, second.mid(5)}}},
    };
    for (const Case& c : cases) {
        frames.clear();
        // Cleared so that the report checked below can only be this case's own.
        errors.clear();
        unit.queueTimedPieces(c.pieces);
        runExchanges(1);
        EXPECT_EQ(received(), both) << c.name;
        EXPECT_EQ(lastError(), std::make_pair(QString(), 0)) << c.name;
    }
}

// A frame that comes after its poll was over is still delivered; bytes that make no
// frame are reported, never dropped unseen.
TEST_F(clsTBXTest, LateFramesAreDeliveredAndStrayBytesReported) {
    runExchanges(1);
    frames.clear();
    errors.clear();
    // Polling is stopped here, so the frame has to be delivered on arrival, without a tick to
    // fetch it.
    unit.writeNow(TbxSimulator::frame("  51  1:05.00G"));
    ASSERT_SOON(frames.size() == 1);
    EXPECT_EQ(received(), QStringList{QStringLiteral("\x02  51  1:05.00G\x03")});
    unit.writeNow(QByteArray("zz"));
    // The report of the stray bytes counts as one of the two. The last being normal shows that the
    // fault does not stick to later polls.
    runExchanges(2);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors.first(), (QList<QVariant>{kFrameError, 2}));
    EXPECT_EQ(lastError(), std::make_pair(QString(), 0));
}

// A timeout does not end the link: the next exchange runs without reopening the port and delivers
// the queued record.
TEST_F(clsTBXTest, ASilentUnitIsReportedAndAnAnswerLaterIsNormalAgain) {
    unit.setSilent(true);
    runExchanges(1);
    EXPECT_EQ(lastError(), std::make_pair(kTimeoutText, 1));
    unit.setSilent(false);
    unit.queueRecord("  11 1:02.34G ");
    runExchanges(1);
    EXPECT_EQ(lastError(), std::make_pair(QString(), 0));
    EXPECT_EQ(frames.size(), 1);
}

// Unlike the "noise only" case, no byte at all follows the announcement, so this is a timeout with
// code 1 and not a frame error with code 2.
TEST_F(clsTBXTest, FrameAnnouncedButNeverSentIsNoAnswer) {
    unit.queuePieces({bytes({0xC1, 0x40})});
    runExchanges(1);
    EXPECT_EQ(lastError(), std::make_pair(kTimeoutText, 1));
}

TEST_F(clsTBXTest, TicksDuringAnExchangeAreIgnoredWithoutAnError) {
    // The reply's second byte comes several ticks later.
    unit.queuePieces({bytes({0xC1}), QByteArray(), QByteArray(), QByteArray(), bytes({0x00})});
    // A tick that reported while the first reply was still incomplete would show up as a nonzero
    // code among these.
    runExchanges(3);
    for (const QList<QVariant>& e : errors) EXPECT_EQ(e.at(1).toInt(), 0);
}

// Text goes out behind a 0xD0 byte. With polling off it is sent at once; with polling on it takes
// its turn.
TEST_F(clsTBXTest, TextCommandsGoOutAtOnceOrInTurn) {
    link.SendData(QStringLiteral("AB"));
    ASSERT_SOON(!unit.commands().isEmpty());
    EXPECT_EQ(unit.commands().first(), bytes({0xD0, 0x41, 0x42}));
    EXPECT_TRUE(errors.isEmpty());  // no answer is read
    link.StartBufCheck();
    link.SendData(QStringLiteral("電"));
    const int before = static_cast<int>(unit.commands().size());
    ASSERT_SOON(unit.commands().size() > before);
    // The text is sent as Shift-JIS, where this one character is the two bytes 93 64.
    EXPECT_EQ(unit.commands().at(before), bytes({0xD0, 0x93, 0x64}));
    link.StopBufCheck();
}

// The clear is not sent by the opening itself: it takes the place of the poll in the first
// exchange.
TEST_F(clsTBXTest, OpeningWithClearQueuesTheClear) {
    link.PortClose();
    ASSERT_TRUE(link.PortOpen(true));
    runExchanges(1);
    EXPECT_EQ(unit.commands().last(), bytes({0x86}));
}

// ---------------------------------------------------------------- without a device

// A port that records what the link sets and never opens.
class ClosedPort final : public PortCtl {
public:
    bool isOpen() const override { return false; }
    // The number and text set here are what the link shows when the opening fails.
    bool open(OpenError& error) override {
        error = {8002, QStringLiteral("no device")};
        return false;
    }
    void close() override {}
    void discardInput() override {}
    void discardOutput() override {}
    qint64 bytesWaiting() const override { return 0; }
    qint64 write(const QByteArray&) override { return -1; }
    QByteArray readAll() override { return {}; }
};

// Parity letters count in either case: N gives 0, O gives 1, E gives 2. An unknown letter is no
// failure, but a baud rate that is not a number makes Setting return false.
TEST(clsTBXSettings, SettingsTextSetsThePort) {
    struct Case {
        const char* text;
        bool ok;
        qint32 baud;
        int data, stop, parity;
    };
    const Case cases[] = {
        {"9600,E,7,1", true, 9600, 7, 1, 2},
        {"19200,o,8,2", true, 19200, 8, 2, 1},
        {"4800,n,8,1", true, 4800, 8, 1, 0},
        {"9600,X,8,2", true, 9600, 8, 2, 1},  // the parity stays as it was (odd here)
    };
    ClosedPort port;
    port.setParity(1);
    clsTBX link;
    link.AttachComm(&port);
    for (const Case& c : cases) {
        // Set again for each case: the line before the X case leaves parity 0, which would hide
        // whether X keeps the old value.
        port.setParity(1);
        EXPECT_EQ(link.Setting(QString::fromLatin1(c.text)), c.ok) << c.text;
        EXPECT_EQ(port.baudRate(), c.baud) << c.text;
        EXPECT_EQ(port.dataBits(), c.data) << c.text;
        EXPECT_EQ(port.stopBits(), c.stop) << c.text;
        EXPECT_EQ(port.parity(), c.parity) << c.text;
    }
    EXPECT_FALSE(link.Setting(QStringLiteral("fast,N,8,2")));
}

// Attaching hands the link's own interval, 250 ms by default, to the timer, and later changes
// follow. Neither starts it.
TEST(clsTBXSettings, IntervalReachesTheBoundTimer) {
    QTimer timer;
    clsTBX link;
    link.AttachTimer(&timer);
    EXPECT_EQ(timer.interval(), 250);
    link.CheckInterval(700);
    EXPECT_EQ(timer.interval(), 700);
    EXPECT_FALSE(timer.isActive());
}

// A closed port does not stop the polling: each tick reports code 2 without a text, so a second
// report must come.
TEST(clsTBXSettings, PollingAClosedPortReportsEveryTick) {
    ScriptedMsgBox boxes;
    ClosedPort port;
    QTimer timer;
    clsTBX link;
    link.AttachComm(&port);
    link.AttachTimer(&timer);
    link.CheckInterval(10);
    QSignalSpy errors(&link, &clsTBX::Error);
    link.StartBufCheck();
    ASSERT_SOON(errors.size() >= 2);
    link.StopBufCheck();
    EXPECT_EQ(errors.first(), (QList<QVariant>{QString(), 2}));
}

// The failure is both returned and shown, in one box made of the error's number and text.
TEST(clsTBXSettings, APortThatDoesNotOpenIsShown) {
    ScriptedMsgBox boxes;
    ClosedPort port;
    clsTBX link;
    link.AttachComm(&port);
    EXPECT_FALSE(link.PortOpen(false));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_EQ(boxes.prompts().first(), QStringLiteral("[PortOpen:8002]no device"));
}

// Numbers 1 to 4 are ttyS0 to ttyS3 and 5 to 10 are ttyUSB0 to ttyUSB5, so 10 gives 10 - 5 = 5.
// Outside 1 to 10 the name is empty. A name given with setDevice replaces the default.
TEST(SerialPortCtlDevices, PortNumbersNameDevices) {
    SerialPortCtl port;
    EXPECT_EQ(port.device(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(port.device(4), QStringLiteral("/dev/ttyS3"));
    EXPECT_EQ(port.device(5), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(port.device(10), QStringLiteral("/dev/ttyUSB5"));
    EXPECT_EQ(port.device(0), QString());
    EXPECT_EQ(port.device(11), QString());
    port.setDevice(5, QStringLiteral("/dev/serial/by-id/usb-FTDI-if00-port0"));
    EXPECT_EQ(port.device(5), QStringLiteral("/dev/serial/by-id/usb-FTDI-if00-port0"));
}

}  // namespace
