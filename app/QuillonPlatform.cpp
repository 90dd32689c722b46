/*
 * Linux implementation: startElevated() checks the resolved path itself and leaves the start to
 * UpdateProbe, mapping both outcomes onto the shell's codes.
 */
#include "QuillonPlatform.h"

#include "UpdateProbe.h"

#include <QFileInfo>

#include <csignal>

int QuillonPlatform::startElevated(const QString &programFolder, const QString &programPath)
{
    const QString program = UpdateProbe::resolveUpdaterPath(programFolder, programPath);
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return ShellFileNotFound;
    if (!UpdateProbe::startUpdateApp(programFolder, programPath))
        return ShellAccessDenied;
    // 33, the lowest value that counts as started.
    return ShellSuccessLimit + 1;
}

void QuillonPlatform::ignoreFileSizeSignal()
{
    // By default SIGXFSZ ends the process.
    std::signal(SIGXFSZ, SIG_IGN);
}
