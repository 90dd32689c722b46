#ifndef KVPROJECTCREATEDLG_H
#define KVPROJECTCREATEDLG_H

#include "KvDialog.h"
#include "KvQuillonGlobal.h"

#include <QScopedPointer>

struct KvProjectDefine;
class KvProjectCreateDlgPrivate;

//! The modal "New Project" dialog: a name not yet taken by the user's projects, an existing
//! data folder and an optional description. OK stores the project and closes only when
//! that worked; the caller then opens define(). The folder is neither made nor changed.
class KVQUILLON_EXPORT KvProjectCreateDlg : public KvDialog
{
    Q_OBJECT

public:
    explicit KvProjectCreateDlg(QWidget *parent = nullptr);
    ~KvProjectCreateDlg() override;

    //! The stored project after an accepted run (its new id, the user's id, no key and the
    //! time of the OK click); before that an empty record.
    const KvProjectDefine &define() const;

    //! Stores the project; on failure warns and stays open with every field as typed.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    //! Runs the name and folder checks; OK is enabled exactly when both pass.
    void slotSettingChanged();
    void on_btnPathSelect_clicked(bool);

private:
    QScopedPointer<KvProjectCreateDlgPrivate> d;
};

#endif
