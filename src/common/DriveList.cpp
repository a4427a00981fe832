/*
 * Fills a combo box with the drives of the volume layer, keeping each drive's top folder as item
 * data beside the text shown. The other methods work from that data and never parse the text.
 * Filling and choosing by path run with the box's signals blocked, so listeners are not told of
 * either.
 */
#include "common/DriveList.h"

#include <QDir>
#include <QSignalBlocker>

namespace {

constexpr int kRootRole = Qt::UserRole;

QString kindWord(VolumeKind kind) {
    switch (kind) {
    case VolumeKind::Removable: return QStringLiteral("リムーバブル");
    case VolumeKind::Fixed: return QStringLiteral("ローカルディスク");
    case VolumeKind::Remote: return QStringLiteral("ネットワーク");
    case VolumeKind::CdRom: return QStringLiteral("CD-ROM");
    case VolumeKind::RamDisk: return QStringLiteral("RAMディスク");
    case VolumeKind::Unknown:
    case VolumeKind::NotExist: break;
    }
    return QString();
}

// The slash is added before comparing so that "/media/a" does not hold "/media/ab"; the root "/"
// already ends in one.
bool holds(const QString& root, const QString& path) {
    const QString r = QDir::cleanPath(root);
    return path == r || path.startsWith(r.endsWith(u'/') ? r : r + u'/');
}

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) { refresh(); }

QString DriveList::entryText(const DriveEntry& drive) {
    QStringList words;
    if (drive.home) words << QStringLiteral("ホーム");
    if (!drive.label.isEmpty()) words << drive.label;
    if (!drive.home && !kindWord(drive.kind).isEmpty()) words << kindWord(drive.kind);
    const QString root = QDir::toNativeSeparators(drive.root);
    return words.isEmpty() ? root : root + QStringLiteral("  [") + words.join(u' ') + u']';
}

void DriveList::refresh() {
    // Read before clear(), which discards the item data it comes from.
    const QString chosen = root();
    const QSignalBlocker quiet(this);
    clear();
    for (const DriveEntry& d : volumeQuery().drives()) addItem(entryText(d), d.root);
    const int again = findData(chosen, kRootRole);
    // A drive that has gone gives way to the first entry; an empty list has index -1.
    setCurrentIndex(again >= 0 ? again : (count() > 0 ? 0 : -1));
}

QString DriveList::root() const { return currentIndex() < 0 ? QString() : currentData(kRootRole).toString(); }

void DriveList::chooseDriveOf(const QString& path) {
    const QString wanted = QDir::cleanPath(QDir(path).absolutePath());
    int best = -1;
    for (int i = 0; i < count(); ++i) {
        const QString r = itemData(i, kRootRole).toString();
        // For "/media/usb/x" both "/" and "/media/usb" match, and the longer one wins.
        if (holds(r, wanted) && (best < 0 || r.size() > itemData(best, kRootRole).toString().size())) best = i;
    }
    if (best < 0) return;
    const QSignalBlocker quiet(this);
    setCurrentIndex(best);
}
