#include "common/FixedNameTarget.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

#include "common/Messages.h"
#include "common/MsgBox.h"

FixedNameTarget::FixedNameTarget(QString root, QString word, std::function<bool(const QString&)> isSetFile, QString title)
    : m_root(std::move(root)), m_word(std::move(word)), m_isSetFile(std::move(isSetFile)), m_title(std::move(title)) {}

void FixedNameTarget::find(const QStringList& folders) {
    m_found.clear();
    for (const QString& folder : folders) m_found.insert_or_assign(QDir::cleanPath(folder), ChosenFolder(folder));
}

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
    QStringList appeared;
    std::vector<ChosenFolder*> listedIn;
    const QDir root(m_root);
    for (const QString& folder : folders) {
        ChosenFolder& chosen = folderOf(folder);
        const QStringList names = chosen.listAppeared(m_isSetFile);
        if (names.isEmpty()) continue;
        listedIn.push_back(&chosen);
        for (const QString& name : names)
            appeared << QDir::toNativeSeparators(root.relativeFilePath(QDir(folder).filePath(name)));
    }
    if (appeared.isEmpty()) return true;
    const QString question = QStringLiteral("次のファイルは、") + m_word + QStringLiteral("を選んだ後に他の処理で作成されています。\r") +
                             shortList(appeared).join(QStringLiteral("\r")) +
                             QStringLiteral("\r作成を続けると、これらのファイルは置き換えられます。\r処理を続けますか？");
    if (MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2, m_title) != vbYes) return false;
    for (ChosenFolder* chosen : listedIn) chosen->agreeToListed();
    return true;
}

FixedNameTarget::Write FixedNameTarget::write(const QString& folder, const QString& fileName,
                                              const std::function<bool(const ChosenFileName& name)>& writeUnder) {
    for (;;) {
        ChosenFolder& chosen = folderOf(folder);
        const QString standing = chosen.standingName(fileName);
        // The one name of the file, with no other name to go to: a file that appeared
        // under it since the folder was found fails the write (its rename replaces only
        // the file found there), and is asked about then, with every other file of the
        // set that appeared in the folder. Nothing is looked at before: a set is written
        // file after file, and the question is rare.
        if (writeUnder(chosen.take(standing, [](int) { return QString(); }))) {
            chosen.keepAsFound(standing);
            return Write::Written;
        }
        const bool appeared = m_isSetFile(standing) && QFileInfo(QDir(folder).filePath(standing)).isFile() &&
                              chosen.appearedSince(standing);
        if (!appeared) return Write::Failed;
        if (!replaceAgreed({folder})) return Write::Declined;
    }
}
