/*
 * Checks that a set of export files replaces the old ones together or not at all, and that an
 * absent folder is reported as an error. Files pass through open, write and commit, and the cause
 * of a failure is read from error(). Old contents are put in a temporary folder first and read
 * back last, so the result is judged by the disk as well as by the set's own report.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "exchange/ExportTarget.h"
#include "support/DiskFullAfter.h"

namespace {

// The marker keeps a missing file apart from an empty one.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The disk fills under the last file's buffered bytes: no file of the set takes its
// name, not even those written whole before it.
TEST(WholeFileSetTest, ADiskThatFillsBeforeTheRenamingLeavesEveryOldFile) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    put(folder.filePath(QStringLiteral("Games.Dat")), "old games");
    put(folder.filePath(QStringLiteral("RESULTS.DAT")), "old results");
    {
        // 10000 bytes exceed the limit of 4096, but the write still succeeds because they wait in
        // the buffer, so the failure first shows in commit(). The inner block lifts the limit and
        // destroys the set before the folder is read.
        DiskFullAfter full(4096);
        ASSERT_TRUE(full.set());
        ChosenFolder chosen(dir.path());
        WholeFileSet set(chosen);
        const int games = set.open(QStringLiteral("Games.Dat"));
        const int results = set.open(QStringLiteral("RESULTS.DAT"));
        ASSERT_GE(games, 0);
        ASSERT_GE(results, 0);
        ASSERT_TRUE(set.write(games, "new games"));
        ASSERT_TRUE(set.write(results, QByteArray(10000, 'r')));  // held in the buffer
        EXPECT_FALSE(set.commit());
        EXPECT_EQ(set.committed(), 0);
        ASSERT_TRUE(set.error().has_value());
        EXPECT_EQ(set.error()->number, 75);
    }
    EXPECT_EQ(bytesOf(folder.filePath(QStringLiteral("Games.Dat"))), QByteArray("old games"));
    EXPECT_EQ(bytesOf(folder.filePath(QStringLiteral("RESULTS.DAT"))), QByteArray("old results"));
    // Hidden files are listed too, so a temporary file left behind would fail here.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("Games.Dat"), QStringLiteral("RESULTS.DAT")}));
}

TEST(WholeFileSetTest, AFolderThatIsNotThereIsError76) {
    QTemporaryDir dir;
    ChosenFolder chosen(QDir(dir.path()).filePath(QStringLiteral("gone")));
    WholeFileSet set(chosen);
    EXPECT_LT(set.open(QStringLiteral("Games.Dat")), 0);
    ASSERT_TRUE(set.error().has_value());
    EXPECT_EQ(set.error()->number, 76);
    EXPECT_EQ(set.error()->description, QStringLiteral("パスが見つかりません。"));
}

}  // namespace
