/*
 * Checks the size, free space and type reported for the drive behind a path. Most tests register a
 * temporary folder with a FakeVolume, which then answers for every path inside it; the last one
 * asks the real file system.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "common/Drives.h"
#include "support/FakeVolume.h"

namespace {

TEST(Drives, AFakeDisketteShrinksAsFilesAreWritten) {
    QTemporaryDir dir;
    FakeVolume volumes;
    volumes.add(dir.path(), FakeVolume::kDisketteBytes);
    EXPECT_EQ(funDriveSize(dir.path()), FakeVolume::kDisketteBytes);
    EXPECT_EQ(funDriveFree(dir.path()), FakeVolume::kDisketteBytes);
    EXPECT_EQ(funDriveType(dir.path()), QStringLiteral("DRIVE_REMOVABLE"));

    QFile part(dir.filePath(QStringLiteral("BupRiri.LZH")));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write(QByteArray(1000000, 'x'));
    part.close();
    // The path of a file is answered by the volume it lies on, and the 1000000 bytes just written
    // are gone from the free space.
    EXPECT_EQ(funDriveFree(dir.filePath(QStringLiteral("BupRiri.LZH"))), FakeVolume::kDisketteBytes - 1000000);
}

TEST(Drives, SizesBeyondTwoGigabytesAreWhole) {
    QTemporaryDir dir;
    FakeVolume volumes;
    // 64 GiB is 68719476736 bytes, far beyond 32 bits. The 3 bytes taken off below would vanish if
    // the result were rounded anywhere.
    const qint64 stick = 64LL * 1024 * 1024 * 1024;
    volumes.add(dir.path(), stick).setFree(dir.path(), stick - 3);
    EXPECT_EQ(funDriveSize(dir.path()), stick);
    EXPECT_EQ(funDriveFree(dir.path()), stick - 3);
}

TEST(Drives, EachKindHasItsText) {
    QTemporaryDir dir;
    const struct {
        VolumeKind kind;
        const char* text;
    } cases[] = {
        {VolumeKind::Unknown, "DRIVE_UNKNOWN"},   {VolumeKind::NotExist, "DRIVE_NOT_EXIST"},
        {VolumeKind::Removable, "DRIVE_REMOVABLE"}, {VolumeKind::Fixed, "DRIVE_FIXED"},
        {VolumeKind::Remote, "DRIVE_REMOTE"},     {VolumeKind::CdRom, "DRIVE_CDROM"},
        {VolumeKind::RamDisk, "DRIVE_RAMDISK"},   {static_cast<VolumeKind>(99), "DRIVE_ERROR"},
    };
    for (const auto& c : cases) {
        // A new FakeVolume for each case, so no kind carries over from the one before.
        FakeVolume volumes;
        volumes.add(dir.path(), 1, c.kind);
        EXPECT_EQ(funDriveType(dir.path()), QString::fromLatin1(c.text));
    }
}

// A drive without a medium still has its type, only its sizes are 0. An empty path has no drive at
// all and gives DRIVE_NOT_EXIST.
TEST(Drives, NoMediumOrNoPathGivesZero) {
    QTemporaryDir dir;
    FakeVolume volumes;
    volumes.add(dir.path(), FakeVolume::kDisketteBytes).setNoMedium(dir.path());
    EXPECT_EQ(funDriveSize(dir.path()), 0);
    EXPECT_EQ(funDriveFree(dir.path()), 0);
    EXPECT_EQ(funDriveType(dir.path()), QStringLiteral("DRIVE_REMOVABLE"));
    EXPECT_EQ(funDriveSize(QString()), 0);
    EXPECT_EQ(funDriveFree(QString()), 0);
    EXPECT_EQ(funDriveType(QString()), QStringLiteral("DRIVE_NOT_EXIST"));
}

TEST(Drives, RealFoldersAreAnsweredByTheirMount) {
    QTemporaryDir dir;
    EXPECT_EQ(funDriveSize(dir.path()), QStorageInfo(dir.path()).bytesTotal());
    EXPECT_GT(funDriveSize(dir.path()), 0);
    EXPECT_NE(funDriveType(dir.path()), QStringLiteral("DRIVE_NOT_EXIST"));
    // A missing folder does not fall back to the volume of its existing parent.
    EXPECT_EQ(funDriveType(dir.filePath(QStringLiteral("no/such/folder"))), QStringLiteral("DRIVE_NOT_EXIST"));
    EXPECT_EQ(funDriveSize(dir.filePath(QStringLiteral("no/such/folder"))), 0);
}

}  // namespace
