#pragma once
// A disk that is full after `bytes` bytes of any one file: the process's file size limit,
// with the signal a write beyond it raises ignored, so that the write fails as on a full
// disk. Both are put back when the object goes.
#include <csignal>
#include <sys/resource.h>

class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit limit = m_limit;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~DiskFullAfter() {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;
    bool set() const { return m_set; }

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};
