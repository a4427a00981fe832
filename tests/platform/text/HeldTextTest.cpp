// A stored text as a box or a cell holds it for typing: the room it leaves, whether what
// is shown is still the stored text, and what is stored.
#include <gtest/gtest.h>

#include "platform/text/HeldText.h"

namespace {

struct RoomCase {
    const char* what;
    QString stored;
    int maxBytes;
    int maxChars;
    int roomBytes;
    int roomChars;
};

}  // namespace

TEST(HeldText, ItsRoomIsTheLimitOrTheStoredTextWhenThatIsLonger) {
    const RoomCase cases[] = {
        {"a short text: the limit", QStringLiteral("ab"), 10, 10, 10, 10},
        {"a full-width text longer than the limit: its bytes", QStringLiteral("みなと水泳クラブ"), 10, 10, 16, 10},
        {"a long single-byte text: its bytes and characters", QString(30, u'a'), 20, 20, 30, 30},
        {"half-width kana count one byte each", QStringLiteral("ﾐﾅﾄｽｲｴｲｸﾗﾌﾞ"), 10, 0, 11, 0},
        {"no limit stays none", QString(300, u'a'), 0, 0, 0, 0},
    };
    for (const RoomCase& c : cases) {
        const HeldText held(c.stored, c.maxBytes, c.maxChars);
        EXPECT_EQ(held.roomBytes(), c.roomBytes) << c.what;
        EXPECT_EQ(held.roomChars(), c.roomChars) << c.what;
        EXPECT_TRUE(held.fits(c.stored)) << c.what;
    }
}

TEST(HeldText, AnEditIsTakenAsTypedUpToTheStoredLength) {
    const QString stored = QStringLiteral("東京都立みなと水泳クラブ本部");  // 28 bytes, 14 characters
    const HeldText held(stored, 20, 20);
    // Any edit no longer than what the column held fits, also one over the limit.
    EXPECT_TRUE(held.fits(QStringLiteral("東京都立みなと水泳クラブ本店")));
    EXPECT_TRUE(held.fits(QStringLiteral("東京都立みなと水泳クラブ")));  // 24 bytes: over 20, under 28
    EXPECT_FALSE(held.fits(stored + u'x'));
    EXPECT_EQ(held.toStore(QStringLiteral("東京都立みなと水泳クラブ")), QStringLiteral("東京都立みなと水泳クラブ"));
}

TEST(HeldText, TheStoredTextIsGivenBackExactlyWhileUnchanged) {
    const QString stored = QStringLiteral("横浜ＳＣ  ");  // padded, as an import writes it
    const HeldText held(stored, 4, 4);
    EXPECT_TRUE(held.unchanged(QStringLiteral("横浜ＳＣ")));  // entered: shown without end blanks
    EXPECT_EQ(held.toStore(QStringLiteral("横浜ＳＣ")), stored);
    EXPECT_FALSE(held.unchanged(QStringLiteral("横浜ＳＤ")));
    EXPECT_EQ(held.toStore(QStringLiteral("横浜ＳＤ")), QStringLiteral("横浜ＳＤ"));
    EXPECT_FALSE(held.unchanged(QStringLiteral(" 横浜ＳＣ")));  // a blank typed in front is a change
}
