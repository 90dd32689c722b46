#ifndef ORYXPROGRESS_H
#define ORYXPROGRESS_H

#include <QObject>
#include <QPointer>

#include <atomic>

//! Progress reports of the long file operations, and the stop flag they watch.
//!
//! A report invokes "progress" on the receiver by name (queued when it lives in another thread).
//! A receiver without an invokable "progress" of exactly that form gets nothing, and no
//! warning: the method is looked up before the first call.
class OryxProgress
{
public:
    //! A null receiver gets no reports.
    explicit OryxProgress(QObject *receiver);

    //! progress(quint8 percent, quint32 remaining milliseconds)
    void report(quint8 percent, quint32 remainingMs);
    //! progress(int percent)
    void report(int percent);

    //! Reads a flag that another thread raises while the loop runs.
    static bool stopped(const std::atomic<bool> &stop)
    {
        return stop.load(std::memory_order_relaxed);
    }

    //! Stores a counter that another thread may read while the loop runs.
    static void store(int *counter, int value)
    {
        if (!counter)
            return;
#if defined(Q_CC_GNU) || defined(Q_CC_CLANG)
        __atomic_store_n(counter, value, __ATOMIC_RELAXED);
#else
        *static_cast<volatile int *>(counter) = value;
#endif
    }

private:
    QPointer<QObject> m_receiver;
    bool m_pairRefused = false;
    bool m_intRefused = false;
};

#endif
