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

// A member of files placed together: where its complete file is now (its temporary
// file, or a name it took in an earlier round), its chosen name and the file it stands
// for (a link followed).
struct PlacedMember {
    QString made;  // the temporary file
    const ChosenFileName* chosen;
    QString target;
    QString at;          // where the file is now
    bool named = false;  // `at` is a name it took
};

// Gives the members their names together, as place() gives one file its name: with the
// chosen names when every member can take its own, else with the first n-th other names
// that every member can take. -1 when done (each member's `at` the path it took); else
// the member that failed, its reason in *error, and no member keeps a name it took
// (each goes back to its temporary file) unless the failure came as the members
// replaced their standing files.
int placeTogether(std::vector<PlacedMember>& members, QString* error) {
    const auto undo = [&members] {
        for (PlacedMember& m : members) {
            QString ignored;
            if (m.named && placeWithoutReplacing(m.at, m.made, &ignored) != 1) QFile::remove(m.at);
        }
    };
    for (PlacedMember& m : members) m.at = m.made;
    for (int n = 0;; ++n) {
        std::vector<QString> names;
        for (const PlacedMember& m : members) {
            names.push_back(n == 0 ? m.target : m.chosen->otherPath(n));
            if (names.back().isEmpty()) {
                undo();
                *error = systemError(EEXIST);
                return 0;
            }
        }
        // The names nothing stood under when they were chosen first, each only while
        // free; then the files that replace what stood under their names.
        bool clash = false;
        std::vector<size_t> replacing;
        for (size_t i = 0; i < members.size() && !clash; ++i) {
            PlacedMember& m = members[i];
            if (n == 0 && m.chosen->standsAsChosen()) {
                replacing.push_back(i);
                continue;
            }
            const int done = placeWithoutReplacing(m.at, names[i], error);
            if (done < 0) {
                undo();
                return int(i);
            }
            if (done == 0) {
                clash = true;
                break;
            }
            m.at = names[i];
            m.named = true;
        }
        if (clash) continue;
        // A standing file that changed since it was chosen appeared after the choice.
        for (size_t i : replacing)
            if (!members[i].chosen->standsAsChosen()) clash = true;
        if (clash) continue;
        for (size_t i : replacing) {
            PlacedMember& m = members[i];
            if (::rename(encoded(m.at).constData(), encoded(m.target).constData()) != 0) {
                *error = systemError(errno);
                return int(i);
            }
            m.at = m.target;
            m.named = true;
        }
        return -1;
    }
}

// Gives the complete file `from` the chosen name, whose file (a link followed) is
// `target`, as a member of files placed together on its own; *placed is the path it took.
bool place(const QString& from, const ChosenFileName& chosen, const QString& target, QString* error, QString* placed) {
    std::vector<PlacedMember> members{{from, &chosen, target}};
    if (placeTogether(members, error) >= 0) return false;
    *placed = members.front().at;
    return true;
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

bool WholeFile::complete() {
    // Not committed after a failed flush: the file is dropped when it goes out of scope,
    // and its error stays as the flush left it.
    if (!flush()) return false;
    if (::fsync(m_temporary.handle()) != 0) return failed(errno);
    m_temporary.close();
    return m_temporary.error() == QFileDevice::NoError || failed();
}

bool WholeFile::commit() {
    if (m_saveFile) return (flush() && m_saveFile->commit()) || failed();
    if (!complete()) return false;
    QString placed;
    if (!place(m_temporary.fileName(), *m_chosen, m_target, &m_error, &placed)) return failed();
    if (placed != m_target) m_name = placed;
    m_made = false;  // the file is the target's now
    return true;
}

bool WholeFile::commitTogether(const std::vector<WholeFile*>& files) {
    for (WholeFile* file : files)
        if (file->m_saveFile || !file->complete()) return file->m_saveFile ? file->failed() : false;
    std::vector<PlacedMember> members;
    for (WholeFile* file : files) members.push_back({file->m_temporary.fileName(), &*file->m_chosen, file->m_target});
    QString error;
    const int failedAt = placeTogether(members, &error);
    if (failedAt >= 0) {
        files[size_t(failedAt)]->m_error = error;
        return files[size_t(failedAt)]->failed();
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (members[i].at != files[i]->m_target) files[i]->m_name = members[i].at;
        files[i]->m_made = false;  // the file is the target's now
    }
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
