#include "OryxProgress.h"

#include <QMetaObject>

OryxProgress::OryxProgress(QObject *receiver)
    : m_receiver(receiver)
{
}

void OryxProgress::report(quint8 percent, quint32 remainingMs)
{
    if (!m_receiver || m_pairRefused)
        return;
    m_pairRefused = !QMetaObject::invokeMethod(m_receiver, "progress", Qt::AutoConnection,
                                               Q_ARG(quint8, percent), Q_ARG(quint32, remainingMs));
}

void OryxProgress::report(int percent)
{
    if (!m_receiver || m_intRefused)
        return;
    m_intRefused =
        !QMetaObject::invokeMethod(m_receiver, "progress", Qt::AutoConnection, Q_ARG(int, percent));
}
