#include "platform/file/WholeFile.h"

#include "platform/file/WritingMark.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kTemporaryNameTries = 100;

// The file a path stands for: the target of a symbolic link, else the path itself.
QString followedPath(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

// ".XXXXXX" after the target's name, as Qt names the temporary files of its own: six
// random letters and digits.
QString temporarySuffix() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix = QStringLiteral(".");
    for (int i = 0; i < 6; ++i) suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    return suffix;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Renames `from` to `path` unless a file stands there: 1 done, 0 a file stands there, -1
// failed (the reason in *error).
int placeWithoutReplacing(const QString& from, const QString& path, QString* error) {
    const QByteArray source = encoded(from);
    const QByteArray to = encoded(path);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 1;
    if (errno == EEXIST) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        *error = systemError(errno);
        return -1;
    }
    // A file system that cannot rename without replacing (a network share, a memory
    // stick): the name is taken by creating it, which fails when it exists, and the file
    // is then renamed over the empty file this writer just made.
    const int made = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made < 0) {
        if (errno == EEXIST) return 0;
        *error = systemError(errno);
        return -1;
    }
    ::close(made);
    if (::rename(source.constData(), to.constData()) == 0) return 1;
    *error = systemError(errno);
    ::unlink(to.constData());
    return -1;
}

// Gives the complete file `from` the chosen name, whose file (a link followed) is
// `target`; *placed is the path it took.
bool place(const QString& from, const ChosenFileName& chosen, const QString& target, QString* error, QString* placed) {
    // The file the operator agreed to replace, still standing there.
    if (chosen.standsAsChosen()) {
        if (::rename(encoded(from).constData(), encoded(target).constData()) == 0) {
            *placed = target;
            return true;
        }
        *error = systemError(errno);
        return false;
    }
    // Any other file under the chosen name appeared after it was chosen and is kept: the
    // file takes the first free one of the name's other names. The rename itself refuses
    // a name that another file holds, so a file that appears at the last moment is kept
    // as well.
    QString path = target;
    for (int n = 1; !path.isEmpty(); path = chosen.otherPath(n++)) {
        const int done = placeWithoutReplacing(from, path, error);
        if (done < 0) return false;
        if (done == 0) continue;
        *placed = path;
        return true;
    }
    *error = systemError(EEXIST);
    return false;
}

}  // namespace

WholeFile::WholeFile(const QString& path) : m_name(path), m_saveFile(std::make_unique<QSaveFile>(path)) {
    m_file = m_saveFile.get();
}

WholeFile::WholeFile(const ChosenFileName& name, WritingMark* mark)
    : m_name(name.path()), m_chosen(name), m_mark(mark), m_target(followedPath(name.path())) {
    m_file = &m_temporary;
}

WholeFile::~WholeFile() { dropTemporary(); }

bool WholeFile::open() {
    m_error.clear();
    m_failed = !(m_saveFile ? m_saveFile->open(QIODevice::WriteOnly) : openTemporary());
    return !m_failed;
}

bool WholeFile::openTemporary() {
    dropTemporary();
    const QFileInfo target(m_target);
    // A folder under the name: no file can take it.
    if (target.isDir()) {
        m_error = systemError(EISDIR);
        return false;
    }
    if (target.exists() && !target.isWritable()) {
        m_error = QStringLiteral("Existing file %1 is not writable").arg(m_target);
        return false;
    }
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        m_temporary.setFileName(m_target + temporarySuffix());
        if (m_temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Cleared away by another process in the moment before its mark: made anew.
            if (m_mark && m_mark->take(m_temporary.handle(), m_temporary.fileName()) == WritingMark::Result::Lost) {
                m_temporary.close();
                continue;
            }
            // A file that replaces another keeps its permissions.
            if (target.exists()) m_temporary.setPermissions(target.permissions());
            m_made = true;
            return true;
        }
        if (!QFileInfo::exists(m_temporary.fileName())) break;  // not a name another file holds
    }
    return false;
}

bool WholeFile::write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }

bool WholeFile::write(const char* data, qint64 size) {
    if (m_failed || !m_file->isOpen()) return false;
    return m_file->write(data, size) == size || failed();
}

bool WholeFile::flush() {
    if (m_failed || !m_file->isOpen()) return false;
    // A write straight into the device that failed counts as this file's failure.
    if (m_file->error() != QFileDevice::NoError) return failed();
    return m_file->flush() || failed();
}

bool WholeFile::commit() {
    // Not committed after a failed flush: the file is dropped when it goes out of scope,
    // and its error stays as the flush left it.
    if (!flush()) return false;
    if (m_saveFile) return m_saveFile->commit() || failed();
    if (::fsync(m_temporary.handle()) != 0) return failed(errno);
    m_temporary.close();
    if (m_temporary.error() != QFileDevice::NoError) return failed();
    QString placed;
    if (!place(m_temporary.fileName(), *m_chosen, m_target, &m_error, &placed)) return failed();
    if (placed != m_target) m_name = placed;
    m_made = false;  // the file is the target's now
    return true;
}

void WholeFile::cancel() {
    m_failed = true;
    if (m_saveFile) m_saveFile->cancelWriting();
    dropTemporary();
}

QString WholeFile::errorString() const { return m_error.isEmpty() ? m_file->errorString() : m_error; }

bool WholeFile::failed() {
    m_failed = true;
    return false;
}

bool WholeFile::failed(int error) {
    m_error = systemError(error);
    return failed();
}

void WholeFile::dropTemporary() {
    if (!m_made) return;
    m_made = false;
    m_temporary.close();
    QFile::remove(m_temporary.fileName());
}

namespace {

bool writeWhole(WholeFile& file, const QByteArray& bytes, QString* error) {
    if (file.open() && file.write(bytes) && file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

}  // namespace

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    WholeFile file(path);
    return writeWhole(file, bytes, error);
}

bool writeWholeFile(const ChosenFileName& name, const QByteArray& bytes, QString* error, QString* written,
                    WritingMark* mark) {
    WholeFile file(name, mark);
    const bool done = writeWhole(file, bytes, error);
    if (written) *written = file.fileName();
    return done;
}

bool placeWholeFile(const QString& complete, const ChosenFileName& name, QString* error, QString* written) {
    QString reason, placed;
    if (!place(complete, name, followedPath(name.path()), &reason, &placed)) {
        if (error) *error = reason;
        return false;
    }
    if (written) *written = placed == followedPath(name.path()) ? name.path() : placed;
    return true;
}
