#pragma once
// The folder list of the backup and restore windows, as the folder list box of the old
// platform showed it: the open folder's path from the drive's top folder down, each
// level indented, then its subfolders one level further in. A double click (or Enter)
// opens a folder; a single click only highlights it.
#include <QListWidget>

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The drive's top folder: the list never goes above it.
    void setRoot(const QString& root);
    QString root() const { return m_root; }
    // Opens the folder (one below the root; else the root itself) and lists it.
    void setPath(const QString& folder);
    // The open folder.
    QString path() const { return m_path; }
    // The folder the user chose: the highlighted folder, or the open one when none is
    // highlighted. The one rule of every screen that takes a folder from this list, so
    // that a single click is enough wherever it is used.
    QString selectedPath() const;
    // The folder of a row.
    QString folderAt(int row) const;
    // The row of the open folder.
    int openRow() const { return m_openRow; }

signals:
    // A folder was opened (by the user or by setPath).
    void opened(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    void openRowAt(int row);

    QString m_root;
    QString m_path;
    int m_openRow = -1;
};
