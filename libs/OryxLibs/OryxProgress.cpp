/*
 * Forwards progress reports to a receiver object by invoking its "progress" method by name, in a
 * two-value form or a one-value form. Each form has its own refusal flag: once the lookup or the
 * call fails, that form is never tried again for this reporter.
 */
#include "OryxProgress.h"

#include <QMetaMethod>
#include <QMetaObject>

namespace {

// Looked up before the call, so that a receiver without this form (the tool jobs take only
// the one-value form) is skipped without Qt's warning on the console.
bool hasProgress(const QObject *receiver, const QVector<int> &types)
{
    const QMetaObject *meta = receiver->metaObject();
    // Indexes start at 0, so methods inherited from base classes are matched too.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != "progress" || method.parameterCount() != types.size())
            continue;
        bool same = true;
        for (int p = 0; p < types.size() && same; ++p)
            same = method.parameterType(p) == types.at(p);
        if (same)
            return true;
    }
    return false;
}

} // namespace

OryxProgress::OryxProgress(QObject *receiver)
    : m_receiver(receiver)
{
}

void OryxProgress::report(quint8 percent, quint32 remainingMs)
{
    // m_receiver becomes null once the receiver is destroyed, which also stops reports.
    if (!m_receiver || m_pairRefused)
        return;
    // A failed lookup or call raises the flag, so later reports of this form return at once.
    m_pairRefused = !hasProgress(m_receiver, {QMetaType::UChar, QMetaType::UInt})
                    || !QMetaObject::invokeMethod(m_receiver, "progress", Qt::AutoConnection,
                                                  Q_ARG(quint8, percent),
                                                  Q_ARG(quint32, remainingMs));
}

void OryxProgress::report(int percent)
{
    if (!m_receiver || m_intRefused)
        return;
    m_intRefused = !hasProgress(m_receiver, {QMetaType::Int})
                   || !QMetaObject::invokeMethod(m_receiver, "progress", Qt::AutoConnection,
                                                 Q_ARG(int, percent));
}
