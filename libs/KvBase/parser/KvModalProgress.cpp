#include "KvModalProgress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>

namespace {

// Passes the worker's progress to the dialog while it is open, and notes whether the worker
// came to its end (100 reported, or its thread finished) and whether the user cancelled.
// Values that arrive after the dialog closed are dropped: a late 100 would reset the dialog,
// and with it the dialog's own record of a cancel.
class ProgressRelay : public QObject
{
    Q_OBJECT

public:
    explicit ProgressRelay(QProgressDialog &dialog)
        : m_dialog(dialog)
    {
    }

    bool ended() const { return m_ended; }
    bool cancelled() const { return m_cancelled; }

public slots:
    void setValue(int value)
    {
        m_ended = m_ended || value >= m_dialog.maximum();
        if (m_dialog.isVisible() && !m_cancelled)
            m_dialog.setValue(value);
    }

    void threadFinished()
    {
        m_ended = true;
        if (m_dialog.isVisible() && !m_cancelled)
            m_dialog.setValue(m_dialog.maximum());
    }

    void cancel() { m_cancelled = true; }

private:
    QProgressDialog &m_dialog;
    bool m_ended = false;
    bool m_cancelled = false;
};

} // namespace

KvModalProgress::Outcome KvModalProgress::exec(QThread *worker,
                                               const std::function<bool()> &start,
                                               const Texts &texts, QWidget *parent)
{
    QProgressDialog dialog(texts.label, texts.cancel, 0, 100, parent);
    dialog.setWindowTitle(texts.title);
    dialog.setMinimumSize(300, 80);
    ProgressRelay relay(dialog);
    // Progress comes queued from the worker's thread; 100 closes the dialog (auto reset and
    // close).
    QObject::connect(worker, SIGNAL(progress(int)), &relay, SLOT(setValue(int)));
    QObject::connect(worker, SIGNAL(finished()), &relay, SLOT(threadFinished()));
    QObject::connect(&dialog, SIGNAL(canceled()), &relay, SLOT(cancel()));
    QObject::connect(&dialog, SIGNAL(canceled()), worker, SLOT(stop()));
    if (!start())
        return NotStarted;
    dialog.exec();
    QObject::disconnect(&dialog, nullptr, worker, nullptr);
    if (relay.cancelled())
        return Cancelled;
    if (!relay.ended()) {
        // Closed some other way (Escape) while the worker still ran.
        QMetaObject::invokeMethod(worker, "stop", Qt::DirectConnection);
        return Cancelled;
    }
    return Finished;
}

QWidget *KvModalProgress::focusWidget()
{
    return QApplication::focusWidget();
}

#include "KvModalProgress.moc"
