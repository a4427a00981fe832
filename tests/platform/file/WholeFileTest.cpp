#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/file/WholeFile.h"
#include "support/DiskFullAfter.h"

namespace {

class WholeFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QByteArray bytesOf(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void put(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

TEST_F(WholeFileTest, AWrittenFileReplacesTheOldOneAndLeavesNothingElse) {
    put(QStringLiteral("a.txt"), "old contents, longer than the new");
    WholeFile file(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(QByteArray("new ")));
    ASSERT_TRUE(file.write("lines\r\n", 7));
    EXPECT_EQ(bytesOf(QStringLiteral("a.txt")), QByteArray("old contents, longer than the new"));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(bytesOf(QStringLiteral("a.txt")), QByteArray("new lines\r\n"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("a.txt")});
}

TEST_F(WholeFileTest, AFileGivenUpOrNeverCommittedLeavesTheOldOne) {
    put(QStringLiteral("a.txt"), "old");
    {
        WholeFile file(path(QStringLiteral("a.txt")));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(QByteArray("half")));
        file.cancel();
        EXPECT_FALSE(file.commit());
    }
    {
        WholeFile file(path(QStringLiteral("a.txt")));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(QByteArray("half")));
    }
    EXPECT_EQ(bytesOf(QStringLiteral("a.txt")), QByteArray("old"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("a.txt")});
}

TEST_F(WholeFileTest, AFolderThatIsNotThereIsAFailureWithItsReason) {
    const QString gone = QDir(path(QStringLiteral("gone"))).filePath(QStringLiteral("a.txt"));
    WholeFile file(gone);
    EXPECT_FALSE(file.open());
    EXPECT_FALSE(file.write(QByteArray("x")));
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(file.errorString().isEmpty());

    QString error;
    EXPECT_FALSE(writeWholeFile(gone, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// The disk fills while the last bytes still wait in the file's buffer: only the flush
// meets the failure, and the file must not take its name cut short.
TEST_F(WholeFileTest, ADiskThatFillsUnderBufferedBytesLeavesTheOldFile) {
    put(QStringLiteral("a.txt"), "old");
    put(QStringLiteral("b.txt"), "old");
    put(QStringLiteral("c.pdf"), "old");
    const QByteArray bytes(10000, 'x');  // below the file's buffer, above the room
    {
        DiskFullAfter full(4096);
        ASSERT_TRUE(full.set());
        WholeFile a(path(QStringLiteral("a.txt")));
        ASSERT_TRUE(a.open());
        ASSERT_TRUE(a.write(bytes));
        EXPECT_FALSE(a.commit());

        QString error;
        EXPECT_FALSE(writeWholeFile(path(QStringLiteral("b.txt")), bytes, &error));
        EXPECT_FALSE(error.isEmpty());

        // A writer streaming into the device is held to the same end.
        WholeFile c(path(QStringLiteral("c.pdf")));
        ASSERT_TRUE(c.open());
        ASSERT_EQ(c.device().write(bytes), bytes.size());
        EXPECT_FALSE(c.commit());
    }
    EXPECT_EQ(bytesOf(QStringLiteral("a.txt")), QByteArray("old"));
    EXPECT_EQ(bytesOf(QStringLiteral("b.txt")), QByteArray("old"));
    EXPECT_EQ(bytesOf(QStringLiteral("c.pdf")), QByteArray("old"));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.pdf")}));
}

TEST_F(WholeFileTest, ADiskFullInTheMiddleOfALargeWriteFailsTheWrite) {
    DiskFullAfter full(4096);
    ASSERT_TRUE(full.set());
    WholeFile file(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(file.open());
    EXPECT_FALSE(file.write(QByteArray(40000, 'x')));
    EXPECT_FALSE(file.write(QByteArray("y")));
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.txt"))));
}

}  // namespace
