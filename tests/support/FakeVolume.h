#pragma once
// Test double of the volume query: while it lives, folders added to it are "drives"
// of a chosen capacity and kind (a diskette, a full USB stick ...); any other path
// is answered by the query that was installed before.
//
// The free room of a fake drive is its capacity minus the bytes of the files in
// its folder, so a job that writes there sees the room shrink, unless a fixed free
// room is set.
#include <QString>
#include <optional>
#include <vector>

#include "platform/volume/Volume.h"

class FakeVolume final : public VolumeQuery {
public:
    static constexpr qint64 kDisketteBytes = 1457664;  // a formatted 1.44 MB diskette

    FakeVolume();
    ~FakeVolume() override;
    FakeVolume(const FakeVolume&) = delete;
    FakeVolume& operator=(const FakeVolume&) = delete;

    // Makes folder (and everything below it) a drive of the given capacity and kind; the
    // folder is the drive's root.
    FakeVolume& add(const QString& folder, qint64 capacity, VolumeKind kind = VolumeKind::Removable);
    FakeVolume& setFree(const QString& folder, qint64 freeBytes);
    // The free room is the capacity less the files again.
    FakeVolume& clearFree(const QString& folder);
    FakeVolume& setReadOnly(const QString& folder, bool readOnly = true);
    FakeVolume& setNoMedium(const QString& folder, bool noMedium = true);

    VolumeInfo volumeOf(const QString& path) override;
    // The fake drives in the order they were added, then the drives of the query
    // installed before.
    QList<DriveEntry> drives() override;

private:
    struct Drive {
        QString folder;
        VolumeInfo info;
        std::optional<qint64> fixedFree;
    };
    Drive& drive(const QString& folder);

    VolumeQuery* m_previous = nullptr;
    std::vector<Drive> m_drives;
};
