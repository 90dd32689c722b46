/*
 * Provides the methods that the test child offers to its parent through ProcessSlot. add, echo,
 * scale, half, negate and tag return values that the parent can check after they cross the
 * channel. Each of say, writeRaw, callParent, freeze, exitNow and sayAndExit drives one channel
 * behaviour: a plain message, unframed bytes, a call back to the parent, a late reply, or an
 * unanswered call. record stores each announced message so that lastMessage can return it.
 */
#include "ChildService.h"

#include "ProcessSlot.h"

#include <QThread>

#include <cstdio>
#include <cstdlib>

ChildService::ChildService(const QString &tag, QObject *parent)
    : QObject(parent)
    , m_tag(tag)
{
}

int ChildService::add(int a, int b) const
{
    return a + b;
}

QString ChildService::echo(const QString &text) const
{
    return text;
}

double ChildService::scale(double value, float factor) const
{
    return value * double(factor);
}

float ChildService::half(float value) const
{
    return value / 2;
}

bool ChildService::negate(bool value) const
{
    return !value;
}

QString ChildService::tag() const
{
    return m_tag;
}

void ChildService::LanguageChange(const QString &language)
{
    m_language = language;
}

QString ChildService::language() const
{
    return m_language;
}

QString ChildService::lastMessage() const
{
    return m_lastMessage;
}

void ChildService::say(const QString &text) const
{
    ProcessSlot::sendInfo(text);
}

int ChildService::writeRaw(const QString &bytes) const
{
    const QByteArray utf8 = bytes.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    // Flushed at once so the parent reads the bytes while the current call is still running.
    std::fflush(stdout);
    return utf8.size();
}

int ChildService::callParent(const QString &objectName, const QString &member, int a, int b) const
{
    int result = -1;
    const bool ok = ProcessSlot::instance()->invokeMethod(objectName, member, Q_RETURN_ARG(int, result),
                                                          Q_ARG(int, a), Q_ARG(int, b));
    // Any failed call yields -1, whatever invokeMethod left in result.
    return ok ? result : -1;
}

int ChildService::freeze(int msecs) const
{
    QThread::msleep(static_cast<unsigned long>(msecs));
    return msecs;
}

void ChildService::exitNow(int code) const
{
    // std::_Exit ends the process without running destructors or atexit handlers, so the pending
    // call never gets a reply.
    std::_Exit(code);
}

void ChildService::sayAndExit(const QString &text, int code) const
{
    // The message is sent before the exit, so the parent can read it ahead of the process end.
    say(text);
    exitNow(code);
}

void ChildService::record(const QString &message)
{
    m_lastMessage = message;
}
