/*
 * Pairs a private QTemporaryDir with a mode and gives both to helper processes as environment
 * variables. It reads back the log the helper writes there, one JSON object per line. Every reader
 * goes through entries(), which reopens the file, so each call sees the log as it is at that
 * moment. starts and requests filter the entries by their "event" field.
 */
#include "StandInLog.h"

#include <QFile>
#include <QJsonDocument>

StandInLog::StandInLog(const QString &mode)
    : m_mode(mode)
{
}

QStringList StandInLog::environment() const
{
    // path() lies inside the QTemporaryDir, so the log is removed together with this object.
    return {QStringLiteral("REMOTEPICK_STANDIN_LOG=") + path(),
            QStringLiteral("REMOTEPICK_STANDIN_MODE=") + m_mode};
}

void StandInLog::apply() const
{
    for (const QString &variable : environment()) {
        // The first section is the name before the first '='. Section 1 onwards keeps the rest,
        // including any further '='. The name is passed as Latin-1 and the value as UTF-8.
        qputenv(variable.section(QLatin1Char('='), 0, 0).toLatin1().constData(),
                variable.section(QLatin1Char('='), 1).toUtf8());
    }
}

QString StandInLog::path() const
{
    return m_folder.filePath(QStringLiteral("standin.log"));
}

QVector<QJsonObject> StandInLog::entries() const
{
    QVector<QJsonObject> result;
    QFile log(path());
    // Before any helper has written, the file is missing and the result is an empty list.
    if (!log.open(QIODevice::ReadOnly))
        return result;
    // A trailing newline leaves an empty last piece, which is skipped. A line that is not valid
    // JSON becomes an empty object.
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (!line.isEmpty())
            result.append(QJsonDocument::fromJson(line).object());
    }
    return result;
}

QVector<QJsonObject> StandInLog::starts() const
{
    QVector<QJsonObject> result;
    for (const QJsonObject &entry : entries()) {
        if (entry.value(QStringLiteral("event")).toString() == QLatin1String("start"))
            result.append(entry);
    }
    return result;
}

QStringList StandInLog::requests() const
{
    QStringList result;
    for (const QJsonObject &entry : entries()) {
        if (entry.value(QStringLiteral("event")).toString() == QLatin1String("request")) {
            // For example, {"event":"request","method":"PUT","path":"/workdir"} gives "PUT
            // /workdir".
            result.append(entry.value(QStringLiteral("method")).toString() + QLatin1Char(' ')
                          + entry.value(QStringLiteral("path")).toString());
        }
    }
    return result;
}

int StandInLog::count(const QString &request) const
{
    // Counts only exact, case-sensitive matches of the whole "<method> <path>" string.
    return requests().count(request);
}

QByteArray StandInLog::body(const QString &request) const
{
    // Matches on method and path alone, whatever the entry's "event" is, and returns the first
    // match.
    for (const QJsonObject &entry : entries()) {
        if (entry.value(QStringLiteral("method")).toString() + QLatin1Char(' ')
                + entry.value(QStringLiteral("path")).toString()
            == request) {
            return entry.value(QStringLiteral("body")).toString().toUtf8();
        }
    }
    return QByteArray();
}
