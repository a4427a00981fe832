/*
 * Shows the open folder as an indented chain from the root down, followed by its subfolders. Each
 * row carries its full path as data, and opening a row, setting a path or setting a root all end
 * in setPath, which corrects the folder, refills the rows and then emits opened.
 */
#include "common/FolderList.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStyle>

namespace {

constexpr int kFolderRole = Qt::UserRole;
const QString kIndent = QStringLiteral("  ");

QString cleaned(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

// Comparing with a closing slash keeps "/media/ab" out of the root "/media/a".
bool within(const QString& path, const QString& root) {
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { openRowAt(row(item)); });
}

void FolderList::setRoot(const QString& root) {
    m_root = cleaned(root);
    setPath(m_root);
}

void FolderList::setPath(const QString& folder) {
    QString wanted = cleaned(folder);
    // Without an earlier setRoot() the list covers the whole file system.
    if (m_root.isEmpty()) m_root = QDir::rootPath();
    if (!within(wanted, m_root) || !QFileInfo(wanted).isDir()) wanted = m_root;
    m_path = wanted;
    // The rows are rebuilt before the signal, so a listener already sees the new list and path.
    fill();
    emit opened(m_path);
}

QString FolderList::selectedPath() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? m_path : chosen.front()->data(kFolderRole).toString();
}

QString FolderList::folderAt(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(kFolderRole).toString() : QString();
}

void FolderList::fill() {
    clear();
    // The path from the root down to the open folder.
    QStringList levels;
    // Climbs from the open folder and prepends each level: root "/media/usb" and path
    // "/media/usb/a/b" give "/media/usb", "/media/usb/a", "/media/usb/a/b".
    for (QString p = m_path; within(p, m_root); p = QFileInfo(p).absolutePath()) {
        levels.prepend(p);
        // Stops at the root, or at the top folder, whose parent is itself and would keep the loop
        // going.
        if (p == m_root || p == QFileInfo(p).absolutePath()) break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    for (const QString& level : levels) {
        const QString name = level == m_root ? QDir::toNativeSeparators(level) : QFileInfo(level).fileName();
        auto* item = new QListWidgetItem(open, kIndent.repeated(depth++) + name, this);
        item->setData(kFolderRole, level);
    }
    // Counted before the subfolders are added, while the open folder is still the last row.
    m_openRow = count() - 1;
    const QStringList subfolders =
        QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& sub : subfolders) {
        auto* item = new QListWidgetItem(closed, kIndent.repeated(depth) + sub, this);
        item->setData(kFolderRole, QDir(m_path).filePath(sub));
    }
    // NoUpdate makes the row current without highlighting it, so selectedPath() gives the open
    // folder until the user picks another.
    setCurrentRow(m_openRow, QItemSelectionModel::NoUpdate);
}

void FolderList::openRowAt(int row) {
    // Copied out first, because setPath() clears the items that hold it. A row of -1 gives an
    // empty path and opens nothing.
    const QString folder = folderAt(row);
    if (!folder.isEmpty()) setPath(folder);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    // Enter ends here and is not handed to the base class; other keys keep the list's usual
    // behaviour.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openRowAt(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}
