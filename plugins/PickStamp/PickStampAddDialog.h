#ifndef PICKSTAMPADDDIALOG_H
#define PICKSTAMPADDDIALOG_H

#include "KvDialog.h"

struct PickStampSettings;
class PickStampAddDialogPrivate;

//! Adds one job card to the header stamping's settings: a first-break file and its SEG-Y
//! file, each chosen through a file dialog. OK, enabled once both are chosen, appends the
//! pair; a cancelled browse keeps the earlier choice. GUI thread only.
class PickStampAddDialog : public KvDialog
{
    Q_OBJECT

public:
    //! \a settings (not owned) outlives the dialog; \a folder is where the file dialogs
    //! start.
    PickStampAddDialog(PickStampSettings *settings, const QString &folder,
                       QWidget *parent = nullptr);
    ~PickStampAddDialog() override;

    QString fbName() const;
    QString segyName() const;

public slots:
    void accept() override;

private slots:
    void on_openFBName_clicked();
    void on_openSEGYName_clicked();
    void slot_setOKButton();

private:
    PickStampAddDialogPrivate *d;
};

#endif
