/*
 * Answers volume questions from a list of fake drives and passes a path outside them to the query
 * it replaced. Folders and paths are made absolute and cleaned before they are compared, so
 * different spellings of one folder match. Each object restores the query it found, so nested ones
 * must go in reverse order of creation.
 */
#include "support/FakeVolume.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/volume/StorageVolumeQuery.h"

namespace {

QString normalised(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

bool isInside(const QString& path, const QString& folder) {
    // The slash keeps neighbours apart: /t/a holds /t/a/x but not /t/ab. A folder that already
    // ends in one, such as /, gets no second.
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

qint64 bytesOfFilesIn(const QString& folder) {
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

}  // namespace

FakeVolume::FakeVolume() { m_previous = setVolumeQuery(this); }

FakeVolume::~FakeVolume() { setVolumeQuery(m_previous); }

FakeVolume& FakeVolume::add(const QString& folder, qint64 capacity, VolumeKind kind) {
    Drive d;
    d.folder = normalised(folder);
    d.info.kind = kind;
    d.info.totalBytes = capacity;
    d.info.removable = kind == VolumeKind::Removable;
    d.info.root = d.folder;
    m_drives.push_back(d);
    return *this;
}

FakeVolume::Drive& FakeVolume::drive(const QString& folder) {
    const QString wanted = normalised(folder);
    for (Drive& d : m_drives)
        if (d.folder == wanted) return d;
    // An unknown folder fails the test, yet gets a drive of capacity 0 so there is something to
    // refer to. The reference holds only until the next add(), which may move the vector's
    // elements.
    ADD_FAILURE() << "no fake drive at " << folder.toStdString();
    add(folder, 0);
    return m_drives.back();
}

FakeVolume& FakeVolume::clearFree(const QString& folder) {
    drive(folder).fixedFree.reset();
    return *this;
}

FakeVolume& FakeVolume::setFree(const QString& folder, qint64 freeBytes) {
    drive(folder).fixedFree = freeBytes;
    return *this;
}

FakeVolume& FakeVolume::setReadOnly(const QString& folder, bool readOnly) {
    drive(folder).info.readOnly = readOnly;
    return *this;
}

FakeVolume& FakeVolume::setNoMedium(const QString& folder, bool noMedium) {
    drive(folder).info.noMedium = noMedium;
    return *this;
}

VolumeInfo FakeVolume::volumeOf(const QString& path) {
    const QString wanted = normalised(path);
    const Drive* best = nullptr;
    // The longest matching folder wins: with drives /t and /t/a, the path /t/a/x belongs to /t/a.
    for (const Drive& d : m_drives)
        if (isInside(wanted, d.folder) && (!best || d.folder.size() > best->folder.size())) best = &d;
    if (!best) {
        static StorageVolumeQuery real;
        return (m_previous ? *m_previous : static_cast<VolumeQuery&>(real)).volumeOf(path);
    }
    VolumeInfo info = best->info;
    if (info.noMedium) {
        info.totalBytes = 0;
        info.freeBytes = 0;
    } else {
        // With capacity 1000 and 300 bytes of files 700 are free; with 1200 bytes it is 0, not
        // -200. A fixed value of 0 still counts as set.
        info.freeBytes = best->fixedFree.value_or(
            qMax<qint64>(0, info.totalBytes - bytesOfFilesIn(best->folder)));
    }
    return info;
}

QList<DriveEntry> FakeVolume::drives() {
    QList<DriveEntry> list;
    for (const Drive& d : m_drives) {
        DriveEntry e;
        e.root = d.folder;
        e.kind = d.info.kind;
        list << e;
    }
    if (m_previous) list << m_previous->drives();
    return list;
}
