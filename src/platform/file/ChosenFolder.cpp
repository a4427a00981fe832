/*
 * Takes a snapshot of a folder and answers later questions against it. m_standing keeps each
 * entry's identity under its exact name, while m_held keeps case-folded names and also grows as
 * names are taken. listAppeared and agreeToListed work as a pair through m_listed, which carries
 * the identities seen at listing into the snapshot.
 */
#include "platform/file/ChosenFolder.h"

#include <QDir>
#include <QFileInfo>

ChosenFolder::ChosenFolder(const QString& path) : m_path(path) {
    const QDir dir(path);
    // Whatever stands under a name (a folder too) is what the job found there; only files
    // hold a name that a job looking for a free one passes over.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const std::optional<ChosenFileName::Identity> identity = ChosenFileName::identityOf(entry.filePath());
        // A link whose target is missing fails here too, and enters neither table.
        if (!identity) continue;  // gone while the folder was read
        m_standing.insert(entry.fileName(), *identity);
        if (!entry.isDir()) m_held.insert(entry.fileName().toCaseFolded());
    }
}

bool ChosenFolder::holds(const QString& fileName) const { return m_held.contains(fileName.toCaseFolded()); }

ChosenFileName ChosenFolder::take(const QString& fileName, ChosenFileName::OtherNames otherNames) {
    m_held.insert(fileName.toCaseFolded());
    // The lookup is by exact case: with "A.CSV" in the folder, taking "a.csv" finds nothing
    // standing. standingName gives the spelling to pass when that file is to be replaced.
    const auto standing = m_standing.constFind(fileName);
    return ChosenFileName(QDir(m_path).filePath(fileName), std::move(otherNames),
                          standing == m_standing.constEnd() ? std::nullopt
                                                            : std::optional<ChosenFileName::Identity>(*standing));
}

bool ChosenFolder::appearedSince(const QString& fileName) const {
    const std::optional<ChosenFileName::Identity> now = ChosenFileName::identityOf(QDir(m_path).filePath(fileName));
    if (!now) return false;
    const auto standing = m_standing.constFind(fileName);
    // A file rewritten in place differs in size or change time and counts as appeared, the job's
    // own output too unless keepAsFound recorded it.
    return standing == m_standing.constEnd() || *standing != *now;
}

QString ChosenFolder::standingName(const QString& fileName) const {
    // holds() is also true for names only taken, so the search below may find nothing and fall
    // back to fileName.
    if (m_standing.contains(fileName) || !holds(fileName)) return fileName;
    const QString folded = fileName.toCaseFolded();
    for (auto it = m_standing.constBegin(); it != m_standing.constEnd(); ++it)
        if (it.key().toCaseFolded() == folded && !QFileInfo(QDir(m_path).filePath(it.key())).isDir()) return it.key();
    return fileName;
}

QStringList ChosenFolder::listAppeared(const std::function<bool(const QString&)>& wanted) {
    m_listed.clear();
    QStringList names;
    const QDir dir(m_path);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!wanted(entry.fileName())) continue;
        const std::optional<ChosenFileName::Identity> now = ChosenFileName::identityOf(entry.filePath());
        if (!now) continue;  // gone while the folder was read
        const auto standing = m_standing.constFind(entry.fileName());
        // Unchanged since the snapshot, so there is nothing to ask about.
        if (standing != m_standing.constEnd() && *standing == *now) continue;
        m_listed.insert(entry.fileName(), *now);
        names << entry.fileName();
    }
    return names;
}

void ChosenFolder::agreeToListed() {
    for (auto it = m_listed.constBegin(); it != m_listed.constEnd(); ++it) {
        m_standing.insert(it.key(), it.value());
        m_held.insert(it.key().toCaseFolded());
    }
    // A second call without a new listing then agrees to nothing.
    m_listed.clear();
}

void ChosenFolder::keepAsFound(const QString& fileName) {
    const std::optional<ChosenFileName::Identity> now = ChosenFileName::identityOf(QDir(m_path).filePath(fileName));
    // With no file there, an earlier record of the name stays as it was.
    if (!now) return;
    m_standing.insert(fileName, *now);
    m_held.insert(fileName.toCaseFolded());
}
