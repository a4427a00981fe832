#pragma once
// A mark that tells every other process that this one is writing a file: a lock on the
// file itself (an open-file-description lock on a handle of its own), held from the
// moment the file is made until the mark is let go or the process ends, whatever name
// the file takes meanwhile. A job that clears away what a killed job left (a pending
// file of another backup set) removes a file only where no process holds its mark
// (removeUnlessBeingWritten): what a job still writes is never taken from it, and what a
// killed job left has no mark, as the kernel lets a dead process's locks go.
#include <QString>

class WritingMark {
public:
    WritingMark() = default;
    ~WritingMark();
    WritingMark(WritingMark&& other) noexcept;
    WritingMark& operator=(WritingMark&& other) noexcept;
    WritingMark(const WritingMark&) = delete;
    WritingMark& operator=(const WritingMark&) = delete;

    enum class Result {
        Taken,        // the file is marked
        Lost,         // another process removed the file, or holds it to remove it: make it anew
        Unavailable,  // the file system takes no such lock: the file is written unmarked
    };
    // Marks the file open as `fd` (opened for writing), which `path` names; a mark held
    // before is let go.
    Result take(int fd, const QString& path);
    void release();
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;  // a handle of its own on the file, holding the lock
};

// Removes the file at `path` unless a process holds its mark (another job writing it).
// True when the file is gone; false when it is being written, or it stays for another
// reason (the file system cannot tell, the file cannot be removed).
bool removeUnlessBeingWritten(const QString& path);
