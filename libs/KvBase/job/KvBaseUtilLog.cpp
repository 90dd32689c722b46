#include "KvBaseUtilLog.h"

#include "KvBaseUtilStartup.h"
#include "KvProjectManager.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTime>

#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The log files are read on Windows desktops too, so every line ends in CR LF on every
// platform: files are opened in binary mode and the line end is written explicitly.
const char LineEnd[] = "\r\n";

// Handles created and not yet taken back; used from one thread at a time.
QList<FILE *> &openLogFiles()
{
    static QList<FILE *> files;
    return files;
}

// The open project's data folder as stored; without one the per-user folder, so that a log
// never lands in "/log" at the root.
QString logFolder()
{
    QString folder = KvProjectManager::instance().project().data_path;
    if (folder.isEmpty())
        folder = KvBaseUtil::localPath();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/log");
}

// The names of the log files made here, and the files whose failure has been reported: a
// full disk would otherwise repeat one report for every line of a long job. Writers run on
// the jobs' threads.
struct LogFileStates
{
    QMutex mutex;
    // By address: a file is forgotten only after it was closed.
    QHash<quintptr, QString> names;
    QSet<quintptr> reported;
};

LogFileStates &logFileStates()
{
    static LogFileStates states;
    return states;
}

enum class Failure { Write, Close };

// Once for each file; \a descriptor names a file that was not made here.
void reportFailure(quintptr file, int descriptor, Failure failure, int error)
{
    LogFileStates &states = logFileStates();
    QString name;
    {
        QMutexLocker lock(&states.mutex);
        if (states.reported.contains(file))
            return;
        states.reported.insert(file);
        name = states.names.value(file);
    }
    if (name.isEmpty())
        name = QStringLiteral("/proc/self/fd/%1").arg(descriptor);
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    const QString text = failure == Failure::Write
                             ? QObject::tr("The job log %1 could not be written: %2.")
                             : QObject::tr("The job log %1 could not be closed: %2.");
    if (KvBaseUtil::isInitialized())
        qDebug().noquote() << text.arg(name, reason);
}

void forget(quintptr file)
{
    LogFileStates &states = logFileStates();
    QMutexLocker lock(&states.mutex);
    states.names.remove(file);
    states.reported.remove(file);
}

void writeBytes(const QByteArray &bytes, FILE *file)
{
    errno = 0;
    const size_t lineEnd = sizeof(LineEnd) - 1;
    if (fwrite(bytes.constData(), 1, size_t(bytes.size()), file) != size_t(bytes.size())
        || fwrite(LineEnd, 1, lineEnd, file) != lineEnd)
        reportFailure(quintptr(file), fileno(file), Failure::Write, errno);
}

QString randomNumber()
{
    // The calling thread's generator, which start-up seeds for the GUI thread.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const int number = qrand();
    QT_WARNING_POP
    return QString::number(number);
}

} // namespace

FILE *KvBaseUtil::createLogFile(const QString &name)
{
    const QString folder = logFolder();
    FILE *file = nullptr;
    QString path;
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
        path = QStringLiteral("%1/%2_%3_%4.txt")
                   .arg(folder, name, randomNumber(),
                        QTime::currentTime().toString(QStringLiteral("hhmmss")));
        file = fopen(QFile::encodeName(path).constData(), "wb+");
    }
    if (!file) {
        if (isInitialized())
            qDebug().noquote() << QStringLiteral("Open log file failed! ");
        return nullptr;
    }
    openLogFiles().append(file);
    forget(quintptr(file));
    LogFileStates &states = logFileStates();
    QMutexLocker lock(&states.mutex);
    states.names.insert(quintptr(file), path);
    return file;
}

void KvBaseUtil::takeLogFile(FILE *file)
{
    openLogFiles().removeAll(file);
    // Its address may name another file once the caller has closed it.
    forget(quintptr(file));
}

bool KvBaseUtil::closeLogFile(FILE *file)
{
    if (!file)
        return true;
    openLogFiles().removeAll(file);
    const quintptr key = quintptr(file);
    const int descriptor = fileno(file);
    errno = 0;
    const bool closed = fclose(file) == 0;
    if (!closed)
        reportFailure(key, descriptor, Failure::Close, errno);
    forget(key);
    return closed;
}

void KvBaseUtil::outputInfo(const QString &text, FILE *file)
{
    if (isInitialized())
        qDebug().noquote() << text;
    writeLogLine(text, file);
}

void KvBaseUtil::outputPairInfos(const QStringList &infos, FILE *file)
{
    if (!file)
        return;
    const int pairs = infos.size() / 2;
    std::vector<QByteArray> names;
    int width = 0;
    for (int i = 0; i < pairs; ++i) {
        names.push_back(infos.at(2 * i).toLocal8Bit());
        width = std::max(width, names.back().size());
    }
    const QByteArray separator = QObject::tr(":").toLocal8Bit() + ' ';
    for (int i = 0; i < pairs; ++i) {
        const QByteArray &name = names[size_t(i)];
        writeBytes(QByteArray(width - name.size(), ' ') + name + separator
                       + infos.at(2 * i + 1).toLocal8Bit(),
                   file);
    }
}

void KvBaseUtil::outputCurrentDateTime(FILE *file)
{
    outputInfo(currentDateTimeText(), file);
}

void KvBaseUtil::writeLogLine(const QString &line, FILE *file)
{
    if (file)
        writeBytes(line.toLocal8Bit(), file);
}

QString KvBaseUtil::currentDateTimeText()
{
    const QLocale locale = KvTranslator::instance().currentLocale();
    return locale.toString(QDate::currentDate(), QLocale::LongFormat) + QLatin1Char(' ')
           + locale.toString(QTime::currentTime(), QStringLiteral("hh:mm:ss"));
}

void KvBaseUtil::exceptionHandle()
{
    // Unlisted as well, so that a second call does not close the same files again.
    const QList<FILE *> files = std::exchange(openLogFiles(), {});
    for (FILE *file : files)
        fclose(file);
}

QString KvBaseUtil::endline()
{
    return QString::fromLatin1(LineEnd);
}

int KvBaseUtil::print(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        va_end(args);
        return -1;
    }
    std::vector<char> text(size_t(length) + 1);
    vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    if (isInitialized())
        qDebug().noquote() << QString::fromUtf8(text.data(), length);
    return length;
}
