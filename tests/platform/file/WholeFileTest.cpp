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

// Two writers chose one free name (two terminals printing into one folder under the
// offered name): the file that is in place first stays, whenever it appeared after the
// name was chosen, and the later one takes the next free name and tells it.
TEST_F(WholeFileTest, AFileThatAppearedUnderTheChosenNameIsKeptAndTheFileTakesAFreeName) {
    enum class Appears { BeforeOpening, WhileWriting };
    struct Case {
        const char* what;
        Appears appears;
        QStringList standing;  // files there when the name is chosen, besides the one that appears
        QString written;       // the name the file takes
    };
    const std::vector<Case> cases{
        {"appears before the file is opened", Appears::BeforeOpening, {}, QStringLiteral("結果 (2).pdf")},
        {"appears while the file is written", Appears::WhileWriting, {}, QStringLiteral("結果 (2).pdf")},
        {"the next name is taken too", Appears::WhileWriting, {QStringLiteral("結果 (2).pdf")}, QStringLiteral("結果 (3).pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : files()) QFile::remove(path(name));
        for (const QString& name : c.standing) put(name, "standing");
        const ChosenFileName chosen(path(QStringLiteral("結果.pdf")));
        // Another terminal's printout takes the name, written as this program writes: whole.
        const auto otherTerminal = [&] { ASSERT_TRUE(writeWholeFile(path(QStringLiteral("結果.pdf")), "other terminal")); };
        if (c.appears == Appears::BeforeOpening) otherTerminal();
        WholeFile file(chosen);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(QByteArray("this terminal")));
        if (c.appears == Appears::WhileWriting) otherTerminal();
        ASSERT_TRUE(file.commit()) << file.errorString().toStdString();
        EXPECT_EQ(bytesOf(QStringLiteral("結果.pdf")), QByteArray("other terminal"));
        EXPECT_EQ(bytesOf(c.written), QByteArray("this terminal"));
        EXPECT_EQ(file.fileName(), path(c.written));
        for (const QString& name : c.standing) EXPECT_EQ(bytesOf(name), QByteArray("standing"));
        EXPECT_EQ(files().size(), c.standing.size() + 2) << files().join(u'|').toStdString();
    }
}

// The operator chose a file that stood there and agreed to replace it: that file is
// replaced. Another terminal's file put in its place after the choice is not.
TEST_F(WholeFileTest, OnlyTheFileThatStoodUnderTheChosenNameIsReplaced) {
    put(QStringLiteral("a.txt"), "chosen over");
    {
        const ChosenFileName chosen(path(QStringLiteral("a.txt")));
        WholeFile file(chosen);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(QByteArray("mine")));
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(file.fileName(), path(QStringLiteral("a.txt")));
        EXPECT_EQ(bytesOf(QStringLiteral("a.txt")), QByteArray("mine"));
    }
    {
        const ChosenFileName chosen(path(QStringLiteral("a.txt")));
        ASSERT_TRUE(writeWholeFile(path(QStringLiteral("a.txt")), "other terminal"));
        QString written;
        ASSERT_TRUE(writeWholeFile(chosen, "mine again", nullptr, &written));
        EXPECT_EQ(written, path(QStringLiteral("a (2).txt")));
        EXPECT_EQ(bytesOf(QStringLiteral("a.txt")), QByteArray("other terminal"));
        EXPECT_EQ(bytesOf(QStringLiteral("a (2).txt")), QByteArray("mine again"));
    }
    // A plain path (the program's own files) replaces whatever stands there.
    WholeFile own(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(own.open());
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("a.txt")), "other terminal again"));
    ASSERT_TRUE(own.write(QByteArray("own")));
    ASSERT_TRUE(own.commit());
    EXPECT_EQ(bytesOf(QStringLiteral("a.txt")), QByteArray("own"));
}

// A name of a kind of its own (a numbered family of text files) goes on in that kind;
// when every name of it is taken, nothing is replaced and nothing is left behind.
TEST_F(WholeFileTest, TheOtherNamesOfAChosenNameAreItsOwnAndEndWhenTheyRunOut) {
    const auto names = [](int n) { return n <= 2 ? QStringLiteral("S1-1-%1.txt").arg(n) : QString(); };
    put(QStringLiteral("S1-1-1.txt"), "standing");
    const ChosenFileName chosen(path(QStringLiteral("S001-1.txt")), names);
    put(QStringLiteral("S001-1.txt"), "appeared");
    QString written;
    ASSERT_TRUE(writeWholeFile(chosen, "first", nullptr, &written));
    EXPECT_EQ(written, path(QStringLiteral("S1-1-2.txt")));

    QString error;
    EXPECT_FALSE(writeWholeFile(chosen, "second", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytesOf(QStringLiteral("S001-1.txt")), QByteArray("appeared"));
    EXPECT_EQ(bytesOf(QStringLiteral("S1-1-1.txt")), QByteArray("standing"));
    EXPECT_EQ(bytesOf(QStringLiteral("S1-1-2.txt")), QByteArray("first"));
    EXPECT_EQ(files().size(), 3) << files().join(u'|').toStdString();
}

}  // namespace
