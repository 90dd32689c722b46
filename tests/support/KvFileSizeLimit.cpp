/*
 * Lowers the soft RLIMIT_FSIZE for the object's lifetime and ignores SIGXFSZ meanwhile; the
 * destructor restores both.
 */
#include "KvFileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

KvFileSizeLimit::KvFileSizeLimit(qint64 bytes)
    : m_handler(std::signal(SIGXFSZ, SIG_IGN))
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_savedCurrent = limit.rlim_cur;
    m_savedMaximum = limit.rlim_max;
    // Only the soft limit changes; the hard limit keeps its saved value, so a request above it is
    // refused and m_set stays false.
    limit.rlim_cur = rlim_t(bytes);
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

KvFileSizeLimit::~KvFileSizeLimit()
{
    if (m_set) {
        const rlimit saved{rlim_t(m_savedCurrent), rlim_t(m_savedMaximum)};
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, m_handler);
}
