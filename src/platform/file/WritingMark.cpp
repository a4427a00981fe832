#include "platform/file/WritingMark.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole file, for a lock of the given type.
struct flock wholeFile(short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    return fl;
}

// Whether `fd` is the file `path` names now.
bool stillNamed(int fd, const QByteArray& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

WritingMark::~WritingMark() { release(); }

WritingMark::WritingMark(WritingMark&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

WritingMark& WritingMark::operator=(WritingMark&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

WritingMark::Result WritingMark::take(int fd, const QString& path) {
    release();
    // A handle of its own: the writer may close its handle (a file written whole is
    // closed before it takes its name) while the mark stays.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return Result::Unavailable;
    struct flock fl = wholeFile(F_WRLCK);
    if (::fcntl(own, F_OFD_SETLK, &fl) != 0) {
        const int error = errno;
        ::close(own);
        // Held: a process that found the file unmarked, about to remove it.
        return error == EAGAIN || error == EACCES ? Result::Lost : Result::Unavailable;
    }
    // Removed in the moment between the file's making and its mark.
    if (!stillNamed(own, QFile::encodeName(path))) {
        ::close(own);
        return Result::Lost;
    }
    m_fd = own;
    return Result::Taken;
}

void WritingMark::release() {
    if (m_fd < 0) return;
    ::close(m_fd);  // the lock goes with the last handle of its open file
    m_fd = -1;
}

bool removeUnlessBeingWritten(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    const bool writable = fd >= 0;
    if (!writable) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT;
    // Taken, and held while the file goes, so that no writer marks it in between; a file
    // this process may not write is only asked about.
    struct flock fl = wholeFile(F_WRLCK);
    const bool unmarked = writable ? ::fcntl(fd, F_OFD_SETLK, &fl) == 0
                                   : ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK;
    const bool removed = unmarked && stillNamed(fd, name) && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}
