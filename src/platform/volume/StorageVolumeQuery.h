#pragma once
// The real volume query: the mount that holds the folder (QStorageInfo), its kind
// told from the file system type and the block device (/sys/class/block).
#include <QByteArray>

#include "platform/volume/Volume.h"

class StorageVolumeQuery final : public VolumeQuery {
public:
    // sysRoot: where sysfs is mounted ("/sys"); tests point it at a fake tree.
    explicit StorageVolumeQuery(const QString& sysRoot = QStringLiteral("/sys"));

    VolumeInfo volumeOf(const QString& path) override;
    // The home folder, the root folder, then every other mounted volume of a device or a
    // network share (system mounts such as /boot and snaps left out).
    QList<DriveEntry> drives() override;
    // Whether a mounted volume is one to offer: a device or a network share, not a
    // system mount.
    static bool isUserVolume(const QString& root, const QByteArray& fileSystemType, const QByteArray& device);

    // True when the block device (such as /dev/sdb1) is, or is a partition of, a
    // device that declares itself removable.
    bool isRemovableDevice(const QByteArray& device) const;

    // The kind of a mounted volume from its file system type and device.
    static VolumeKind classify(const QByteArray& fileSystemType, const QByteArray& device,
                               bool removableDevice);

private:
    QString m_sysRoot;
};
