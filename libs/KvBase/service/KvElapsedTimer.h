#ifndef KVELAPSEDTIMER_H
#define KVELAPSEDTIMER_H

#include "KvBaseGlobal.h"

#include <QElapsedTimer>
#include <QString>

//! Measures the time of a scope: started when made, it reports "The <label> operation took
//! <n> milliseconds." on the debug output when destroyed (while the library is
//! initialised). A copy keeps the start and the label and reports again. Any thread.
class KVBASE_EXPORT KvElapsedTimer
{
public:
    explicit KvElapsedTimer(const QString &label = QStringLiteral("slow"));
    KvElapsedTimer(const KvElapsedTimer &other) = default;
    KvElapsedTimer &operator=(const KvElapsedTimer &other) = default;
    ~KvElapsedTimer();

private:
    QElapsedTimer m_timer;
    QString m_label;
};

#endif
