#ifndef KVLOGINDLG_H
#define KVLOGINDLG_H

#include "KvQuillonGlobal.h"

#include <QScopedPointer>
#include <QWidget>

class KvLoginDlgPrivate;

//! The step between the program's start and its main window: makes sure the per-user
//! database "Quillon.db" exists, logs the local user in and shows the main window. Its
//! form (user name and password) is built but never shown: the user is the database's
//! first user. Deleting the step deletes a main window that still exists.
class KVQUILLON_EXPORT KvLoginDlg : public QWidget
{
    Q_OBJECT

public:
    explicit KvLoginDlg(QWidget *parent = nullptr);
    ~KvLoginDlg() override;

    //! Copies the program folder's "Quillon.db" into the per-user folder when it has none,
    //! logs in on it, then shows the main window, which deletes itself when closed. A file
    //! there that does not open, fails SQLite's quick_check or lacks a table of the shipped
    //! database is renamed "Quillon.db.damaged-<yyyyMMdd-hhmmss>" (never deleted) and the
    //! shipped database copied in its place, the user told both names. False, with no window,
    //! when the per-user folder cannot be made or written (after a warning naming it), the copy
    //! fails (after a warning) or the database does not open.
    bool login();

    //! Where the main window goes on a desktop of \a desktop size: 60 % of it, at 20 % from
    //! the left and the top; a desktop of unknown (empty) size counts as 1920 x 1080.
    static QRect mainWindowGeometry(const QSize &desktop);

private slots:
    void on_loginBtn_clicked();
    //! 20000000 opens the main window (once); 20000001 warns that the login failed.
    void slotVerify(unsigned int status);

private:
    QScopedPointer<KvLoginDlgPrivate> d;
};

#endif
