#include "common/RemovableTarget.h"

#include <QApplication>

#include "common/MsgBox.h"
#include "platform/volume/Volume.h"

TargetMedium askTargetMedium(const QString& folder, const QString& target) {
    if (volumeQuery().volumeOf(folder).kind == VolumeKind::Removable) return TargetMedium::Removable;
    QApplication::beep();
    return MsgBox(target + QStringLiteral("がフロッピードライブではありません。\r\nよろしいですか？"), vbOKCancel + vbExclamation) ==
                   vbOK
               ? TargetMedium::Agreed
               : TargetMedium::Refused;
}
