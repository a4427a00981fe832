/*
 * Answers questions about the volume that holds a path, asking the volume layer afresh on each
 * call. An empty path is answered without a query, except in funDiskFree.
 */
#include "common/Drives.h"

#include "common/MsgBox.h"
#include "platform/volume/Volume.h"

qint64 funDriveFree(const QString& path) {
    if (path.isEmpty()) return 0;
    return volumeQuery().volumeOf(path).freeBytes;
}

qint64 funDiskFree(const QString& path) {
    const VolumeInfo volume = volumeQuery().volumeOf(path);
    // Here an unreadable volume is reported to the user. A full volume also returns 0 but without
    // the box, so the result alone does not tell the two apart.
    if (path.isEmpty() || volume.kind == VolumeKind::NotExist || volume.noMedium) {
        MsgBox(QStringLiteral("Error"), vbOKOnly);
        return 0;
    }
    return volume.freeBytes;
}

qint64 funDriveSize(const QString& path) {
    if (path.isEmpty()) return 0;
    return volumeQuery().volumeOf(path).totalBytes;
}

QString funDriveType(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("DRIVE_NOT_EXIST");
    switch (volumeQuery().volumeOf(path).kind) {
    case VolumeKind::Unknown: return QStringLiteral("DRIVE_UNKNOWN");
    case VolumeKind::NotExist: return QStringLiteral("DRIVE_NOT_EXIST");
    case VolumeKind::Removable: return QStringLiteral("DRIVE_REMOVABLE");
    case VolumeKind::Fixed: return QStringLiteral("DRIVE_FIXED");
    case VolumeKind::Remote: return QStringLiteral("DRIVE_REMOTE");
    case VolumeKind::CdRom: return QStringLiteral("DRIVE_CDROM");
    case VolumeKind::RamDisk: return QStringLiteral("DRIVE_RAMDISK");
    }
    // Reached only with a kind that no case above names.
    return QStringLiteral("DRIVE_ERROR");
}
