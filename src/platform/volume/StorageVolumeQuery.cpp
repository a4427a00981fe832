/*
 * Finds out what kind of storage lies behind a path and lists the places a user can pick from.
 * Both volumeOf and drives ask QStorageInfo for the mount, look up the device's removable flag
 * under the sys folder, and pass the results to classify. The list starts with the home folder and
 * the root file system, followed by the mounts that isUserVolume lets through.
 */
#include "platform/volume/StorageVolumeQuery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace {

// Compares exactly, so callers pass the type in lower case.
bool isNetworkFileSystem(const QByteArray& type) {
    static const QByteArrayList remote = {"nfs",    "nfs4",   "cifs",     "smb3",      "smbfs",
                                          "ncpfs",  "afs",    "coda",     "ceph",      "glusterfs",
                                          "lustre", "davfs",  "sshfs",    "9p",        "fuse.sshfs",
                                          "fuse.davfs2", "fuse.glusterfs", "fuse.rclone", "fuse.s3fs"};
    return remote.contains(type);
}

// "//server/share" (SMB) and "server:/export" (NFS) name a remote source.
bool isNetworkSource(const QByteArray& device) {
    if (device.startsWith("//")) return true;
    const qsizetype colon = device.indexOf(":/");
    // The colon needs a host name before it, and a source that begins with a slash is a local path
    // even if it contains ":/".
    return colon > 0 && !device.startsWith('/');
}

// The folder that answers for a path: the path itself when it is a folder, else
// its parent folder (a file not yet written), else none.
QString folderOf(const QString& path) {
    // Looks one level up and no further: for "/a/b/c.txt" with "/a/b" missing, the result is
    // empty.
    const QFileInfo info(path);
    if (info.isDir()) return info.absoluteFilePath();
    const QFileInfo parent(info.absolutePath());
    if (parent.isDir()) return parent.absoluteFilePath();
    return QString();
}

}  // namespace

StorageVolumeQuery::StorageVolumeQuery(const QString& sysRoot) : m_sysRoot(sysRoot) {}

// The order of the tests decides where several apply: a network source wins over the rest, and a
// disc in a removable drive is CdRom, not Removable. Unknown is left for an empty type that no
// earlier test caught.
VolumeKind StorageVolumeQuery::classify(const QByteArray& fileSystemType, const QByteArray& device,
                                        bool removableDevice) {
    const QByteArray type = fileSystemType.toLower();
    if (isNetworkFileSystem(type) || isNetworkSource(device)) return VolumeKind::Remote;
    if (type == "tmpfs" || type == "ramfs") return VolumeKind::RamDisk;
    if (type == "iso9660" || type == "udf" || device.startsWith("/dev/sr") ||
        device.startsWith("/dev/cdrom"))
        return VolumeKind::CdRom;
    if (removableDevice) return VolumeKind::Removable;
    if (type.isEmpty()) return VolumeKind::Unknown;
    return VolumeKind::Fixed;
}

bool StorageVolumeQuery::isRemovableDevice(const QByteArray& device) const {
    if (!device.startsWith("/dev/")) return false;
    // /dev/disk/by-label/X and the like are links to the device node.
    const QString node = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath();
    // The canonical path is empty when the node does not exist; the name is then taken from the
    // device text itself.
    const QString name = QFileInfo(node.isEmpty() ? QString::fromLocal8Bit(device) : node).fileName();
    // /sys/class/block/<name> links to the device; a partition sits inside its disk.
    const QString entry = QFileInfo(QDir(m_sysRoot).filePath(QStringLiteral("class/block/") + name))
                              .canonicalFilePath();
    if (entry.isEmpty()) return false;
    // A whole disk has the flag in its own folder. For a partition such as .../sdb/sdb1 the second
    // path becomes .../sdb/removable. Cleaning ".." as text is correct here because entry is
    // already free of links.
    for (const QString& candidate : {entry + QStringLiteral("/removable"),
                                     QDir::cleanPath(entry + QStringLiteral("/../removable"))}) {
        QFile flag(candidate);
        // The first file that opens decides, whether it says 1 or 0. Trimming removes the line end
        // after the digit.
        if (flag.open(QIODevice::ReadOnly)) return flag.readAll().trimmed() == "1";
    }
    return false;
}

bool StorageVolumeQuery::isUserVolume(const QString& root, const QByteArray& fileSystemType, const QByteArray& device) {
    static const QStringList systemRoots = {QStringLiteral("/boot"), QStringLiteral("/efi"), QStringLiteral("/snap"),
                                            QStringLiteral("/var/snap"), QStringLiteral("/proc"), QStringLiteral("/sys"),
                                            QStringLiteral("/dev"), QStringLiteral("/run")};
    // Adding the slash keeps "/bootleg" from counting as "/boot". Mounts below /run/media/ are
    // exempt from the /run rule.
    for (const QString& system : systemRoots)
        if (root == system || root.startsWith(system + u'/'))
            if (!root.startsWith(QStringLiteral("/run/media/"))) return false;
    // Network mounts are accepted before the device test, since their source does not start with
    // "/dev/".
    if (isNetworkFileSystem(fileSystemType.toLower()) || isNetworkSource(device)) return true;
    return device.startsWith("/dev/") && !device.startsWith("/dev/loop");
}

QList<DriveEntry> StorageVolumeQuery::drives() {
    QList<DriveEntry> list;
    DriveEntry home;
    home.root = QDir::homePath();
    home.home = true;
    home.kind = volumeOf(home.root).kind;
    list << home;
    // Holds the roots already listed, so a home folder that is itself a mount point does not
    // appear twice.
    QStringList roots = {home.root};
    const auto add = [&](const QStorageInfo& storage) {
        if (!storage.isValid() || roots.contains(storage.rootPath())) return;
        DriveEntry d;
        d.root = storage.rootPath();
        d.label = storage.name();
        const bool removable = isRemovableDevice(storage.device());
        d.kind = classify(storage.fileSystemType(), storage.device(), removable);
        roots << d.root;
        list << d;
    };
    // Added without asking isUserVolume, so the root file system is listed whatever its device.
    // Its second appearance among the mounted volumes is dropped as a duplicate.
    add(QStorageInfo::root());
    QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    // Sorting by path keeps the order of the list independent of the order of mounting.
    std::sort(mounted.begin(), mounted.end(),
              [](const QStorageInfo& a, const QStorageInfo& b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo& storage : mounted)
        if (isUserVolume(storage.rootPath(), storage.fileSystemType(), storage.device())) add(storage);
    return list;
}

VolumeInfo StorageVolumeQuery::volumeOf(const QString& path) {
    VolumeInfo info;
    const QString folder = folderOf(path);
    if (path.isEmpty() || folder.isEmpty()) return info;  // NotExist
    const QStorageInfo storage(folder);
    if (!storage.isValid()) return info;
    // Kept apart from kind, because a disc in a removable drive is classified as CdRom and would
    // otherwise lose this fact.
    info.removable = isRemovableDevice(storage.device());
    info.kind = classify(storage.fileSystemType(), storage.device(), info.removable);
    info.readOnly = storage.isReadOnly();
    info.noMedium = !storage.isReady();
    info.root = storage.rootPath();
    if (storage.isReady()) {
        // A negative size, which Qt uses for an unknown one, becomes 0.
        info.totalBytes = qMax<qint64>(0, storage.bytesTotal());
        info.freeBytes = qMax<qint64>(0, storage.bytesAvailable());
    }
    return info;
}
