/*
 * Copies the system's sleep program to the path and runs it for 30 seconds. Each failing step
 * records its reason, and the last step opens the running copy for writing, which must fail. The
 * destructor kills the process and waits for it.
 */
#include "KvRunningProgram.h"

#include <QFile>
#include <QStandardPaths>

KvRunningProgram::KvRunningProgram(const QString &path)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (program.isEmpty()) {
        m_unusable = QStringLiteral("no sleep program");
        return;
    }
    if (!QFile::copy(program, path)) {
        m_unusable = QStringLiteral("cannot copy the sleep program");
        return;
    }
    m_process.start(path, {QStringLiteral("30")});
    // If the open succeeds, the file is not read-only, so the object cannot serve.
    if (!m_process.waitForStarted())
        m_unusable = QStringLiteral("cannot start the copy of the sleep program");
    else if (QFile(path).open(QIODevice::ReadWrite))
        m_unusable = QStringLiteral("this system lets a running program be written");
}

KvRunningProgram::~KvRunningProgram()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
