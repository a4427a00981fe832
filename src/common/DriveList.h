#pragma once
// The drive list of the backup and restore windows: the drives the volume layer offers
// (the home folder, the root, mounted media and shares), each shown as its top folder
// and what it is. Choosing one is the list's change (QComboBox::activated / the index).
#include <QComboBox>

#include "platform/volume/Volume.h"

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // Reads the drives again; the drive chosen before stays chosen when it is still there.
    void refresh();
    // The chosen drive's top folder, "" when none.
    QString root() const;
    // Chooses the drive whose top folder holds path (the deepest), without the change.
    void chooseDriveOf(const QString& path);

    // "/media/taro/USB  [USB リムーバブル]".
    static QString entryText(const DriveEntry& drive);
};
