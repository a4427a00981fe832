/*
 * Tells whether a folder is, lies in or holds the program or database folder, by comparing
 * canonical paths as text.
 */
#include "exchange/TargetFolder.h"

#include <QDir>
#include <QFileInfo>

#include "common/ProgramFolder.h"
#include "shell/AppGlobals.h"

namespace {

// The canonical form of a path; for a path not there yet, its nearest existing
// folder's canonical form with the rest appended.
QString canonical(const QString& path) {
    QString rest;
    QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    // Climbs to the nearest existing folder, collecting the names passed, and stops at the root,
    // which is its own parent.
    while (!info.exists() && info.absoluteFilePath() != info.absolutePath()) {
        rest = QLatin1Char('/') + info.fileName() + rest;
        info = QFileInfo(info.absolutePath());
    }
    return QDir::cleanPath((info.exists() ? info.canonicalFilePath() : info.absoluteFilePath()) + rest);
}

bool within(const QString& target, const QString& folder) {
    if (folder.isEmpty()) return false;
    const QString f = canonical(folder);
    // The closing slash keeps /app2 from counting as a folder below /app; a root already ends with
    // one.
    return target.compare(f, Qt::CaseInsensitive) == 0 ||
           target.startsWith(f.endsWith(u'/') ? f : f + u'/', Qt::CaseInsensitive);
}

}  // namespace

ProtectedFolder protectedFolderOf(const QString& target) {
    if (target.trimmed().isEmpty()) return ProtectedFolder::None;
    const QString t = canonical(target);
    if (within(t, gsAppPath)) return ProtectedFolder::Program;
    if (within(t, gsDbPath)) return ProtectedFolder::Database;
    return ProtectedFolder::None;
}

bool holdsProtectedFolder(const QString& target) {
    if (target.trimmed().isEmpty()) return false;
    // The roles are swapped here: the protected folder is looked for inside the target. As within
    // resolves only its second argument, the first is made canonical beforehand.
    for (const QString& folder : {gsAppPath, gsDbPath})
        if (!folder.isEmpty() && within(canonical(folder), target)) return true;
    return false;
}
