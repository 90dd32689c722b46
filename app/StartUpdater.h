#ifndef STARTUPDATER_H
#define STARTUPDATER_H

#include <QString>

//! True when the configuration key APP_PATH names a program file inside \a programFolder
//! that can be started; a value that leads out of the folder names none.
bool updaterIsPresent(const QString &programFolder);

//! Starts the updater elevated, from its own folder, without arguments. Gives the shell's
//! result: above QuillonPlatform::ShellSuccessLimit when the updater was started.
int startUpdater(const QString &programFolder);

#endif
