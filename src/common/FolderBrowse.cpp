/*
 * Runs the folder dialog and hands back the path, a display name and an identifier. The identifier
 * is a hash of the path cut to 31 bits with its lowest bit set, so it is positive and never 0, but
 * two folders may share one.
 */
#include "common/FolderBrowse.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "common/FileDialogs.h"

qint32 funBrowseFolder(QString& chosenPath, std::optional<qint32> root, std::optional<qint32> flags,
                       const std::optional<QString>& title, QString* displayName, QWidget* owner,
                       const QString& startFolder) {
    Q_UNUSED(root);
    Q_UNUSED(flags);
    const QString start = QFileInfo(startFolder.trimmed()).isDir() ? startFolder.trimmed() : QDir::homePath();
    const QString chosen = chooseFolder(owner, title.value_or(QString()), start);
    chosenPath = funCutAtNul(chosen);
    if (displayName) {
        // A top folder such as "/" has no file name, so its path serves as the name.
        const QString name = QFileInfo(chosen).fileName();
        *displayName = funCutAtNul(name.isEmpty() ? chosenPath : name);
    }
    if (chosen.isEmpty()) return 0;
    // The identifier only has to be non-zero; derived from the path, it needs no state.
    return static_cast<qint32>(qHash(chosen) & 0x7FFFFFFF) | 1;
}

QString funCutAtNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}
