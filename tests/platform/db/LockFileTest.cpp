// The lock file beside a meet: made with the meet's permissions, and never a
// reason to go on unlocked. Other users run as children under another user id.
#include <QDir>
#include <QFile>
#include <cstdio>
#include <sys/stat.h>

#include "DbTestFixture.h"
#include "platform/db/LockFile.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"

namespace {

// The other user's side: each attempt on the meet, one line each, "name number".
int otherUserMain() {
    const QString path = qEnvironmentVariable("MIORA_DB_CHILD_PATH");
    auto attempt = [](const char* name, const std::function<void()>& call) {
        std::printf("%s %d\n", name, errorOf(call));
    };
    attempt("read", [&] {
        Workspace ws;
        ws.OpenDatabase(path, false, true).OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenSnapshot);
    });
    attempt("exclusive", [&] { Workspace().OpenDatabase(path, true, false); });
    attempt("compact", [&] { Workspace::CompactDatabase(path, path + QStringLiteral(".compact")); });
    attempt("edit", [&] {
        Workspace ws;
        ws.setBusyTimeout(50);
        Recordset rs = ws.OpenDatabase(path).OpenRecordset(QStringLiteral("ACCESS_TABLE"));
        rs.Edit();
    });
    std::fflush(stdout);
    return 0;
}

const bool kRegistered = registerChildProcessMain("MIORA_LOCK_CHILD", otherUserMain);

mode_t modeOf(const QString& path) {
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_old); }

private:
    mode_t m_old;
};

class LockFileTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        db.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE VALUES (1001, 0, 0, 0, NULL)"));
        db.Close();
        QFile::remove(lockPath());
    }
    QString lockPath() const { return LockFile::pathFor(path()); }
    // A folder and meet everybody may write, as a shared database folder is.
    void shareFolder() {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0777);
        ::chmod(QFile::encodeName(path()).constData(), 0666);
    }
    // The other user's attempts, "read 0\nexclusive 3050\n...".
    QString attemptsOfOtherUser() {
        ChildTerminal child(QStringLiteral("attempts"), path(), "MIORA_LOCK_CHILD", ChildTerminal::otherUser());
        EXPECT_EQ(0, child.waitFinished()) << child.output().toStdString();
        QStringList lines;
        for (const QString& line : child.output().split(QLatin1Char('\n')))
            if (QStringList{u"read"_qs, u"exclusive"_qs, u"compact"_qs, u"edit"_qs}.contains(line.section(u' ', 0, 0)))
                lines << line;
        return lines.join(QLatin1Char('\n'));
    }
};

TEST_F(LockFileTest, ANewLockFileHasTheMeetsPermissionsWhateverTheUmask) {
    UmaskGuard mask(077);
    for (mode_t meetMode : {mode_t(0660), mode_t(0664), mode_t(0644), mode_t(0600)}) {
        SCOPED_TRACE(meetMode);
        QFile::remove(lockPath());
        ASSERT_EQ(0, ::chmod(QFile::encodeName(path()).constData(), meetMode));
        Database opened = ws.OpenDatabase(path());
        EXPECT_EQ(meetMode, modeOf(lockPath()));
        opened.Close();
    }
    // A new database's lock file follows the database file as it is made.
    Database created = ws.CreateDatabase(file(QStringLiteral("Riri02.mdb")));
    EXPECT_EQ(modeOf(file(QStringLiteral("Riri02.mdb"))), modeOf(LockFile::pathFor(file(QStringLiteral("Riri02.mdb")))));
    created.Close();
}

TEST_F(LockFileTest, AFolderNamedLikeTheLockFileRefusesEveryOpenWithTheReason) {
    ASSERT_TRUE(QDir().mkdir(lockPath()));
    const QString reason = QStringLiteral("データベース '%1' をロックできません。ロック ファイル '%2' に書き込めません (")
                               .arg(path(), lockPath());
    const std::function<void()> calls[] = {
        [&] { ws.OpenDatabase(path()); },
        [&] { ws.OpenDatabase(path(), false, true); },
        [&] { ws.OpenDatabase(path(), true, false); },
        [&] { Workspace::CompactDatabase(path(), file(QStringLiteral("copy.mdb"))); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "opened without a lock";
        } catch (const DbError& e) {
            EXPECT_EQ(dberr::LockFileUnavailable, e.number());
            EXPECT_TRUE(e.description().startsWith(reason)) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(
                QStringLiteral("フォルダとロック ファイルには、大会データを使うすべての利用者の書き込み権限が必要です。")));
        }
    }
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("copy.mdb"))));
}

// The lock file made by one user and writable only by that user: another user
// reads the meet (a shared lock), but nothing that needs it alone, and nothing
// that would have to write-lock rows, goes on.
TEST_F(LockFileTest, ALockFileAnotherUserCannotWriteGivesThatUserReadingOnly) {
    if (ChildTerminal::otherUser() == 0) GTEST_SKIP() << "needs root and setpriv to run as another user";
    shareFolder();
    {
        UmaskGuard mask(022);
        QFile lock(lockPath());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.close();
        ::chmod(QFile::encodeName(lockPath()).constData(), 0644);
    }
    Database open = ws.OpenDatabase(path());  // this user has the meet open
    EXPECT_EQ(u"read 0\nexclusive 3050\ncompact 3050\nedit 3050"_qs, attemptsOfOtherUser());
    open.Close();
    EXPECT_EQ(u"read 0\nexclusive 3050\ncompact 3050\nedit 3050"_qs, attemptsOfOtherUser());
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".compact")));
}

