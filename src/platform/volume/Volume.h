#pragma once
// What the program needs to know of a "drive": the volume that holds a folder the
// user picked (a USB stick, a mounted medium or a plain folder). The query goes
// through the installed VolumeQuery so that tests can answer it with a volume of
// any capacity (tests/support/FakeVolume.h).
#include <QList>
#include <QString>

enum class VolumeKind {
    Unknown,    // mounted, but of no kind we can tell
    NotExist,   // no such folder
    Removable,  // removable medium (USB stick, memory card, diskette)
    Fixed,      // local disk
    Remote,     // network file system
    CdRom,      // optical disc
    RamDisk,    // memory file system
};

struct VolumeInfo {
    VolumeKind kind = VolumeKind::NotExist;
    qint64 totalBytes = 0;
    qint64 freeBytes = 0;  // free for this user
    bool removable = false;
    bool readOnly = false;
    bool noMedium = false;  // the device is there, its medium is not
    QString root;           // the folder at the top of the volume (its mount point); "" when unknown
};

// A drive the user can pick a folder on: where a volume is mounted, or a folder that
// stands for one (the home folder).
struct DriveEntry {
    QString root;   // its top folder
    QString label;  // the volume's name, "" when it has none
    VolumeKind kind = VolumeKind::Unknown;
    bool home = false;  // the user's home folder
};

class VolumeQuery {
public:
    virtual ~VolumeQuery() = default;
    // The volume of the folder at path; a path to a file not yet written answers
    // for its folder.
    virtual VolumeInfo volumeOf(const QString& path) = 0;
    // The drives to offer the user, in the order to show them.
    virtual QList<DriveEntry> drives() { return {}; }
};

VolumeQuery& volumeQuery();
VolumeQuery* setVolumeQuery(VolumeQuery* query);  // nullptr puts the real one back; returns the previous
