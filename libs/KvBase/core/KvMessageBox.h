#ifndef KVMESSAGEBOX_H
#define KVMESSAGEBOX_H

#include "KvBaseGlobal.h"

#include <QMessageBox>
#include <QStringList>

#include <functional>

//! The one way every library of the program shows a modal message box.
//!
//! In the program each call shows a real QMessageBox and returns what the user clicked.
//! A test (or a headless run) installs a handler instead: it sees what the box would have
//! shown and gives the answer, and no window appears. Boxes belong to the GUI thread.
namespace KvMessageBox {

//! What a box shows, as a handler sees it.
struct Request
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::NoButton;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    //! Texts of all buttons of the box, custom ones included.
    QStringList buttonTexts;
    QWidget *parent = nullptr;
};

//! Answers a box in place of the user with one of its buttons. NoButton, or a button the
//! box does not have, stands for "press Enter": the default button, else the first one
//! that accepts.
using Handler = std::function<QMessageBox::StandardButton(const Request &request)>;

//! Installs \a handler for every box from now on and returns the one it replaces; an empty
//! handler brings back the real boxes.
KVBASE_EXPORT Handler setHandler(Handler handler);

//! Runs a box the caller built (custom buttons, window icon, flags) modally. Returns what
//! QMessageBox::exec would; the box's clickedButton() tells which button was taken, also
//! when a handler answered.
KVBASE_EXPORT int exec(QMessageBox &box);

//! Standard boxes with the given buttons; return the button clicked (Escape: the box's
//! escape button, as in QMessageBox).
KVBASE_EXPORT QMessageBox::StandardButton
warning(QWidget *parent, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
KVBASE_EXPORT QMessageBox::StandardButton
information(QWidget *parent, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
KVBASE_EXPORT QMessageBox::StandardButton
question(QWidget *parent, const QString &title, const QString &text,
         QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
KVBASE_EXPORT QMessageBox::StandardButton
critical(QWidget *parent, const QString &title, const QString &text,
         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

} // namespace KvMessageBox

#endif
