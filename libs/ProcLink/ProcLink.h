#ifndef PROCLINK_H
#define PROCLINK_H

#include "ProcLinkGlobal.h"

#include <QGenericArgument>
#include <QGenericReturnArgument>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class ProcLinkPrivate;

//! Parent end of an inter-process call channel: starts a child program and talks to it over
//! its standard input and output, one message a line. Plain messages and calls of methods of
//! named objects travel both ways; the child may call the objects registered here.
//!
//! A channel works in the thread that owns its process. Synchronous calls run a local event
//! loop, so incoming lines and calls of the child are handled while a call waits.
class PROCLINK_EXPORT ProcLink : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultTimeout = 30000;

    ProcLink(const QString &path, QObject *parent);
    explicit ProcLink(QObject *parent = nullptr);
    //! Uses \a process, which stays its caller's.
    ProcLink(QProcess *process, QObject *parent);
    //! Ends and destroys a child process that start() made.
    ~ProcLink() override;

    QProcess *getProcess() const;
    QString getProcessPath() const;
    void setProcessPath(const QString &path);

    //! The child's arguments, passed to it as they are.
    QStringList arguments() const;
    void setArguments(const QStringList &arguments);

    //! How long a synchronous call waits for its reply, in ms; -1 waits without limit.
    int timeout() const;
    void setTimeout(int msecs);

    //! Starts the program at the process path with the arguments. Throws std::runtime_error
    //! when the path is empty or no file is there. Whether the program really started, the
    //! process tells.
    QProcess *start();
    QProcess *start(const QString &path);

    //! Writes one message line to the child. Throws std::runtime_error when there is no
    //! process; writes nothing while the child does not run.
    void sendInfo(const QString &msg);

    //! Sends a JSON object with a fresh "applyID" and waits for the reply with that id.
    //! Returns the reply, or an empty string when the child does not run, ends or fails to
    //! start, or the time-out passes.
    QString sendInfoSync(const QString &msg);

    //! Calls \a member of the child's object \a objectName and waits. True when the reply
    //! came and, if \a ret names a type, carried a value of that type, which is then in ret's
    //! storage; false, with the storage untouched, otherwise, including for a value the
    //! protocol cannot carry (types other than int, QString, float, bool and double).
    bool invokeMethod(const QString &objectName, const QString &member, QGenericReturnArgument ret,
                      QGenericArgument val0 = QGenericArgument(), QGenericArgument val1 = QGenericArgument(),
                      QGenericArgument val2 = QGenericArgument(), QGenericArgument val3 = QGenericArgument(),
                      QGenericArgument val4 = QGenericArgument(), QGenericArgument val5 = QGenericArgument(),
                      QGenericArgument val6 = QGenericArgument(), QGenericArgument val7 = QGenericArgument(),
                      QGenericArgument val8 = QGenericArgument(), QGenericArgument val9 = QGenericArgument());

    //! Carries out one call request of the child on a registered object and answers it.
    //! A request that does not decode is dropped unanswered.
    void onInvokeMethod(const QString &text);

    //! Ends the wait of call \a id, or of every call, without a reply: those calls fail.
    void stopWaitSendInfo(int id);
    void stopWaitSendInfo();

    //! Makes \a object callable by the children of every channel under its objectName.
    static void registerReflect(QObject *object);
    //! Removes the entry of \a object's current objectName, whichever object it names.
    static void cancleReflect(QObject *object);

signals:
    //! A line of the child that is not a reply; call requests come after being carried out.
    void readyRead(QString msg);
    void finished(int exitCode, QProcess::ExitStatus exitStatus);

private slots:
    void onReadyRead();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);

private:
    void takeLines();
    void dispatchLines();
    void dispatch(const QString &text);
    bool carryOutCall(const QString &text);

    std::unique_ptr<ProcLinkPrivate> d;
};

#endif
