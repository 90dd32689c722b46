/*
 * Stands for a view in the job list, without running work of its own. It reports Processing from
 * construction, has type 0 and asks an optional callback before it closes.
 */
#include "KvBaseDelegateJob.h"

KvBaseDelegateJob::KvBaseDelegateJob(QObject *parent)
    : KvAbstractJob(parent)
{
    // No thread is started. The job shows as Processing at once, before any receiver can be
    // connected to statusChanged.
    setStatus(Processing);
}

KvBaseDelegateJob::~KvBaseDelegateJob() = default;

int KvBaseDelegateJob::type() const
{
    return 0;
}

bool KvBaseDelegateJob::isMultiply() const
{
    return m_multiply;
}

void KvBaseDelegateJob::setMultiply(bool multiply)
{
    m_multiply = multiply;
}

bool KvBaseDelegateJob::requestClose()
{
    // A copy: the close may delete this job, and the request with it.
    const std::function<bool()> request = m_closeRequest;
    // With no request set, the close is allowed and the call returns true.
    return !request || request();
}

void KvBaseDelegateJob::setCloseRequest(std::function<bool()> request)
{
    m_closeRequest = std::move(request);
}

bool KvBaseDelegateJob::doWork(const std::atomic<bool> &)
{
    // If start() were called, the thread would go from Starting to Processing and straight to
    // Finished, since nothing here reads the stop flag.
    return true;
}

void KvBaseDelegateJob::dropWork()
{
}
