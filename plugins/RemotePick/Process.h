#ifndef PROCESS_H
#define PROCESS_H

#include <QObject>
#include <QScopedPointer>
#include <QString>

class ProcessPrivate;

//! The remote-picking helper: its process, started once with this object, and the requests
//! to its HTTP service on this machine. A show request shows the waiting window and asks the
//! service to show the helper, retrying after each failure until an answer comes; the answer
//! is followed by the interface language and the project's data folder.
class Process : public QObject
{
    Q_OBJECT

public:
    //! Where the service listens.
    static const char *const ServiceAddress;
    //! The helper's folder and program, under the program folder.
    static const char *const HelperFolder;
    static const char *const HelperProgram;
    //! The pause after a failed show request before the next, in milliseconds.
    static constexpr int RetryInterval = 500;

    //! Starts the helper in its own folder, without arguments, with the system environment
    //! and WORK_DIR (the open project's data folder, empty without one), LOCALE_DEFAULT
    //! (localeCode) and MAIN_PROGRESS ("1"). Whether it started is not watched: a helper
    //! that never runs shows only in show requests that fail without end.
    explicit Process(QObject *parent = nullptr);
    //! Ends a helper that still runs.
    ~Process() override;

    //! Shows the waiting window and posts "/show" (see the class).
    void requestShow();
    //! "zh_CN" while the interface is Chinese, else "en_US".
    static QString localeCode();
    //! Gets "/locale/<localeCode>"; the answer and any failure are dropped.
    void sendLocale();

    //! The body of the "/workdir" request: {"workdir": <dataPath>}.
    static QByteArray workdirBody(const QString &dataPath);

private:
    void startHelper();
    void showAnswered();

    QScopedPointer<ProcessPrivate> d;
};

#endif
