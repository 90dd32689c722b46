#include "CheckVersionAsync.h"

#include "ConfigBase.h"
#include "KvLibraryFiles.h"
#include "UpdateProbe.h"

#include <QUrl>

CheckVersionAsync::CheckVersionAsync(QObject *parent)
    : QThread(parent)
    , m_programFolder(KvLibraryFiles::programFolder())
{
    connect(this, &CheckVersionAsync::StartCheckLater, this, &CheckVersionAsync::Check);
}

QString CheckVersionAsync::programFolder() const
{
    return m_programFolder;
}

void CheckVersionAsync::setProgramFolder(const QString &folder)
{
    m_programFolder = folder;
}

QString CheckVersionAsync::localVersionPath(const QString &configured,
                                            const QString &programFolder)
{
    // Only at the start: inside a path, and in "../", "./" is no place of its own.
    if (!configured.startsWith(QLatin1String("./")))
        return configured;
    return programFolder + QLatin1Char('/') + configured.mid(2);
}

void CheckVersionAsync::Check()
{
    // A missing configuration leaves every value empty, and an empty address offers nothing.
    ConfigBase::load(ConfigBase::filePath(m_programFolder));
    const QUrl address(ConfigBase::value(QStringLiteral("VANTEV_VERSION_URL")),
                       QUrl::TolerantMode);
    const QString localPath =
        localVersionPath(ConfigBase::value(QStringLiteral("LOCAL_VERSION_PATH")),
                         m_programFolder);

    const QString remote = UpdateProbe::version(address);
    const QString local = UpdateProbe::version(localPath);
    emit Update(UpdateProbe::isNewerVersion(remote, local));
    quit();
}

void CheckVersionAsync::run()
{
    Check();
    // Returns at once: Check() has asked the loop to quit before it runs.
    exec();
}
