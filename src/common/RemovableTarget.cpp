/*
 * Asks the volume query what kind of medium a folder lies on, and puts the question to the
 * operator only when it is not removable.
 */
#include "common/RemovableTarget.h"

#include <QApplication>

#include "common/MsgBox.h"
#include "platform/volume/Volume.h"

bool isRemovableFolder(const QString& folder) { return volumeQuery().volumeOf(folder).kind == VolumeKind::Removable; }

TargetMedium askTargetMedium(const QString& folder, const QString& target) {
    if (isRemovableFolder(folder)) return TargetMedium::Removable;
    QApplication::beep();
    // Any answer other than vbOK counts as Refused.
    return MsgBox(target + QStringLiteral("がフロッピードライブではありません。\r\nよろしいですか？"), vbOKCancel + vbExclamation) ==
                   vbOK
               ? TargetMedium::Agreed
               : TargetMedium::Refused;
}
