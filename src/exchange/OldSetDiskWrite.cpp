/*
 * Gathers a diskette's files as temporaries and puts them in place together. add() joins the
 * records into one block, writes it beside its final path and keeps it in m_files; finish() then
 * syncs every temporary, renames each one and syncs the folders, in that order. When a step of
 * finish() fails, discard() removes the temporaries not yet renamed, as it does from the
 * destructor for a write never finished. System errors travel in errno, so their text has to be
 * taken before another call can change it.
 */
#include "exchange/OldSetDiskWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/UnheldCharacterNotice.h"
#include "maintenance/MeetFileWork.h"

namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// Writes the bytes whole; false with errno set.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

// A new file beside `path` holding the bytes: its name, or "" with errno set.
QString writeTemporary(const QString& path, const QByteArray& bytes) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The suffix is 24 random bits as six hex digits. O_EXCL makes open() fail on a name
        // already taken, so no existing file is overwritten and the next attempt draws another
        // name.
        const QString temporary =
            path + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        const QByteArray name = QFile::encodeName(temporary);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return QString();
        const bool written = writeAll(fd, bytes.constData(), bytes.size());
        const int writeError = errno;
        // Its way to the medium starts now, while the diskette's other files are made.
        if (written) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        if (::close(fd) != 0 || !written) {
            // A failed write's errno takes precedence over what close() left, and it is carried
            // past unlink(), so add() reports the first cause.
            if (!written) errno = writeError;
            const int kept = errno;
            ::unlink(name.constData());
            errno = kept;
            return QString();
        }
        return temporary;
    }
    errno = EEXIST;
    return QString();
}

}  // namespace

OldSetDiskWrite::~OldSetDiskWrite() { discard(); }

void OldSetDiskWrite::discard() {
    for (const Pending& file : m_files)
        if (!file.temporary.isEmpty()) QFile::remove(file.temporary);
    m_files.clear();
}

bool OldSetDiskWrite::add(const QString& path, const std::vector<OldRecord>& records, QString* error) {
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * kOldRecordLength);
    for (const OldRecord& record : records) bytes += record.bytes();
    const QString temporary = writeTemporary(path, bytes);
    if (temporary.isEmpty()) {
        setError(error, systemError());
        return false;
    }
    Pending file{path, temporary, {}};
    const QString name = QFileInfo(path).fileName();
    for (size_t i = 0; i < records.size(); ++i)
        if (!records[i].unheld().isEmpty())
            file.unheld << UnheldCharacterNotice::describe(name, qint64(i) + 1, records[i].unheld().join(u','));
    // A path added again takes over the earlier entry's slot, so it keeps its place in the
    // renaming order and is renamed once.
    for (Pending& earlier : m_files) {
        if (earlier.path != path) continue;
        QFile::remove(earlier.temporary);
        earlier = std::move(file);
        return true;
    }
    m_files.push_back(std::move(file));
    return true;
}

bool OldSetDiskWrite::finish(QString* error) {
    if (m_files.empty()) return true;
    QStringList folders;
    for (const Pending& file : m_files) {
        const QString folder = QFileInfo(file.path).absolutePath();
        if (!folders.contains(folder)) folders << folder;
    }
    // Every file's records on the medium before any of them takes its name.
    for (const Pending& file : m_files) {
        if (!syncFile(file.temporary)) {
            setError(error, systemError());
            discard();
            return false;
        }
    }
    for (Pending& file : m_files) {
        // The temporary lies in the same folder as its target, so the rename replaces an older
        // file of that name in one step.
        if (::rename(QFile::encodeName(file.temporary).constData(), QFile::encodeName(file.path).constData()) != 0) {
            setError(error, systemError());
            discard();
            return false;
        }
        // An empty temporary marks a file that has its name: if a later rename or folder sync
        // fails, discard() passes over it.
        file.temporary.clear();
    }
    for (const QString& folder : folders) {
        if (!syncFolder(folder)) {
            setError(error, systemError());
            discard();
            return false;
        }
    }
    UnheldCharacterNotice notice;
    // The texts gathered by add() are noted only here, so a write that failed names no records.
    for (const Pending& file : m_files)
        if (!file.unheld.isEmpty()) UnheldCharacterNotice::note(file.unheld);
    m_files.clear();
    return true;
}

bool writeOldSetFile(const QString& path, const std::vector<OldRecord>& records, QString* error) {
    OldSetDiskWrite write;
    return write.add(path, records, error) && write.finish(error);
}
