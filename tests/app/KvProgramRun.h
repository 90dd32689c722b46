#ifndef KVPROGRAMRUN_H
#define KVPROGRAMRUN_H

#include <QProcess>
#include <QStringList>

#include <functional>

//! One run of the real program "quillon" with a home folder of its own, watched and driven
//! through the hook library that Qt loads into it (see KvProgramHook.cpp). Under a display
//! (Xvfb in the test run) the program shows real windows; without one it runs offscreen.
class KvProgramRun
{
public:
    //! Starts \a program with \a home as its home folder and \a runtime as its private
    //! runtime folder, where the instance of its user is found; \a extra adds environment
    //! variables, each as "NAME=value".
    KvProgramRun(const QString &program, const QString &home, const QString &runtime,
                 const QStringList &extra = QStringList());

    //! A program folder \a folder (made when missing) with a copy of the built program, and
    //! of the shipped user database when \a database; the copy finds the built libraries
    //! through its own search path. The program's path, or empty when a copy failed.
    static QString copyProgram(const QString &folder, bool database);
    //! A user of its own below \a root: its home folder and its private runtime folder (the
    //! instance guard is per user), made and returned in \a home and \a runtime.
    static bool makeUserFolders(const QString &root, QString &home, QString &runtime);
    //! Kills the program when it still runs.
    ~KvProgramRun();

    //! Waits until the program has written a line "key=...".
    bool waitForKey(const QString &key, int timeoutMs = 30000);
    //! Waits until the program has written the line "key=value".
    bool waitForLine(const QString &key, const QString &value, int timeoutMs = 30000);
    //! Waits until the program has written the line "key=value" \a count times in all.
    bool waitForLines(const QString &key, const QString &value, int count,
                      int timeoutMs = 30000);
    bool waitForEnd(int timeoutMs = 60000);
    //! Sends one command line to the hook.
    void send(const QString &command);

    bool isRunning() const;
    //! The exit code as the operating system reports it: -1 reads as 255.
    int exitCode() const;
    bool crashed() const;
    //! The value of the last line with this key; empty when there is none.
    QString value(const QString &key) const;
    //! The values of every line with this key, in the order they came.
    QStringList values(const QString &key) const;
    QString errorOutput();

private:
    void readLines();
    //! Waits until \a written holds for the lines so far.
    bool waitFor(const std::function<bool()> &written, int timeoutMs);

    QProcess m_process;
    QStringList m_lines;
    QByteArray m_pending;
};

#endif
