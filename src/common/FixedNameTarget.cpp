/*
 * Guards the replacing of files that must keep fixed names. Each folder has a ChosenFolder
 * recording what stood there when it was found, and every decision compares the present state with
 * that record. Listing builds a question and remembers the folders concerned; asking uses it up
 * and, on Yes, updates their records. write() joins these steps into a loop, while writeAsFound()
 * makes one attempt and leaves the asking to its caller.
 */
#include "common/FixedNameTarget.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

#include "common/Messages.h"
#include "common/MsgBox.h"

FixedNameTarget::FixedNameTarget(QString root, QString word, std::function<bool(const QString&)> isSetFile, QString title,
                                 std::function<QString(const QString& folder)> nameSet)
    : m_root(std::move(root)),
      m_word(std::move(word)),
      m_isSetFile(std::move(isSetFile)),
      m_title(std::move(title)),
      m_nameSet(std::move(nameSet)) {}

// Starts from nothing: folders missing from the new list are forgotten too, along with what was
// agreed or written in them.
void FixedNameTarget::find(const QStringList& folders) {
    m_found.clear();
    for (const QString& folder : folders) m_found.insert_or_assign(QDir::cleanPath(folder), ChosenFolder(folder));
}

// The cleaned path is the key, so "a/b/" and "a/b" share one record. A folder asked for the first
// time is recorded as it stands at that moment, so its present files do not count as appeared.
ChosenFolder& FixedNameTarget::folderOf(const QString& folder) {
    const QString key = QDir::cleanPath(folder);
    auto found = m_found.find(key);
    if (found == m_found.end()) found = m_found.emplace(key, ChosenFolder(folder)).first;
    return found->second;
}

bool FixedNameTarget::mayReplace(const QString& folder, const QString& fileName) {
    return !folderOf(folder).appearedSince(fileName);
}

bool FixedNameTarget::replaceAgreed(const QStringList& folders) {
    listAppeared(folders);
    return askAboutListed();
}

QStringList FixedNameTarget::listAppeared(const QStringList& folders) {
    QStringList appeared, sets;
    m_listedIn.clear();
    const QDir root(m_root);
    for (const QString& folder : folders) {
        const QStringList names = folderOf(folder).listAppeared(m_isSetFile);
        if (names.isEmpty()) continue;
        m_listedIn << folder;
        if (m_nameSet) {
            // Several folders may give the same line for their set; it is named once.
            const QString set = m_nameSet(folder);
            if (!set.isEmpty() && !sets.contains(set)) sets << set;
        }
        for (const QString& name : names)
            appeared << QDir::toNativeSeparators(root.relativeFilePath(QDir(folder).filePath(name)));
    }
    // An empty question is the sign that there is nothing to ask, so an old one must not outlive a
    // listing that finds nothing.
    m_question.clear();
    if (appeared.isEmpty()) return appeared;
    m_question = QStringLiteral("次のファイルは、") + m_word + QStringLiteral("を選んだ後に他の処理で作成されています。\r") +
                 (sets + shortList(appeared)).join(QStringLiteral("\r")) +
                 QStringLiteral("\r作成を続けると、これらのファイルは置き換えられます。\r処理を続けますか？");
    return appeared;
}

bool FixedNameTarget::askAboutListed() {
    if (m_question.isEmpty()) return true;
    // Taken out before the box is shown, so each listing is asked about at most once; asking again
    // needs a new listAppeared().
    const QString question = std::exchange(m_question, QString());
    if (MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, m_title) != vbYes) return false;
    // Only folders in which the listing found files are touched.
    for (const QString& folder : std::exchange(m_listedIn, {})) folderOf(folder).agreeToListed();
    return true;
}

FixedNameTarget::Write FixedNameTarget::write(const QString& folder, const QString& fileName,
                                              const std::function<bool(const ChosenFileName& name)>& writeUnder) {
    // A Yes makes the named files count as found, so the next round may replace them. The loop
    // ends when the file is written, on a No, or on a failure that no appeared file explains; a
    // further file appearing meanwhile leads to another question.
    for (;;) {
        bool appeared = false;
        const Write written = writeAsFound(folder, fileName, writeUnder, &appeared);
        if (!appeared) return written;
        if (!replaceAgreed({folder})) return Write::Declined;
    }
}

FixedNameTarget::Write FixedNameTarget::writeAsFound(const QString& folder, const QString& fileName,
                                                     const std::function<bool(const ChosenFileName& name)>& writeUnder,
                                                     bool* appeared) {
    ChosenFolder& chosen = folderOf(folder);
    const QString standing = chosen.standingName(fileName);
    // The one name of the file, with no other name to go to: a file that appeared under
    // it since the folder was found fails the write (its rename replaces only the file
    // found there). Nothing is looked at before: a set is written file after file, and
    // the question is rare.
    if (writeUnder(chosen.take(standing, [](int) { return QString(); }))) {
        // Records the job's own file, so that writing it again is not taken for another terminal's
        // work.
        chosen.keepAsFound(standing);
        return Write::Written;
    }
    // Set only after a failed write, and only when the name belongs to the set, is a regular file
    // and appeared since the folder was found. Otherwise the failure has another cause, and
    // write() reports it without asking.
    if (appeared)
        *appeared = m_isSetFile(standing) && QFileInfo(QDir(folder).filePath(standing)).isFile() &&
                    chosen.appearedSince(standing);
    return Write::Failed;
}
