#ifndef QUILLONPLATFORM_H
#define QUILLONPLATFORM_H

#include <QString>

//! What the program itself needs of the operating system beyond Qt, in one place. The
//! functions here are implemented for Linux; a port to another system reimplements only
//! this file.
namespace QuillonPlatform {

//! Results of startElevated(), as the Windows shell gives them: a value above
//! ShellSuccessLimit means the program was started.
constexpr int ShellSuccessLimit = 32;
constexpr int ShellFileNotFound = 2;
constexpr int ShellAccessDenied = 5;

//! Starts the program \a programPath, a path inside \a programFolder, with administrator
//! rights where the system asks for them, from the program's own folder and without
//! arguments; nothing waits for it. Linux starts it as the current user. Gives a value
//! above ShellSuccessLimit when it was started, ShellFileNotFound when the path leaves the
//! folder or names no file, and ShellAccessDenied when the start failed.
int startElevated(const QString &programFolder, const QString &programPath);

//! Makes a write beyond the process's file-size limit fail like a full disk, with the
//! writer told, instead of ending the process.
void ignoreFileSizeSignal();

} // namespace QuillonPlatform

#endif
