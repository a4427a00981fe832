#pragma once
// Letting the user pick a folder (through the dialog service of FileDialogs.h).
#include <QString>
#include <optional>

class QWidget;

// Shows the folder dialog with title (none when omitted). chosenPath receives the
// chosen folder, displayName (when given) its name. Returns a non-zero identifier
// of the chosen folder, or 0 when the user cancelled (chosenPath and displayName
// are then empty). root and flags are accepted for the callers' sake. The dialog
// starts in startFolder when that is an existing folder, else in the user's home folder.
qint32 funBrowseFolder(QString& chosenPath, std::optional<qint32> root = std::nullopt,
                       std::optional<qint32> flags = std::nullopt,
                       const std::optional<QString>& title = std::nullopt,
                       QString* displayName = nullptr, QWidget* owner = nullptr,
                       const QString& startFolder = QString());

// The text before its first NUL character; the whole text when it holds none.
QString funCutAtNul(const QString& text);
