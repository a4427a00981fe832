/*
 * Tests the rules by which a terminal takes or releases a write mark, without a database:
 * funDecideWriteMark gets the state of the mark's row, the holder recorded there and the asking
 * holder, and answers with an action, a result and whether the holder is stale. Whether a foreign
 * holder still lives is answered by a replaceable probe, which the fixture resets. The remaining
 * tests cover the holder's text form, the waiting times between tries and the words of the
 * refusal.
 */
#include <gtest/gtest.h>

#include "common/ShiftJisText.h"
#include "meet/WriteMarks.h"

#include <memory>

namespace {

// The host goes through writeMarkHostKey as in a real mark. The defaults give equal start times
// and owner 0, so two holders differ just in what a test names.
WriteMarkHolder holder(const char* host, qint64 pid, qint64 started = 5000, quint32 owner = 0) {
    return WriteMarkHolder{writeMarkHostKey(host), pid, started, owner, "12/12 06:30:00"};
}

// One row of the decision table: the state found, the wish (take true, release false) and the
// expected outcome. The result is not the same as a change: releasing another's mark gives None
// and still true.
struct DecisionCase {
    const char* name;
    bool rowFound;
    bool held;
    WriteMarkHolder rowHolder;
    bool take;
    MarkAction action;
    bool result;
};

class WriteMarkDecision : public ::testing::Test {
protected:
    // The probe is shared by the whole process, and one test's lambda refers to its own local
    // variables, so it must not outlive the test.
    void TearDown() override { setWriteMarkHolderAlive({}); }
};

TEST_F(WriteMarkDecision, FollowsTheTableWithHolders) {
    setWriteMarkHolderAlive([](const WriteMarkHolder&) { return true; });
    const WriteMarkHolder me = holder("t1", 100);
    const WriteMarkHolder other = holder("t2", 200);
    // Host, pid and start time together make a process: holder t1/100/5001 is not t1/100/5000,
    // since a pid can be used again. A held mark without a recorded holder cannot be taken but can
    // be released.
    const DecisionCase cases[] = {
        {"new mark taken", false, false, {}, true, MarkAction::Add, true},
        {"new mark released", false, false, {}, false, MarkAction::Add, true},
        {"held by other, take refused", true, true, other, true, MarkAction::None, false},
        {"held by me, take again", true, true, holder("t1", 100), true, MarkAction::SetHeld, true},
        {"held, no holder recorded, take refused", true, true, {}, true, MarkAction::None, false},
        {"free, take", true, false, {}, true, MarkAction::SetHeld, true},
        {"held by me, release", true, true, me, false, MarkAction::SetFree, true},
        {"held by other, release leaves it", true, true, other, false, MarkAction::None, true},
        {"held, no holder recorded, release", true, true, {}, false, MarkAction::SetFree, true},
        {"free, release", true, false, {}, false, MarkAction::None, true},
        {"same pid other host is other", true, true, holder("t9", 100), true, MarkAction::None, false},
        {"same pid started later is other", true, true, holder("t1", 100, 5001), true, MarkAction::None, false},
        {"same pid started later, release leaves it", true, true, holder("t1", 100, 5001), false, MarkAction::None,
         true},
    };
    for (const DecisionCase& c : cases) {
        const MarkDecision d = funDecideWriteMark(c.rowFound, c.held, c.rowHolder, c.take, me);
        EXPECT_EQ(d.action, c.action) << c.name;
        EXPECT_EQ(d.result, c.result) << c.name;
        // The probe reports everybody alive, so no case may offer a take-over.
        EXPECT_FALSE(d.staleHolder) << c.name;
    }
}

TEST_F(WriteMarkDecision, StaleHolderIsOfferedAndTakenOverOnlyFromThatHolder) {
    const WriteMarkHolder me = holder("t1", 100);
    const WriteMarkHolder gone = holder("t1", 4242);
    // Just the process 4242 on t1 counts as ended.
    setWriteMarkHolderAlive([&](const WriteMarkHolder& h) { return !h.sameProcess(gone); });

    // A first try is refused but flags the dead holder, so that the caller can ask whether to take
    // over.
    MarkDecision d = funDecideWriteMark(true, true, gone, true, me);
    EXPECT_FALSE(d.result);
    EXPECT_TRUE(d.staleHolder);

    // The last argument names the holder whose take-over was agreed to; it matches the row, so the
    // mark is set.
    d = funDecideWriteMark(true, true, gone, true, me, &gone);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(d.action, MarkAction::SetHeld);

    // Agreed to take over from one holder, but another has taken the mark meanwhile.
    const WriteMarkHolder alive = holder("t3", 7);
    d = funDecideWriteMark(true, true, alive, true, me, &gone);
    EXPECT_FALSE(d.result);
    EXPECT_FALSE(d.staleHolder);
}

TEST_F(WriteMarkDecision, AnotherOwnerOfThisProgramIsRefusedUntilItIsGone) {
    setWriteMarkHolderAlive([](const WriteMarkHolder&) { return true; });
    // Here the probe says alive throughout, so what changes the outcome later is the lifetime of
    // the WriteMarkOwner objects, whose ids go into the holders.
    WriteMarkOwner screen1;
    auto screen2 = std::make_unique<WriteMarkOwner>();
    const WriteMarkHolder me = holder("t1", 100, 5000, screen1.id());
    const WriteMarkHolder other = holder("t1", 100, 5000, screen2->id());
    const WriteMarkHolder program = holder("t1", 100, 5000, 0);

    MarkDecision d = funDecideWriteMark(true, true, other, true, me);
    EXPECT_FALSE(d.result);
    EXPECT_FALSE(d.staleHolder);  // a live screen of this program: no take-over question
    d = funDecideWriteMark(true, true, other, false, me);
    EXPECT_EQ(d.action, MarkAction::None);  // and its mark is not ours to release
    // Owner 0 gets no special right: it is refused against a screen's mark, and a screen against
    // its mark.
    EXPECT_FALSE(funDecideWriteMark(true, true, program, true, me).result);
    EXPECT_FALSE(funDecideWriteMark(true, true, me, true, program).result);
    EXPECT_TRUE(funDecideWriteMark(true, true, me, true, me).result);

    // The screen is gone without releasing: its leaked mark is taken again, silently.
    screen2.reset();
    // The same row and request as in the first decision; destroying screen2 alone turns the
    // refusal into SetHeld.
    d = funDecideWriteMark(true, true, other, true, me);
    EXPECT_TRUE(d.result);
    EXPECT_EQ(d.action, MarkAction::SetHeld);
    // Not so for the same owner number in another process.
    EXPECT_FALSE(funDecideWriteMark(true, true, holder("t1", 101, 5000, other.owner), true, me).result);
}

TEST(WriteMarkHolderText, RoundTripsAndFitsTheColumn) {
    const WriteMarkHolder h = holder("station-1", 31337, 0x1234abcd, 0x2a);
    // The pid is written in decimal, the start time and owner in hexadecimal: 0x2a becomes 2a.
    EXPECT_EQ(h.text(), writeMarkHostKey("station-1") + " 31337 1234abcd 2a 12/12 06:30:00");
    const WriteMarkHolder back = WriteMarkHolder::parse(h.text());
    EXPECT_TRUE(back.sameHolder(h));
    EXPECT_EQ(back.takenAt, "12/12 06:30:00");

    // The longest values a Linux process gives, on a host with a 60-byte name.
    const QString longName = QString(60, 'h');
    // Key 8, pid 7, start time 10, owner 6 and time 14 characters, with four blanks between, make
    // 49 of the 50 bytes allowed.
    const WriteMarkHolder longest{writeMarkHostKey(longName), 4194303, 0xFFFFFFFFFFLL, 0xFFFFFF, "12/31 23:59:59"};
    EXPECT_LE(funStrLenB(longest.text()), 50);
    EXPECT_TRUE(WriteMarkHolder::parse(longest.text()).sameHolder(longest));
    EXPECT_EQ(writeMarkHostKey(longName).size(), 8);
    EXPECT_EQ(writeMarkHostKey("Timing-PC-03"), writeMarkHostKey("timing-pc-03"));
    EXPECT_NE(writeMarkHostKey(longName), writeMarkHostKey(longName.left(59) + "x"));

    EXPECT_TRUE(WriteMarkHolder::parse("").isEmpty());
    EXPECT_TRUE(WriteMarkHolder::parse("garbage").isEmpty());
    // A text without the start time and owner fields is read as no holder at all.
    EXPECT_TRUE(WriteMarkHolder::parse("station-1 31337 2026/12/12 06:30:00").isEmpty());
}

TEST(WriteMarkWait, GrowsWithTheSquareOfTheTry) {
    setWriteMarkWaitUnit(1.0);
    EXPECT_DOUBLE_EQ(funWriteMarkWaitMs(1, 0.0), 1000);
    // The random part is cut to a whole number before the square is applied: 1000 + 2999 = 3999,
    // and for the fifth try 3999 * 25 = 99975.
    EXPECT_DOUBLE_EQ(funWriteMarkWaitMs(1, 0.9999), 3999);
    EXPECT_DOUBLE_EQ(funWriteMarkWaitMs(5, 0.9999), 99975);
    EXPECT_DOUBLE_EQ(funWriteMarkWaitMs(3, 0.5), 2500 * 9);
    setWriteMarkWaitUnit(0);  // back to the default
    // The default unit is a hundredth of the 1.0 set above: 1000 becomes 10.
    EXPECT_DOUBLE_EQ(funWriteMarkWaitMs(1, 0.0), 10);
}

TEST(WriteMarkWords, RefusalNamesTheData) {
    EXPECT_EQ(funWriteMarkRefusal(1021),
              "他の処理で大会設定の登録中です。\r\nこの登録処理は中断します。ご確認ください。");
    EXPECT_EQ(funWriteMarkWord(1018), "新記録");
    EXPECT_EQ(funWriteMarkWord(1013), "プログラム");
    EXPECT_EQ(funWriteMarkWord(1016), "記録データ");
    EXPECT_EQ(funWriteMarkWord(1002), "");
}

}  // namespace
