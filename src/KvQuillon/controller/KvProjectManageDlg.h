#ifndef KVPROJECTMANAGEDLG_H
#define KVPROJECTMANAGEDLG_H

#include "KvDialog.h"
#include "KvQuillonGlobal.h"

#include <QScopedPointer>

struct KvProjectDefine;
class QModelIndex;
class KvProjectManageDlgPrivate;

//! Lists the user's projects other than the open one and shows the data folder and
//! description of the current one.
//!
//! - Open mode: the user picks a project with an existing data folder; the caller opens
//!   define(). Nothing is written.
//! - Manage mode: Update writes the shown project's folder and description at once;
//!   Delete marks the selected projects, and OK deletes them. A write that fails is
//!   reported, and a failed deletion keeps the dialog open with that project listed again.
class KVQUILLON_EXPORT KvProjectManageDlg : public KvDialog
{
    Q_OBJECT

public:
    enum Mode { OpenMode = 0, ManageMode = 1 };

    explicit KvProjectManageDlg(int mode, QWidget *parent = nullptr);
    ~KvProjectManageDlg() override;

    //! The shown project as it was read when its row became current; an empty record while
    //! no project is shown.
    const KvProjectDefine &define() const;

public slots:
    //! Manage mode: deletes the marked projects first, and closes only when all are gone.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_btnFileSelect_clicked(bool);
    void on_btnDelete_clicked(bool);
    void on_btnUpdate_clicked(bool);
    void on_description_textChanged();
    void on_dataPath_textChanged(const QString &text);
    //! Open mode: opens the project like OK, only when its data folder exists.
    void on_projectList_doubleClicked(const QModelIndex &index);
    void slotSelectionChanged(const QModelIndex &current, const QModelIndex &previous);

private:
    QScopedPointer<KvProjectManageDlgPrivate> d;
};

#endif
