/*
 * Checks how a mounted volume is classified, measured and offered for choosing. The classification
 * and the choice of volumes are static functions tested with plain strings, so those tests need no
 * real mounts. Removable devices are looked up in a small sysfs tree built in a temporary folder,
 * whose path is handed to the query. The folder and drive list tests run against the machine
 * itself, so they compare with QStorageInfo and QDir or check relations instead of fixed sizes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "platform/volume/StorageVolumeQuery.h"

namespace {

// The file system type can outweigh the removable flag: iso9660 and udf are flagged removable and
// still count as CdRom. Network types are Remote whatever the form of their device name, and
// Unknown is expected when both type and device are empty.
TEST(StorageVolumeQuery, KindFromFileSystemAndDevice) {
    const struct {
        const char* type;
        const char* device;
        bool removable;
        VolumeKind expected;
    } cases[] = {
        {"ext4", "/dev/sda1", false, VolumeKind::Fixed},
        {"vfat", "/dev/sdb1", true, VolumeKind::Removable},
        {"exfat", "/dev/sdc", true, VolumeKind::Removable},
        {"nfs4", "server:/export/meets", false, VolumeKind::Remote},
        {"cifs", "//server/share", false, VolumeKind::Remote},
        {"fuse.sshfs", "user@host:/x", false, VolumeKind::Remote},
        {"smb3", "//nas/riri", false, VolumeKind::Remote},
        {"tmpfs", "tmpfs", false, VolumeKind::RamDisk},
        {"iso9660", "/dev/sr0", true, VolumeKind::CdRom},
        {"udf", "/dev/sr1", true, VolumeKind::CdRom},
        {"overlay", "overlay", false, VolumeKind::Fixed},
        {"", "", false, VolumeKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StorageVolumeQuery::classify(c.type, c.device, c.removable), c.expected)
            << c.type << " " << c.device;
}

// A sysfs tree as the kernel lays it out: /sys/class/block/<name> links into
// /sys/devices, a partition's folder sits inside its disk's folder.
class FakeSysfs : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a folder
    // that could not be created.
    void SetUp() override {
        ASSERT_TRUE(sys.isValid());
        addDisk(QStringLiteral("sda"), "0\n", {QStringLiteral("sda1")});
        addDisk(QStringLiteral("sdb"), "1\n", {QStringLiteral("sdb1"), QStringLiteral("sdb2")});
    }

    void addDisk(const QString& disk, const QByteArray& removable, const QStringList& partitions) {
        // Both disks sit under the same usb1 path, so the path cannot tell them apart; the content
        // of the removable file has to.
        const QString devices = sys.filePath(QStringLiteral("devices/pci0000:00/usb1/block/"));
        QDir().mkpath(devices + disk);
        QDir().mkpath(sys.filePath(QStringLiteral("class/block")));
        // The flag file is closed when this function returns, so its content is on disk before a
        // query reads it.
        QFile flag(devices + disk + QStringLiteral("/removable"));
        ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
        flag.write(removable);
        QFile::link(devices + disk, sys.filePath(QStringLiteral("class/block/") + disk));
        // A partition gets no removable file of its own. Its answer has to come from the disk's
        // folder, reached by following the link: class/block/sdb2 leads to sdb/sdb2, and the
        // folder above that holds the flag.
        for (const QString& part : partitions) {
            QDir().mkpath(devices + disk + u'/' + part);
            QFile::link(devices + disk + u'/' + part, sys.filePath(QStringLiteral("class/block/") + part));
        }
    }

    QTemporaryDir sys;
};

TEST_F(FakeSysfs, RemovableDevicesAndTheirPartitions) {
    const StorageVolumeQuery query(sys.path());
    EXPECT_TRUE(query.isRemovableDevice("/dev/sdb"));
    EXPECT_TRUE(query.isRemovableDevice("/dev/sdb2"));
    EXPECT_FALSE(query.isRemovableDevice("/dev/sda1"));
    // sdz1 has no entry in the tree, and a device that is not found counts as not removable.
    EXPECT_FALSE(query.isRemovableDevice("/dev/sdz1"));
    EXPECT_FALSE(query.isRemovableDevice("tmpfs"));
}

TEST(StorageVolumeQuery, AFolderIsAnsweredByTheMountHoldingIt) {
    QTemporaryDir dir;
    StorageVolumeQuery query;
    const VolumeInfo info = query.volumeOf(dir.path());
    EXPECT_NE(info.kind, VolumeKind::NotExist);
    EXPECT_EQ(info.totalBytes, QStorageInfo(dir.path()).bytesTotal());
    EXPECT_GT(info.totalBytes, 0);
    // Free space can change between two calls, so it is held against the total and not against a
    // second reading.
    EXPECT_LE(info.freeBytes, info.totalBytes);

    // A file not yet written answers for its folder; a missing folder for nothing.
    EXPECT_EQ(query.volumeOf(dir.filePath(QStringLiteral("BupRiri.LZH"))).totalBytes, info.totalBytes);
    // Here the folder above, no/such, is missing too, so the query must not climb on to the
    // temporary folder and report its size.
    const VolumeInfo missing = query.volumeOf(dir.filePath(QStringLiteral("no/such/folder")));
    EXPECT_EQ(missing.kind, VolumeKind::NotExist);
    EXPECT_EQ(missing.totalBytes, 0);
    EXPECT_EQ(query.volumeOf(QString()).kind, VolumeKind::NotExist);
}

}  // namespace

namespace {

// Neither the type nor the start of the path decides alone: vfat is offered under /media but not
// at /boot/efi, ext4 is refused on a loop device, and /run/media is offered while /run/user is
// not.
TEST(StorageVolumeQuery, OffersDevicesAndSharesButNotSystemMounts) {
    const struct {
        const char* root;
        const char* type;
        const char* device;
        bool offered;
    } cases[] = {
        {"/media/taro/USB", "vfat", "/dev/sdb1", true},
        {"/run/media/taro/USB", "exfat", "/dev/sdc1", true},
        {"/mnt/meets", "nfs4", "server:/export/meets", true},
        {"/home", "ext4", "/dev/sda3", true},
        {"/boot/efi", "vfat", "/dev/sda1", false},
        {"/snap/core/123", "squashfs", "/dev/loop3", false},
        {"/mnt/image", "ext4", "/dev/loop0", false},
        {"/run/user/1000", "tmpfs", "tmpfs", false},
        {"/proc", "proc", "proc", false},
        {"/dev/shm", "tmpfs", "tmpfs", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StorageVolumeQuery::isUserVolume(c.root, c.type, c.device), c.offered) << c.root;
}

TEST(StorageVolumeQuery, ListsTheHomeFolderFirstThenTheRootOnce) {
    const QList<DriveEntry> drives = StorageVolumeQuery().drives();
    // The entries are indexed below, so a shorter list has to stop the test here.
    ASSERT_GE(drives.size(), 2);
    EXPECT_TRUE(drives[0].home);
    EXPECT_EQ(drives[0].root, QDir::homePath());
    EXPECT_EQ(drives[1].root, QStringLiteral("/"));
    QStringList roots;
    for (const DriveEntry& d : drives) roots << d.root;
    // removeDuplicates returns how many entries it took out, so 0 means that no root is listed
    // twice. A home folder that is itself / would fail here.
    EXPECT_EQ(roots.removeDuplicates(), 0);
}

}  // namespace
