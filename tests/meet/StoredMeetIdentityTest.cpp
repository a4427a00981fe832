// The identity a meet carries inside its file: made once, for the file's name (letter case
// aside), and never written while a transaction of the program is pending, so that it can
// never be rolled back after it was given out.
#include <gtest/gtest.h>

#include "meet/StoredMeetIdentity.h"
#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(StoredMeetIdentityTest, AnIdentityHoldsInAFileOfTheNameItWasMadeForWhateverItsLetterCase) {
    MeetFixture meet;
    EXPECT_EQ(storedMeetIdentity(gdbMain), QString());
    const QString identity = settleMeetIdentity(gwsMain, gdbMain);
    ASSERT_FALSE(identity.isEmpty());
    EXPECT_EQ(storedMeetIdentity(gdbMain), identity);
    EXPECT_EQ(storedMeetIdentity(gdbMain, QStringLiteral("RIRI01.MDB")), identity);
    EXPECT_EQ(storedMeetIdentity(gdbMain, QStringLiteral("Riri02.mdb")), QString());
    const QString second = settleMeetIdentity(gwsMain, gdbMain, QStringLiteral("Riri02.mdb"));
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(second, identity);
    EXPECT_EQ(storedMeetIdentity(gdbMain), QString());
}

TEST(StoredMeetIdentityTest, NothingIsWrittenWhileATransactionIsPending) {
    MeetFixture meet;
    gwsMain.BeginTrans();
    EXPECT_EQ(settleMeetIdentity(gwsMain, gdbMain), QString());
    gwsMain.Rollback();
    EXPECT_FALSE(gdbMain.TableExists(QStringLiteral("大会識別")));
    const QString identity = settleMeetIdentity(gwsMain, gdbMain);
    ASSERT_FALSE(identity.isEmpty());
    gwsMain.BeginTrans();
    EXPECT_EQ(settleMeetIdentity(gwsMain, gdbMain), identity);
    gwsMain.Rollback();
}

}  // namespace
