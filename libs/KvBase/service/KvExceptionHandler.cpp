/*
 * Keeps one lazily made handler in an atomic pointer, with a mutex around creation and deletion;
 * populate() forwards to the library's exception handling.
 */
#include "KvExceptionHandler.h"

#include "KvBaseUtilLog.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<KvExceptionHandler *> &handler()
{
    static std::atomic<KvExceptionHandler *> current{nullptr};
    return current;
}

std::mutex &creation()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

KvExceptionHandler *KvExceptionHandler::instance()
{
    // Double-checked creation: the acquire load skips the lock once a handler exists, and the
    // second load under the lock keeps two racing callers from each making one.
    KvExceptionHandler *existing = handler().load(std::memory_order_acquire);
    if (existing)
        return existing;
    const std::lock_guard<std::mutex> lock(creation());
    existing = handler().load(std::memory_order_relaxed);
    if (!existing) {
        existing = new KvExceptionHandler;
        handler().store(existing, std::memory_order_release);
    }
    return existing;
}

void KvExceptionHandler::init()
{
    instance();
}

void KvExceptionHandler::finish()
{
    const std::lock_guard<std::mutex> lock(creation());
    delete handler().exchange(nullptr, std::memory_order_acq_rel);
}

void KvExceptionHandler::populate()
{
    KvBaseUtil::exceptionHandle();
}
