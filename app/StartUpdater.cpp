/*
 * Both functions read APP_PATH from the map at each call, so they see whatever the last load
 * stored. The presence check also asks for execute permission; startElevated() asks only for a
 * file.
 */
#include "StartUpdater.h"

#include "ConfigBase.h"
#include "QuillonPlatform.h"
#include "UpdateProbe.h"

#include <QFileInfo>

namespace {

QString configuredPath()
{
    return ConfigBase::value(QStringLiteral("APP_PATH"));
}

} // namespace

bool updaterIsPresent(const QString &programFolder)
{
    const QFileInfo program(UpdateProbe::resolveUpdaterPath(programFolder, configuredPath()));
    return program.isFile() && program.isExecutable();
}

int startUpdater(const QString &programFolder)
{
    return QuillonPlatform::startElevated(programFolder, configuredPath());
}