// The lock file this user's open makes is writable by whoever may write the
// meet, so the other user's locks and this user's exclude each other.
TEST_F(LockFileTest, ALockFileMadeForASharedMeetLetsTheUsersExcludeEachOther) {
    if (ChildTerminal::otherUser() == 0) GTEST_SKIP() << "needs root and setpriv to run as another user";
    shareFolder();
    UmaskGuard mask(022);
    Database open = ws.OpenDatabase(path());
    EXPECT_EQ(mode_t(0666), modeOf(lockPath()));
    Recordset held = open.OpenRecordset(QStringLiteral("ACCESS_TABLE"));
    held.Edit();
    EXPECT_EQ(u"read 0\nexclusive 3045\ncompact 3045\nedit 3260"_qs, attemptsOfOtherUser());
    held.CancelUpdate();
    held.Close();
    open.Close();
    EXPECT_EQ(u"read 0\nexclusive 0\ncompact 0\nedit 0"_qs, attemptsOfOtherUser());
}

// A folder the user cannot write, with no lock file yet: no open goes on unlocked.
TEST_F(LockFileTest, AReadOnlyFolderRefusesTheMeetRatherThanOpeningItUnlocked) {
    if (ChildTerminal::otherUser() == 0) GTEST_SKIP() << "needs root and setpriv to run as another user";
    shareFolder();
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    EXPECT_EQ(u"read 3050\nexclusive 3050\ncompact 3050\nedit 3050"_qs, attemptsOfOtherUser());
    EXPECT_FALSE(QFile::exists(lockPath()));
}

}  // namespace

namespace {

// Bytes released together are released in as few calls as can be, but never a byte that
// is still held in between them, nor one taken more often than it is released.
TEST_F(DbTest, BytesReleasedTogetherLeaveTheBytesStillHeld) {
    LockFile mine(path());
    LockFile other(path());
    const off_t base = LockFile::rowByte(QStringLiteral("記録マスター"), 1);
    for (off_t b : {base, base + 1, base + 5, base + 9}) ASSERT_EQ(mine.lock(b, true), LockFile::Result::Taken);
    ASSERT_EQ(mine.lock(base + 3, true), LockFile::Result::Taken);  // held by an edit still going on
    ASSERT_EQ(mine.lock(base + 9, true), LockFile::Result::Taken);  // taken twice
    mine.unlock(QList<off_t>{base, base + 1, base + 5, base + 9});
    for (off_t b : {base, base + 1, base + 2, base + 4, base + 5})
        EXPECT_EQ(other.probe(b, true), LockFile::Result::Taken) << b - base;
    EXPECT_EQ(other.probe(base + 3, true), LockFile::Result::HeldInThisProcess);
    EXPECT_EQ(other.probe(base + 9, true), LockFile::Result::HeldInThisProcess);

    mine.unlock(QList<off_t>{base + 9, base + 3});
    for (off_t b : {base + 3, base + 9}) EXPECT_EQ(other.lock(b, true), LockFile::Result::Taken) << b - base;
    EXPECT_EQ(mine.lock(base + 9, true), LockFile::Result::HeldInThisProcess);
}

// A lock file removed under an open one (and made again by the next opener) is no longer
// the file its path names: a lock taken on the removed one excludes no one.
TEST_F(DbTest, ALockFileRemovedSinceItWasOpenedIsNoLongerAtItsPath) {
    LockFile first(path());
    EXPECT_TRUE(first.stillAtPath());
    ASSERT_TRUE(QFile::remove(first.path()));
    EXPECT_FALSE(first.stillAtPath());
    LockFile next(path());
    EXPECT_TRUE(next.stillAtPath());
    EXPECT_FALSE(first.stillAtPath());
    EXPECT_EQ(first.lock(1, true), LockFile::Result::Taken);
    EXPECT_EQ(next.lock(1, true), LockFile::Result::Taken);
}

// A connection tells whether another (another terminal, or another connection of the
// program) has its file open, as an exclusive open would find: its own hold never counts,
// and another counts only while it has the file open.
TEST_F(DbTest, AConnectionTellsWhetherItsFileIsOpenElsewhere) {
    EXPECT_FALSE(db.openElsewhere()) << "alone";
    {
        Workspace other;
        Database reading = other.OpenDatabase(path(), false, true);
        EXPECT_TRUE(db.openElsewhere()) << "another reading it";
        EXPECT_TRUE(reading.openElsewhere());
        Database writing = other.OpenDatabase(path());
        reading.Close();
        EXPECT_TRUE(db.openElsewhere()) << "another writing it";
    }
    EXPECT_FALSE(db.openElsewhere()) << "the other gone";
    db.Close();
    Database alone = ws.OpenDatabase(path(), true, false);
    EXPECT_FALSE(alone.openElsewhere()) << "held alone";
}

}  // namespace
