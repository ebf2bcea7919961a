#pragma once

#include <csignal>
#include <sys/resource.h>

/// Makes this process's writes fail past a file size, as a full disk makes them fail, for as
/// long as it lives: the kernel refuses a write beyond the limit (EFBIG), or cuts it short at
/// the limit, and no root, mount or special file is needed. SIGXFSZ, which would otherwise end
/// the process, is ignored meanwhile. Files already larger than the limit stay readable.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    /// Whether the limit was set.
    bool active() const { return m_active; }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_active = false;
};
