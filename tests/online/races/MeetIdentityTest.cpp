// The meet a timing record belongs to is the meet itself: the identity it carries inside
// its file, whatever path leads to the file, never the file's place. A meet made anew in
// the same place is another meet; two terminals opening a meet of an earlier version at
// once end with one identity, stored in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <string>

#include "common/MeetAccess.h"
#include "maintenance/MeetTemplates.h"
#include "online/races/MeetIdentity.h"
#include "platform/db/MeetConnection.h"
#include "shell/MeetDatabase.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/CommitStall.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"

namespace {

// What the meet file holds of its identity: each row, "identity|file name".
QStringList identityRows(const QString& path) {
    Workspace ws;
    Database db = ws.OpenDatabase(path, false, true);
    if (!db.TableExists(QStringLiteral("大会識別"))) return {};
    return tableRows(db, QStringLiteral("大会識別"), {QStringLiteral("識別"), QStringLiteral("ファイル名")});
}

// The other terminal: opens the meet and asks for its identity, stopping at its second
// read of the file after the opening (where a terminal that read "none" and then wrote
// would have the other's write come in between) until the test says go on.
int identityChildMain() {
    useStallingFileSystem();
    if (!funMDBOpen(qEnvironmentVariable("MIORA_DB_CHILD_PATH"))) return 2;
    static bool stalled = false;
    stallAtTheSecondReadLock([] {
        stalled = true;
        std::printf("READY\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
    });
    const QString identity = MeetIdentity::settle().identity;
    if (!stalled) return 3;
    std::printf("IDENTITY %s\n", identity.toUtf8().constData());
    std::fflush(stdout);
    return 0;
}
const bool kChildRegistered = registerChildProcessMain("MIORA_IDENTITY_CHILD", identityChildMain);

class MeetIdentityTest : public ::testing::Test {
protected:
    QString identityOf(const QString& path) {
        EXPECT_TRUE(openMeet(path)) << path.toStdString();
        return MeetIdentity::settle().identity;
    }

    MeetFixture meet;
};

TEST_F(MeetIdentityTest, AMeetIsKnownByWhatItCarriesWhateverPathLeadsToIt) {
    const QString path = meet.path();
    const QString first = MeetIdentity::settle().identity;
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(MeetIdentity::settle().identity, first);
    EXPECT_EQ(identityRows(path), QStringList{first + QStringLiteral("|Riri01.mdb")});

    closeMeet();
    EXPECT_EQ(identityOf(path), first) << "opened again";
    QTemporaryDir links;
    const QString linked = links.filePath(QStringLiteral("meets"));
    ASSERT_TRUE(QFile::link(QFileInfo(path).absolutePath(), linked));
    EXPECT_EQ(identityOf(QDir(linked).filePath(QStringLiteral("Riri01.mdb"))), first) << "by another path";

    // A copy under another number is another meet; the first keeps its own.
    const QString copy = QDir(QFileInfo(path).absolutePath()).filePath(QStringLiteral("Riri02.mdb"));
    closeMeet();
    ASSERT_TRUE(QFile::copy(path, copy));
    const QString copied = identityOf(copy);
    EXPECT_FALSE(copied.isEmpty());
    EXPECT_NE(copied, first);
    EXPECT_EQ(identityOf(path), first);

    // A new meet in the first one's place, from the template, which carries none.
    closeMeet();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::copy(meet.folder().file(kMeetTemplateName), path));
    EXPECT_TRUE(identityRows(meet.folder().file(kMeetTemplateName)).isEmpty());
    const QString anew = identityOf(path);
    EXPECT_FALSE(anew.isEmpty());
    EXPECT_NE(anew, first);
    EXPECT_NE(anew, copied);
}

// A meet of an earlier version, with no identity yet, opened on two terminals at once:
// the other terminal stops between its first look and the next, this one takes the meet's
// identity meanwhile, and the other ends with the same. The meet holds it once.
TEST_F(MeetIdentityTest, TwoTerminalsOpeningAMeetWithoutAnIdentityAtOnceEndWithTheSame) {
    const QString path = meet.path();
    ASSERT_TRUE(identityRows(path).isEmpty());
    ChildTerminal other(QStringLiteral("open"), path, "MIORA_IDENTITY_CHILD");
    ASSERT_TRUE(other.waitReady()) << other.output().toStdString();
    const QString here = MeetIdentity::settle().identity;
    EXPECT_FALSE(here.isEmpty());
    other.tell("go");
    EXPECT_EQ(other.waitFinished(), 0) << other.output().toStdString();
    EXPECT_TRUE(other.output().contains(QStringLiteral("IDENTITY ") + here + u'\n')) << other.output().toStdString();
    EXPECT_EQ(identityRows(path), QStringList{here + QStringLiteral("|Riri01.mdb")});
}

}  // namespace
