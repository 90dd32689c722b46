/*
 * Lets a helper program query the project and language through Q_INVOKABLE methods. The YDF file
 * name and user name are stored as project values under two fixed keys, and the language is named
 * in the form the other side expects. The object also follows the translator's languageChanged
 * signal and forwards the new language over the channel. It does so only when a channel was given
 * and its process runs.
 */
#include "InvokeObject.h"

#include "KvBaseUtil.h"
#include "KvProjectManager.h"
#include "KvTranslator.h"
#include "ProcLink.h"

namespace {

const QString YdfNameKey = QStringLiteral("RemotePick_RemotePickDialog_ydfName");
const QString UserNameKey = QStringLiteral("RemotePick_RemotePickDialog_userName");

} // namespace

InvokeObject::InvokeObject(ProcLink *channel, QObject *parent)
    : QObject(parent)
    , m_channel(channel)
{
    connect(&KvTranslator::instance(), &KvTranslator::languageChanged, this,
            &InvokeObject::languageChanged);
}

InvokeObject::~InvokeObject() = default;

QString InvokeObject::getProjectDir() const
{
    return KvProjectManager::instance().define().data_path;
}

QString InvokeObject::ydfName() const
{
    return KvBaseUtil::projectValue(YdfNameKey).toString();
}

bool InvokeObject::saveYDFName(const QString &name)
{
    return KvBaseUtil::setProjectValue(YdfNameKey, name);
}

QString InvokeObject::userName() const
{
    return KvBaseUtil::projectValue(UserNameKey).toString();
}

bool InvokeObject::saveUserName(const QString &name)
{
    return KvBaseUtil::setProjectValue(UserNameKey, name);
}

QString InvokeObject::getTranslator() const
{
    return KvTranslator::instance().languageType() == KvTranslator::Chinese
               ? QStringLiteral("Chinese")
               : QStringLiteral("English");
}

void InvokeObject::languageChanged()
{
    // m_channel is a QPointer, so this also covers a channel destroyed after construction.
    if (!m_channel)
        return;
    const QProcess *process = m_channel->getProcess();
    if (!process || process->state() != QProcess::Running)
        return;
    m_channel->invokeMethod(QStringLiteral("translator"), QStringLiteral("LanguageChange"),
                            QGenericReturnArgument(), Q_ARG(QString, getTranslator()));
}
