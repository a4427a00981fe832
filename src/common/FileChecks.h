#pragma once
// Whether a file or folder is there.
#include <QString>

// True when a file or folder exists at path.
bool funPathExists(const QString& path);

// 1 when a file or folder exists at path, 0 when its folder exists but it does
// not, -1 on any other failure (a missing folder on the way, a part of the path
// that is a file, no permission, an empty path).
qint16 funFileExist(const QString& path);
