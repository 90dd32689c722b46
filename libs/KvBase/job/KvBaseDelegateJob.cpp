#include "KvBaseDelegateJob.h"

KvBaseDelegateJob::KvBaseDelegateJob(QObject *parent)
    : KvAbstractJob(parent)
{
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

bool KvBaseDelegateJob::doWork(const std::atomic<bool> &)
{
    return true;
}

void KvBaseDelegateJob::dropWork()
{
}
