#include "OryxPlatform.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One watched region. The fault handler may run on any thread while another watches or
// unwatches a region, so it reads begin and end under a sequence count: odd while they
// change, and a read that saw the count move is dropped.
struct Region
{
    std::atomic<bool> taken{false};
    std::atomic<unsigned> sequence{0};
    std::atomic<quintptr> begin{0};
    std::atomic<quintptr> end{0};
    std::atomic<bool> writable{false};
    std::atomic<bool> cut{false};
};

// More regions than any pass of the program maps at once; the handler scans them only when
// a fault comes.
constexpr int RegionCount = 1024;
Region regions[RegionCount];
std::atomic<unsigned> nextRegion{0};

struct sigaction previousAction;
quintptr pageBytes = 4096;

// Puts the default action back.
void restoreDefault()
{
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
}

// The action that was there before, as if this handler had not been installed. SIG_DFL and
// SIG_IGN are no functions, whatever the flags they were set with.
void forward(int signal, siginfo_t *info, void *context)
{
    if (previousAction.sa_handler == SIG_DFL) {
        // Raised again, the signal comes as the handler returns and ends the process: also
        // one that would not come again by itself (a sent signal, an action-optional memory
        // error).
        restoreDefault();
        raise(signal);
        return;
    }
    if (previousAction.sa_handler == SIG_IGN) {
        // A sent signal is ignored; a fault comes again as the handler returns and, under
        // the default action, ends the process as the kernel would.
        if (info->si_code > 0)
            restoreDefault();
        return;
    }
    if (previousAction.sa_flags & SA_SIGINFO)
        previousAction.sa_sigaction(signal, info, context);
    else
        previousAction.sa_handler(signal);
}

// The watched region holding \a at, or null; its bounds are copied out.
Region *regionAt(quintptr at, quintptr &end, bool &writable)
{
    for (Region &region : regions) {
        const unsigned before = region.sequence.load(std::memory_order_acquire);
        if (before & 1u)
            continue;
        const quintptr begin = region.begin.load(std::memory_order_relaxed);
        end = region.end.load(std::memory_order_relaxed);
        writable = region.writable.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (region.sequence.load(std::memory_order_relaxed) != before)
            continue;
        if (begin <= at && at < end)
            return &region;
    }
    return nullptr;
}

void onBusError(int signal, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    quintptr end = 0;
    bool writable = false;
    // Only the kernel's own codes (above 0) come from a fault of a mapping: a signal sent
    // by a process (kill, sigqueue) holds other words where the address would be.
    Region *region = info->si_code > 0 ? regionAt(quintptr(info->si_addr), end, writable)
                                       : nullptr;
    if (region) {
        // The file has lost this page and, being cut, every later one: zero pages take the
        // place of the rest of the region, and the touch is made again on them as the
        // handler returns. The flag rises first, so that a thread that reads a zero page
        // laid here finds it raised.
        region->cut.store(true, std::memory_order_seq_cst);
        const quintptr first = quintptr(info->si_addr) & ~(pageBytes - 1);
        const quintptr last = (end + pageBytes - 1) & ~(pageBytes - 1);
        const int protection = PROT_READ | (writable ? PROT_WRITE : 0);
        if (mmap(reinterpret_cast<void *>(first), size_t(last - first), protection,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            != MAP_FAILED) {
            errno = savedErrno;
            return;
        }
    }
    forward(signal, info, context);
    errno = savedErrno;
}

void installHandler()
{
    pageBytes = quintptr(sysconf(_SC_PAGESIZE));
    // Read before the handler is in place, so that a fault on another thread never finds
    // the former handler unset.
    sigaction(SIGBUS, nullptr, &previousAction);
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, nullptr);
}

} // namespace

int OryxPlatform::watchMapping(void *begin, qint64 bytes, bool writable)
{
    static std::once_flag installed;
    std::call_once(installed, installHandler);
    if (!begin || bytes <= 0)
        return -1;
    const unsigned start = nextRegion.fetch_add(1, std::memory_order_relaxed);
    for (int k = 0; k < RegionCount; ++k) {
        const int ticket = int((start + unsigned(k)) % RegionCount);
        Region &region = regions[ticket];
        bool free = false;
        if (!region.taken.compare_exchange_strong(free, true))
            continue;
        region.sequence.fetch_add(1);
        region.begin.store(quintptr(begin));
        region.end.store(quintptr(begin) + quintptr(bytes));
        region.writable.store(writable);
        region.cut.store(false);
        region.sequence.fetch_add(1);
        return ticket;
    }
    return -1;
}

bool OryxPlatform::mappingCut(int ticket)
{
    return ticket >= 0 && ticket < RegionCount
           && regions[ticket].cut.load(std::memory_order_acquire);
}

void OryxPlatform::unwatchMapping(int ticket)
{
    if (ticket < 0 || ticket >= RegionCount)
        return;
    Region &region = regions[ticket];
    region.sequence.fetch_add(1);
    region.begin.store(0);
    region.end.store(0);
    region.sequence.fetch_add(1);
    region.taken.store(false);
}

bool OryxPlatform::fileReaches(int handle, qint64 end)
{
    struct stat status;
    return handle >= 0 && fstat(handle, &status) == 0 && qint64(status.st_size) >= end;
}
