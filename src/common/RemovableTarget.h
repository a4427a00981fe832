#pragma once
// The one rule for a job that writes to a folder the operator picked: a removable
// medium (a diskette, a USB stick) is taken as it is; any other folder only after a beep
// and the question "<target>がフロッピードライブではありません。" CR LF "よろしいですか？"
// (OK and Cancel, exclamation icon), where <target> is the job's word for where it
// writes ("バックアップ先", "保存先", "出力先").
#include <QString>

// Whether the folder lies on a removable medium.
bool isRemovableFolder(const QString& folder);

enum class TargetMedium {
    Removable,  // a removable medium: no question
    Agreed,     // another folder, and the operator said OK
    Refused,    // another folder, and the operator cancelled
};

TargetMedium askTargetMedium(const QString& folder, const QString& target);
