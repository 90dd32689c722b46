/*
 * Starts the program under test as a child process with a home folder and runtime folder of its
 * own, then reads its standard output as "key=value" lines that tests wait on and query. The
 * static helpers prepare the folders and the program copy before construction, and the constructor
 * builds the environment and starts the process. Every wait goes through waitFor, which pulls new
 * output into m_lines via readLines and tests a condition again until it holds, the process ends
 * or time runs out. value and values see only lines that a wait or waitForEnd has already read in.
 */
#include "KvProgramRun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

KvProgramRun::KvProgramRun(const QString &program, const QString &home, const QString &runtime,
                           const QStringList &extra)
{
    // Starts from the caller's environment and overrides only what isolates the run. The three XDG
    // folder variables are dropped so that, by the XDG base directory rule, they default to
    // folders below the new HOME.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.remove(QLatin1String(name));
    // The tests run offscreen; the program gets the display when there is one.
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Asks Qt to load its testability library into the program. LD_LIBRARY_PATH is replaced by the
    // hook folder alone, not appended to, so the loader finds the hook there.
    environment.insert(QStringLiteral("QT_LOAD_TESTABILITY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(KV_PROGRAM_HOOK_DIR));
    // Each extra entry splits at its first '=': "A=b=c" sets A to "b=c".
    for (const QString &variable : extra) {
        const int split = variable.indexOf(QLatin1Char('='));
        environment.insert(variable.left(split), variable.mid(split + 1));
    }
    m_process.setProcessEnvironment(environment);
    // The working folder is the home folder too, so relative paths the program opens land inside
    // the isolated tree.
    m_process.setWorkingDirectory(home);
    // The start is not awaited or checked here; a program that fails to start shows up as
    // NotRunning in the first wait.
    m_process.start(program, QStringList());
}

bool KvProgramRun::makeUserFolders(const QString &root, QString &home, QString &runtime)
{
    home = root + QStringLiteral("/home");
    runtime = root + QStringLiteral("/runtime");
    if (!QDir().mkpath(home) || !QDir().mkpath(runtime))
        return false;
    // The runtime folder is narrowed to owner-only access, as the XDG rule asks of
    // XDG_RUNTIME_DIR. The result is false when either folder could not be made or the mode could
    // not be set.
    return QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
}

QString KvProgramRun::copyProgram(const QString &folder, bool database)
{
    const QString bin = qEnvironmentVariable("KV_BIN_DIR");
    const QString program = folder + QStringLiteral("/quillon");
    // QFile::copy refuses an existing target, so this fails when the folder already holds a
    // program copy.
    if (!QDir().mkpath(folder) || !QFile::copy(bin + QStringLiteral("/quillon"), program))
        return QString();
    const QString file = QStringLiteral("/Quillon.db");
    // The database is copied only when asked. An empty result can still leave the program copy
    // behind in the folder.
    if (database && !QFile::copy(bin + file, folder + file))
        return QString();
    return program;
}

KvProgramRun::~KvProgramRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // The kill is followed by a wait of up to ten seconds, so the process is reaped before the
        // QProcess goes away.
        m_process.waitForFinished(10000);
    }
}

void KvProgramRun::readLines()
{
    // Complete lines move from m_pending into m_lines, and a trailing piece without '\n' waits for
    // the next call. From "a=1\nb", m_lines gains "a=1" and m_pending keeps "b"; a '\r' before the
    // newline would stay in the line.
    m_pending += m_process.readAllStandardOutput();
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        m_lines << QString::fromUtf8(m_pending.left(end));
        m_pending.remove(0, end + 1);
    }
}

bool KvProgramRun::waitFor(const std::function<bool()> &written, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        readLines();
        // The condition is tested before the process state, so lines read just now still count
        // after the program has exited.
        if (written())
            return true;
        if (m_process.state() == QProcess::NotRunning || clock.elapsed() > timeoutMs)
            return false;
        // Each wait is capped at 100 ms so that the timeout and the process end are checked again
        // even when nothing arrives. The total can overrun timeoutMs by about one such slice.
        m_process.waitForReadyRead(100);
    }
}

bool KvProgramRun::waitForKey(const QString &key, int timeoutMs)
{
    // The check uses isNull, not isEmpty, so a line "key=" with an empty value counts as written.
    return waitFor([this, &key] { return !value(key).isNull(); }, timeoutMs);
}

bool KvProgramRun::waitForLine(const QString &key, const QString &value, int timeoutMs)
{
    return waitFor([this, &key, &value] { return values(key).contains(value); }, timeoutMs);
}

bool KvProgramRun::waitForLines(const QString &key, const QString &value, int count,
                                int timeoutMs)
{
    // The count covers every equal line of the whole run, including lines read before this call.
    return waitFor([this, &key, &value, count] { return values(key).count(value) >= count; },
                   timeoutMs);
}

bool KvProgramRun::waitForEnd(int timeoutMs)
{
    // A program that has already ended returns true without waiting. readLines then drains its
    // last output into m_lines.
    const bool ended = m_process.state() == QProcess::NotRunning
                       || m_process.waitForFinished(timeoutMs);
    readLines();
    return ended;
}

void KvProgramRun::send(const QString &command)
{
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    // The result of the write wait, up to five seconds, is not checked.
    m_process.waitForBytesWritten(5000);
}

bool KvProgramRun::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

int KvProgramRun::exitCode() const
{
    return m_process.exitCode();
}

bool KvProgramRun::crashed() const
{
    return m_process.exitStatus() == QProcess::CrashExit;
}

QString KvProgramRun::value(const QString &key) const
{
    const QString prefix = key + QLatin1Char('=');
    // The search runs from the newest line back, so the latest value wins. The prefix includes
    // '=', so key "a" does not match the line "ab=1".
    for (int i = m_lines.size() - 1; i >= 0; --i) {
        if (m_lines.at(i).startsWith(prefix))
            return m_lines.at(i).mid(prefix.size());
    }
    return QString();
}

QStringList KvProgramRun::values(const QString &key) const
{
    const QString prefix = key + QLatin1Char('=');
    QStringList found;
    for (const QString &line : m_lines) {
        if (line.startsWith(prefix))
            found << line.mid(prefix.size());
    }
    return found;
}

QString KvProgramRun::errorOutput()
{
    // The read takes all standard error that has arrived, so a later call returns only newer
    // output.
    return QString::fromLocal8Bit(m_process.readAllStandardError());
}
