#ifndef PROCESSSLOT_H
#define PROCESSSLOT_H

#include "ProcLinkGlobal.h"

#include <QGenericArgument>
#include <QGenericReturnArgument>
#include <QObject>
#include <QString>

#include <memory>

class ProcessSlotPrivate;

//! Child end of an inter-process call channel, for a program started by a ProcLink: reads
//! the parent's messages from standard input and writes its own to standard output. The
//! parent may call the objects registered here, and the child may call the parent's.
//!
//! A singleton. Its thread must run an event loop: messages reach it through that loop,
//! and synchronous calls wait in a local one.
class PROCLINK_EXPORT ProcessSlot : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeout = 30000;

    //! The singleton, made on first use, which starts reading standard input. The first call
    //! must not race with another.
    static ProcessSlot *instance();
    ~ProcessSlot() override;

    //! Writes one message line to standard output and flushes it.
    static void sendInfo(const QString &msg);

    //! How long a synchronous call waits for its reply, in ms; -1 waits without limit.
    int timeout() const;
    void setTimeout(int msecs);

    //! Sends a JSON object with a fresh "applyID" and waits for the reply with that id.
    //! Returns the reply, or an empty string when the input has ended or the time-out passes.
    QString sendInfoSync(const QString &msg);

    //! Calls \a member of the parent's object \a objectName and waits; as ProcLink::invokeMethod.
    bool invokeMethod(const QString &objectName, const QString &member, QGenericReturnArgument ret,
                      QGenericArgument val0 = QGenericArgument(), QGenericArgument val1 = QGenericArgument(),
                      QGenericArgument val2 = QGenericArgument(), QGenericArgument val3 = QGenericArgument(),
                      QGenericArgument val4 = QGenericArgument(), QGenericArgument val5 = QGenericArgument(),
                      QGenericArgument val6 = QGenericArgument(), QGenericArgument val7 = QGenericArgument(),
                      QGenericArgument val8 = QGenericArgument(), QGenericArgument val9 = QGenericArgument());

    //! Carries out one call request of the parent on a registered object; the reply goes to
    //! standard output. A request that does not decode is dropped unanswered.
    static void onInvokeMethod(const QString &text);

    //! Ends the wait of call \a id without a reply: that call fails.
    void stopWaitSendInfo(int id);

    //! Makes \a object callable by the parent under its objectName.
    static void registerReflect(QObject *object);
    //! Removes the entry of \a object's current objectName, whichever object it names.
    static void cancleReflect(QObject *object);

signals:
    //! Starts the reader.
    void listen();
    //! A message of the parent that is not a reply; call requests come after being carried out.
    void readyRead(QString msg);

private slots:
    void onListenerGet(QString msg);

private:
    explicit ProcessSlot(QObject *parent = nullptr);
    void onInputEnded();

    static ProcessSlot *m_instance;
    std::unique_ptr<ProcessSlotPrivate> d;
};

#endif
