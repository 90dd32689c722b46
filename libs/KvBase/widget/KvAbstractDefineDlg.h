#ifndef KVABSTRACTDEFINEDLG_H
#define KVABSTRACTDEFINEDLG_H

#include "KvDialog.h"

//! The base of the dialogs that edit a project's define records.
class KVBASE_EXPORT KvAbstractDefineDlg : public KvDialog
{
    Q_OBJECT

public:
    explicit KvAbstractDefineDlg(QWidget *parent = nullptr);
    ~KvAbstractDefineDlg() override;

    //! Kept for the define dialogs' callers; a stored define is announced by its node, so
    //! these do nothing.
    void postEvent(int type);
    void sendEvent(int type);
};

#endif
