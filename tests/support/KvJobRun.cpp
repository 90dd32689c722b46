#include "KvJobRun.h"

#include "KvBaseUtil.h"
#include "KvContinuityJob.h"
#include "KvTaskManager.h"
#include "KvTaskMonitor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

KvJobRun::KvJobRun(KvContinuityJob *job, const QString &logFolder)
    : m_job(job)
    , m_logFolder(logFolder)
{
    // The monitor's tracker is what writes the log file.
    KvTaskMonitor::instance();
    const QStringList files = logFiles();
    m_before = QSet<QString>(files.begin(), files.end());
    // Direct, so the final status is seen as it is emitted: by then the job's lines and the
    // log's closing are posted to this thread, and run() delivers them before it returns.
    // Read from a queued call, the status may already be final while lines still wait.
    QObject::connect(
        job, &KvAbstractJob::statusChanged, job,
        [this, job] {
            const KvAbstractJob::StatusType status = job->status();
            if (status == KvAbstractJob::Aborted || status == KvAbstractJob::Finished)
                m_status = status;
        },
        Qt::DirectConnection);
    QObject::connect(job, &KvAbstractJob::outputInfo, job, [this](const QString &line) {
        if (!m_stopped && !m_stopAt.isEmpty() && line.startsWith(m_stopAt)) {
            m_stopped = true;
            m_job->terminate();
        }
    });
    // On the job's thread: the line to stop at holds the job until the stop is on its way,
    // so that no later line slips in before the job sees it, however slow this thread is. A
    // line of the job object's own thread (this one) is not held: it would wait for itself.
    QObject::connect(
        job, &KvAbstractJob::outputInfo, job,
        [this, job](const QString &line) {
            if (QThread::currentThread() == job->thread() || m_stopAt.isEmpty()
                || !line.startsWith(m_stopAt) || m_held.exchange(true))
                return;
            QElapsedTimer clock;
            clock.start();
            while (job->status() != KvAbstractJob::Terminating && clock.elapsed() < 30000)
                QThread::msleep(2);
            // terminate() raises the stop right after it shows Terminating.
            QThread::msleep(50);
        },
        Qt::DirectConnection);
    KvTaskManager::instance().addTask(m_job);
}

KvJobRun::~KvJobRun()
{
    if (m_job)
        KvTaskManager::instance().deleteTask(m_job);
}

void KvJobRun::stopAt(const QString &lineStart)
{
    m_stopAt = lineStart;
}

bool KvJobRun::run(int timeoutMs)
{
    if (!m_job)
        return false;
    m_job->start();
    QElapsedTimer clock;
    clock.start();
    while (m_status == KvAbstractJob::Idle && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    if (m_status == KvAbstractJob::Idle)
        return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

QStringList KvJobRun::logFiles() const
{
    QStringList files;
    const QFileInfoList entries =
        QDir(m_logFolder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QFileInfo &entry : entries)
        files << entry.absoluteFilePath();
    return files;
}

QString KvJobRun::logFile() const
{
    for (const QString &file : logFiles()) {
        if (!m_before.contains(file))
            return file;
    }
    return QString();
}

QStringList KvJobRun::log() const
{
    QFile file(logFile());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return QStringList();
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(KvBaseUtil::endline());
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return maskDateTime(lines);
}

QStringList KvJobRun::maskDateTime(const QStringList &lines)
{
    // The date part follows the interface language; today's is the only one a run writes.
    const QString today = KvBaseUtil::currentDateTimeText().section(QLatin1Char(' '), 0, -2);
    const QRegularExpression time(QStringLiteral("^ \\d\\d:\\d\\d:\\d\\d$"));
    QStringList masked;
    for (const QString &line : lines) {
        const bool stamped =
            line.startsWith(today) && time.match(line.mid(today.size())).hasMatch();
        masked << (stamped ? QStringLiteral("<date time>") : line);
    }
    return masked;
}
