#ifndef KVRUNNINGPROGRAM_H
#define KVRUNNINGPROGRAM_H

#include <QProcess>
#include <QString>

//! A copy of the system's "sleep" at a path of the test's, running while the object lives: a
//! file that no one can open for writing, not even root (the system refuses to write a
//! running program), where a test needs a file its user may only read.
class KvRunningProgram
{
public:
    explicit KvRunningProgram(const QString &path);
    ~KvRunningProgram();
    KvRunningProgram(const KvRunningProgram &) = delete;
    KvRunningProgram &operator=(const KvRunningProgram &) = delete;

    //! Empty when the file runs and cannot be opened for writing; else why not, for QSKIP.
    QString unusable() const { return m_unusable; }

private:
    QProcess m_process;
    QString m_unusable;
};

#endif
