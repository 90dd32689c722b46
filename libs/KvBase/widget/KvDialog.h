#ifndef KVDIALOG_H
#define KVDIALOG_H

#include "KvBaseGlobal.h"

#include <QDialog>

//! The base of the program's dialogs. F1 (with any modifier) opens the dialog's page of the
//! online help in the desktop's browser; a dialog made without a parent becomes a child
//! dialog of the main window when it is first shown while the main window exists, and is
//! given back to its maker (hidden, a modal run ended) before the main window deletes its
//! children, unless it deletes itself on close.
class KVBASE_EXPORT KvDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KvDialog(QWidget *parent = nullptr);
    ~KvDialog() override;

protected:
    //! The file name of the dialog's help page in the help folder; "o_cover.html", the
    //! cover page, unless a dialog names its own.
    virtual QString helpIndex() const;

    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_shownBefore = false;
};

#endif
