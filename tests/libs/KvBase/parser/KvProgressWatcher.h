#ifndef KVPROGRESSWATCHER_H
#define KVPROGRESSWATCHER_H

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class QProgressDialog;
class QWidget;

//! While it lives, notes every progress dialog that is shown and the values its bar takes, and
//! on request presses its cancel button as soon as the bar takes its first value (inside the
//! dialog's own event loop, whatever the worker has done by then).
class KvProgressWatcher : public QObject
{
    Q_OBJECT

public:
    struct Shown
    {
        QString title;
        QString label;
        QString cancelText;
        QSize minimumSize;
        bool modal = false;
        QWidget *parent = nullptr;
        QList<int> values;
    };

    KvProgressWatcher();
    ~KvProgressWatcher() override;

    void cancelOnFirstValue(bool cancel) { m_cancel = cancel; }
    const QList<Shown> &shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QProgressDialog *dialog);

    QList<Shown> m_shown;
    bool m_cancel = false;
};

#endif
