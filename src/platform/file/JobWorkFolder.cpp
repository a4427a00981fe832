/*
 * Makes a randomly named work folder with a mark file beside it, and removes both on destruction.
 * The mark is taken before the folder exists and released after the folder is gone, because
 * clearLeftovers, run by each new job of the same stem, deletes folders that have no mark.
 */
#include "platform/file/JobWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// When all tries meet names in use, m_path stays empty and made() is false.
constexpr int kAttempts = 100;
const QString kMarkSuffix = QStringLiteral(".mark");

QString randomPart() {
    // Zero padding keeps the part at 16 hex digits, the length the pattern in clearLeftovers
    // expects.
    return QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

}  // namespace

JobWorkFolder::JobWorkFolder(const QString& parent, const QString& stem) {
    clearLeftovers(parent, stem);
    const QDir dir(parent);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString folder = dir.filePath(stem + u'-' + randomPart());
        const QString mark = folder + kMarkSuffix;
        // The mark first, then the folder: a folder whose mark is not there is a leftover.
        const int fd = ::open(QFile::encodeName(mark).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        const WritingMark::Result taken = m_mark.take(fd, mark);
        ::close(fd);
        // Cleared away by another job in the moment before it was marked: another name.
        if (taken == WritingMark::Result::Lost) continue;
        if (!QDir().mkdir(folder)) {
            m_mark.release();
            QFile::remove(mark);
            // A folder already under the name calls for another name; any other failure would
            // repeat, so the attempt ends.
            if (QFileInfo::exists(folder)) continue;
            return;
        }
        m_path = folder;
        m_markPath = mark;
        return;
    }
}

JobWorkFolder::~JobWorkFolder() {
    if (m_path.isEmpty()) return;
    // The mark goes after the folder, so the folder is not taken for a leftover while it is being
    // emptied. Anything that could not be removed is then unmarked, and a later clearLeftovers
    // tries it again.
    QDir(m_path).removeRecursively();
    QFile::remove(m_markPath);
    m_mark.release();
}

QString JobWorkFolder::filePath(const QString& name) const { return QDir(m_path).filePath(name); }

void JobWorkFolder::clearLeftovers(const QString& parent, const QString& stem) {
    // Group 1 tells the two kinds apart: "BupRiri-0123456789abcdef.mark" captures ".mark" and
    // leads to its folder by dropping those five characters, while "BupRiri-0123456789abcdef"
    // captures nothing.
    const QRegularExpression pattern(QStringLiteral("^%1-[0-9a-f]{16}(\\.mark)?$").arg(QRegularExpression::escape(stem)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QDir dir(parent);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const auto match = pattern.match(name);
        if (!match.hasMatch()) continue;
        const QString path = dir.filePath(name);
        if (match.hasCaptured(1)) {
            // A mark no process holds: its job has ended without clearing its folder.
            const QString folder = path.chopped(kMarkSuffix.size());
            if (removeUnlessBeingWritten(path)) QDir(folder).removeRecursively();
        } else if (QFileInfo(path).isDir() && !QFileInfo::exists(path + kMarkSuffix)) {
            QDir(path).removeRecursively();
        }
    }
}
