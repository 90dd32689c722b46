/*
 * Starts a monotonic timer when made; when destroyed, it logs the label and the milliseconds since
 * then through the library's info output.
 */
#include "KvElapsedTimer.h"

#include "KvBaseUtilLog.h"

#include <QObject>

KvElapsedTimer::KvElapsedTimer(const QString &label)
    : m_label(label)
{
    m_timer.start();
}

KvElapsedTimer::~KvElapsedTimer()
{
    KvBaseUtil::outputInfo(QObject::tr("The %1 operation took %2 milliseconds.")
                               .arg(m_label, QString::number(m_timer.elapsed())),
                           nullptr);
}
