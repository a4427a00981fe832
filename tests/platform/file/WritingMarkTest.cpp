// A file being written is marked, and what clears away a killed job's files takes only
// files no one marks. Locks of two open files conflict within one process as between
// two, so the writer and the one clearing away stand for two processes here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/file/WholeFile.h"
#include "platform/file/WritingMark.h"

namespace {

class WritingMarkTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
};

// A file no one marks (what a killed job left) goes; a missing one counts as gone.
TEST_F(WritingMarkTest, AFileNoOneMarksIsRemoved) {
    QFile left(path(QStringLiteral("BupVer5.001.0123456789abcdef")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("left by a killed backup");
    left.close();
    EXPECT_TRUE(removeUnlessBeingWritten(left.fileName()));
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(removeUnlessBeingWritten(left.fileName()));
}

// A file being written stays, under whatever name it has taken since it was marked,
// even after its writer closed it; once the mark is let go it can be removed.
TEST_F(WritingMarkTest, AMarkedFileStaysUnderAnyNameUntilTheMarkIsLetGo) {
    QFile written(path(QStringLiteral("work.tmp")));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    WritingMark mark;
    ASSERT_EQ(mark.take(written.handle(), written.fileName()), WritingMark::Result::Taken);
    written.write("being written");
    written.close();
    EXPECT_FALSE(removeUnlessBeingWritten(path(QStringLiteral("work.tmp"))));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("work.tmp")), path(QStringLiteral("BupRiri.INI.0123456789abcdef"))));
    EXPECT_FALSE(removeUnlessBeingWritten(path(QStringLiteral("BupRiri.INI.0123456789abcdef"))));
    EXPECT_EQ(files(), QStringList{QStringLiteral("BupRiri.INI.0123456789abcdef")});
    mark.release();
    EXPECT_TRUE(removeUnlessBeingWritten(path(QStringLiteral("BupRiri.INI.0123456789abcdef"))));
    EXPECT_TRUE(files().isEmpty());
}

// A file written whole with a mark is marked from its temporary file on and stays
// marked under its name after the commit, as long as the writer keeps the mark.
TEST_F(WritingMarkTest, AWholeFileWrittenWithAMarkStaysMarkedUnderItsName) {
    const QString pending = path(QStringLiteral("BupVer5.001.fedcba9876543210"));
    WritingMark mark;
    {
        WholeFile file(ChosenFileName(pending), &mark);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(QByteArray("a volume")));
        // Its temporary file, seen by one clearing away.
        const QStringList during = files();
        ASSERT_EQ(during.size(), 1);
        EXPECT_FALSE(removeUnlessBeingWritten(path(during.first())));
        ASSERT_TRUE(file.commit());
    }
    EXPECT_TRUE(mark.held());
    EXPECT_FALSE(removeUnlessBeingWritten(pending));
    EXPECT_EQ(files(), QStringList{QFileInfo(pending).fileName()});
    mark.release();
    EXPECT_TRUE(removeUnlessBeingWritten(pending));
}

}  // namespace
