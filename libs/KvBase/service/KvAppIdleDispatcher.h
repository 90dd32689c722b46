#ifndef KVAPPIDLEDISPATCHER_H
#define KVAPPIDLEDISPATCHER_H

#include "KvBaseGlobal.h"

#include <QObject>
#include <QScopedPointer>

class KvAppIdleDispatcherPrivate;

//! Watches every event of the application. After an hour in which only timers and repaints
//! happened it asks, through a ten-second countdown, whether to keep the program open, and
//! emits timeout() when nobody dismisses the countdown; a host may then quit. GUI thread.
class KVBASE_EXPORT KvAppIdleDispatcher : public QObject
{
    Q_OBJECT

public:
    //! The one dispatcher, made on first use; from then on it watches the application.
    static KvAppIdleDispatcher &instance();
    ~KvAppIdleDispatcher() override;

    //! Any other event starts the watch again from a full idle time, so stop() holds only
    //! until the next such event.
    void start();
    void stop();

    //! The idle time before the countdown, in milliseconds; one hour unless set.
    void setIdleInterval(int msec);
    int idleInterval() const;

signals:
    void timeout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void slotTimeout();

private:
    KvAppIdleDispatcher();

    QScopedPointer<KvAppIdleDispatcherPrivate> d;
};

#endif
