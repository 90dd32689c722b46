#ifndef UPDATEPROBE_H
#define UPDATEPROBE_H

#include "UpdateProbeGlobal.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QFile;
class QUrl;

//! Reads the installed and the offered version, compares them and starts the updater.
//!
//! Stateless: every operation is static and makes its own objects, so the version readers
//! may run on any thread. Nothing is shown or logged.
class UPDATEPROBE_EXPORT UpdateProbe : public QObject
{
    Q_OBJECT

public:
    //! The text served at \a url with every carriage return and line feed removed; empty
    //! when the fetch fails, times out or ends with a status outside 200-299. Blocks the
    //! calling thread until then.
    static QString version(const QUrl &url);

    //! The string member "version" of the JSON object in \a file (not open yet), up to its
    //! first NUL; empty when the file cannot be read, is not JSON or has no such string.
    static QString version(QFile &file);
    static QString version(const QString &path);

    //! True when \a text is a version: whole numbers joined by single dots, such as "1.2.3",
    //! with blanks around it allowed.
    static bool isVersion(const QString &text);

    //! Compares two versions number by number, a missing number counting as 0, so "2.0"
    //! equals "2.0.0" and "1.10" is above "1.9". Negative, 0 or positive as \a left is
    //! below, equal to or above \a right. A text that is not a version counts as "0";
    //! check with isVersion() first.
    static int compareVersions(const QString &left, const QString &right);

    //! Whether \a remote offers an update over \a local: \a remote must be a version, and
    //! above \a local. An installation whose own version is unknown (\a local empty or not
    //! a version) takes any version.
    static bool isNewerVersion(const QString &remote, const QString &local);

    //! Fetches the version at \a url and, when it is newer than the one in the file at
    //! \a localPath, starts the updater as startUpdateApp() does. True when the updater was
    //! started.
    static bool checkUpdate(const QUrl &url, const QString &localPath,
                            const QString &programFolder, const QString &updaterPath);

    //! Starts the program at \a updaterPath, a path inside \a programFolder (relative to it;
    //! a leading "/" is allowed), as a detached process with \a arguments, each handed over
    //! as one argument, and with the program's own folder as its working directory. The
    //! current directory of this process is left alone. Refuses (false) a path that leaves
    //! the folder, such as one with "../" too many. True when the program was started;
    //! nothing waits for it.
    static bool startUpdateApp(const QString &programFolder, const QString &updaterPath,
                               const QStringList &arguments = QStringList());

    //! The absolute, cleaned path of \a updaterPath inside \a programFolder, or an empty
    //! string when it would lie outside the folder or be the folder itself.
    static QString resolveUpdaterPath(const QString &programFolder, const QString &updaterPath);

private:
    explicit UpdateProbe(QObject *parent = nullptr);
};

#endif
