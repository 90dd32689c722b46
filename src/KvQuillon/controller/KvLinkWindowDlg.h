#ifndef KVLINKWINDOWDLG_H
#define KVLINKWINDOWDLG_H

#include "KvDialog.h"
#include "KvQuillonGlobal.h"

#include <QList>

class KvLinkWindowDlgPrivate;
class KvPlaneViewController;

//! "Parallel View": the user chooses which plane views the parallel view shows, and in
//! which order. The available views stand above, the linked ones below; rows move between
//! the tables and up and down among the linked ones. OK refuses a list that mixes views
//! that edit first breaks with views that do not. The dialog changes no view.
class KVQUILLON_EXPORT KvLinkWindowDlg : public KvDialog
{
    Q_OBJECT

public:
    KvLinkWindowDlg(const QList<KvPlaneViewController *> &available,
                    const QList<KvPlaneViewController *> &linked, QWidget *parent = nullptr);
    ~KvLinkWindowDlg() override;

    //! The linked views, top row first; views destroyed while the dialog ran are left out.
    QList<KvPlaneViewController *> selectedViewControllers() const;

public slots:
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_selAllBtn_clicked();
    void on_selectBtn_clicked();
    void on_unselectBtn_clicked();
    void on_resetBtn_clicked();
    void on_moveUpButton_clicked();
    void on_moveDownButton_clicked();

private:
    KvLinkWindowDlgPrivate *d;
};

#endif
