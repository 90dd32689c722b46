#ifndef KVSTARTPROBERUN_H
#define KVSTARTPROBERUN_H

#include <QProcess>
#include <QStringList>

//! One run of the KvStartProbe program beside the test, with its output split into lines.
class KvStartProbeRun
{
public:
    //! Starts the probe with \a arguments and \a environment; boxes are answered at once.
    explicit KvStartProbeRun(const QStringList &arguments = {},
                             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());
    //! Kills the probe when it still runs.
    ~KvStartProbeRun();

    //! Waits until the probe has printed \a line (whole line).
    bool waitForLine(const QString &line, int timeoutMs = 15000);
    //! Waits until the probe has ended; false when it did not end in time.
    bool waitForEnd(int timeoutMs = 60000);
    //! Asks a serving probe to end normally.
    void quit();
    //! Ends the probe at once (SIGKILL), as a crash would.
    void kill();

    int exitCode() const;
    bool crashed() const;
    //! The values of all "key=value" lines with this key, in order.
    QStringList values(const QString &key) const;
    QString value(const QString &key) const;
    qint64 pid() const;

private:
    void readLines();

    QProcess m_process;
    QStringList m_lines;
    QByteArray m_pending;
};

#endif
