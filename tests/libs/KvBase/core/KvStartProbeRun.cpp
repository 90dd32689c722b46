/*
 * Runs the KvStartProbe program from the test executable's folder and collects its standard output
 * as whole lines. The constructor starts the process, and the destructor kills it if it is still
 * running. Output is pulled in only by waitForLine and waitForEnd through readLines. So values and
 * value see only what was read during the most recent wait. Standard error goes straight to the
 * test's own error output.
 */
#include "KvStartProbeRun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

KvStartProbeRun::KvStartProbeRun(const QStringList &arguments, QProcessEnvironment environment)
{
    // Set on top of the given environment, so every message box is answered at once and reported
    // as a "box=" line instead of blocking the probe.
    environment.insert(QStringLiteral("KV_PROBE_ANSWER_BOXES"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/KvStartProbe"),
                    arguments);
}

KvStartProbeRun::~KvStartProbeRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Waits for the killed process so that no QProcess is destroyed while its child still
        // runs.
        m_process.waitForFinished(5000);
    }
}

bool KvStartProbeRun::waitForLine(const QString &line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    readLines();
    while (!m_lines.contains(line)) {
        // Returns false once the process has stopped, since no more output can arrive.
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        // qMax keeps the wait at no less than 1 ms, because a remaining time of 0 would not wait
        // at all.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        readLines();
    }
    return true;
}

bool KvStartProbeRun::waitForEnd(int timeoutMs)
{
    // Reads the output again after the end, so lines printed just before exiting are included.
    const bool ended = m_process.state() == QProcess::NotRunning
                       || m_process.waitForFinished(timeoutMs);
    readLines();
    return ended;
}

void KvStartProbeRun::quit()
{
    m_process.write("quit\n");
    // Closing the write channel also sends end-of-file, which a serving probe treats like "quit".
    m_process.closeWriteChannel();
}

void KvStartProbeRun::kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

int KvStartProbeRun::exitCode() const
{
    return m_process.exitCode();
}

bool KvStartProbeRun::crashed() const
{
    return m_process.exitStatus() == QProcess::CrashExit;
}

QStringList KvStartProbeRun::values(const QString &key) const
{
    // Matching on "key=" keeps "box" from matching a line such as "boxes=2".
    const QString prefix = key + QLatin1Char('=');
    QStringList found;
    for (const QString &line : m_lines) {
        if (line.startsWith(prefix))
            found << line.mid(prefix.size());
    }
    return found;
}

QString KvStartProbeRun::value(const QString &key) const
{
    const QStringList found = values(key);
    // Returns the first match, or a null string when the key never appeared.
    return found.isEmpty() ? QString() : found.first();
}

qint64 KvStartProbeRun::pid() const
{
    return m_process.processId();
}

void KvStartProbeRun::readLines()
{
    // An incomplete tail stays in m_pending until its newline arrives; "valid=1\nser" adds
    // "valid=1" to m_lines and keeps "ser".
    m_pending += m_process.readAllStandardOutput();
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_lines << QString::fromUtf8(m_pending.left(end));
        m_pending.remove(0, end + 1);
    }
}
