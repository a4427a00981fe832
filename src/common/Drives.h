#pragma once
// Size, free room and kind of a "drive": the volume holding a folder the user
// picked (platform/volume/Volume.h). Sizes are 64-bit.
#include <QString>

// Free bytes of the volume of path; 0 for an empty path or when it cannot be told.
qint64 funDriveFree(const QString& path);

// The free bytes of the volume of path, for the writers that must know whether their
// files fit (funDiskFree); when the volume cannot be read (no such folder, no medium)
// the box "Error" and 0.
qint64 funDiskFree(const QString& path);

// Total bytes of the volume of path; 0 for an empty path or when it cannot be told.
qint64 funDriveSize(const QString& path);

// "DRIVE_UNKNOWN", "DRIVE_NOT_EXIST", "DRIVE_REMOVABLE", "DRIVE_FIXED",
// "DRIVE_REMOTE", "DRIVE_CDROM", "DRIVE_RAMDISK" or "DRIVE_ERROR".
QString funDriveType(const QString& path);
