/*
 * Routes every file and folder prompt through one function. That function either calls the
 * installed handler or calls the matching static QFileDialog function. Each public call then
 * reduces the returned list to its own result. The handler lives in a function-local static shared
 * by all calls, so setHandler takes effect from the next prompt and is not tied to any object.
 */
#include "KvFileDialog.h"

#include <QFileDialog>

#include <utility>

namespace {

KvFileDialog::Handler &installedHandler()
{
    // Made on first use and empty until setHandler installs one, so the real dialogs are the
    // default.
    static KvFileDialog::Handler handler;
    return handler;
}

QStringList ask(KvFileDialog::Kind kind, QWidget *parent, const QString &caption,
                const QString &directory, const QString &filter)
{
    const KvFileDialog::Handler &handler = installedHandler();
    if (handler) {
        KvFileDialog::Request request;
        request.kind = kind;
        request.caption = caption;
        request.directory = directory;
        request.filter = filter;
        request.parent = parent;
        // The handler's list is returned as it is; the public calls trim it to their result.
        return handler(request);
    }
    switch (kind) {
    case KvFileDialog::OpenFile:
        // A cancelled single-name dialog returns an empty string, so the list then holds one empty
        // name rather than none.
        return QStringList(QFileDialog::getOpenFileName(parent, caption, directory, filter));
    case KvFileDialog::OpenFiles:
        return QFileDialog::getOpenFileNames(parent, caption, directory, filter);
    case KvFileDialog::SaveFile:
        return QStringList(QFileDialog::getSaveFileName(parent, caption, directory, filter));
    case KvFileDialog::ExistingDirectory:
        return QStringList(QFileDialog::getExistingDirectory(parent, caption, directory));
    }
    return QStringList();
}

QString first(const QStringList &names)
{
    // Both an empty list (a handler's Cancel) and a list of one empty name (a cancelled dialog)
    // become an empty string here.
    return names.isEmpty() ? QString() : names.first();
}

} // namespace

KvFileDialog::Handler KvFileDialog::setHandler(Handler handler)
{
    // std::exchange stores the new handler and returns the old one, so a test can put it back
    // afterwards.
    return std::exchange(installedHandler(), std::move(handler));
}

QString KvFileDialog::getOpenFileName(QWidget *parent, const QString &caption,
                                      const QString &directory, const QString &filter)
{
    return first(ask(OpenFile, parent, caption, directory, filter));
}

QStringList KvFileDialog::getOpenFileNames(QWidget *parent, const QString &caption,
                                           const QString &directory, const QString &filter)
{
    QStringList names = ask(OpenFiles, parent, caption, directory, filter);
    // Drops empty names a handler may return, so they never reach the caller and a cancel gives an
    // empty list.
    names.removeAll(QString());
    return names;
}

QString KvFileDialog::getSaveFileName(QWidget *parent, const QString &caption,
                                      const QString &directory, const QString &filter)
{
    return first(ask(SaveFile, parent, caption, directory, filter));
}

QString KvFileDialog::getExistingDirectory(QWidget *parent, const QString &caption,
                                           const QString &directory)
{
    return first(ask(ExistingDirectory, parent, caption, directory, QString()));
}
