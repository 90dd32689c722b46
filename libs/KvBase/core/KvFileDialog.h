#ifndef KVFILEDIALOG_H
#define KVFILEDIALOG_H

#include "KvBaseGlobal.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

//! The one way every library of the program asks the user for file and folder names.
//!
//! In the program each call shows the platform's file dialog. A test (or a headless run)
//! installs a handler instead: it sees what the dialog would have asked and gives the
//! chosen names, and no window appears. Dialogs belong to the GUI thread.
namespace KvFileDialog {

enum Kind { OpenFile, OpenFiles, SaveFile, ExistingDirectory };

//! What a dialog asks, as a handler sees it.
struct Request
{
    Kind kind = OpenFile;
    QString caption;
    QString directory;
    QString filter;
    QWidget *parent = nullptr;
};

//! Chooses in place of the user: the names picked, none for Cancel. Dialogs that return
//! one name take the first.
using Handler = std::function<QStringList(const Request &request)>;

//! Installs \a handler for every dialog from now on and returns the one it replaces; an
//! empty handler brings back the real dialogs.
KVBASE_EXPORT Handler setHandler(Handler handler);

//! One existing file; empty when the user cancels.
KVBASE_EXPORT QString getOpenFileName(QWidget *parent, const QString &caption,
                                      const QString &directory = QString(),
                                      const QString &filter = QString());
//! Existing files in the order the dialog gives them; empty when the user cancels.
KVBASE_EXPORT QStringList getOpenFileNames(QWidget *parent, const QString &caption,
                                           const QString &directory = QString(),
                                           const QString &filter = QString());
//! A file to write; empty when the user cancels.
KVBASE_EXPORT QString getSaveFileName(QWidget *parent, const QString &caption,
                                      const QString &directory = QString(),
                                      const QString &filter = QString());
//! An existing folder; empty when the user cancels.
KVBASE_EXPORT QString getExistingDirectory(QWidget *parent, const QString &caption,
                                           const QString &directory = QString());

} // namespace KvFileDialog

#endif
