#ifndef PICKSTAMPDIALOG_H
#define PICKSTAMPDIALOG_H

#include "KvDialog.h"
#include "PickStampSettings.h"

class PickStampDialogPrivate;

//! The options of the header stamping and its job cards, each a first-break file with the
//! SEG-Y file that takes its times. The options come from the project values and are stored
//! only by OK, which stays disabled while there is no card or a card names a file that is
//! missing or empty (drawn red). GUI thread only.
class PickStampDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit PickStampDialog(QWidget *parent = nullptr);
    ~PickStampDialog() override;

    const PickStampSettings &settings() const;

public slots:
    //! Stores the options, starts the job on a copy of them and closes.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_startingByte_valueChanged(int value);
    void on_nullFBValue_valueChanged(int value);
    void on_clearBytesCheckBox_stateChanged(int state);
    void on_setFBZeroCheckBox_stateChanged(int state);
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_clearButton_clicked();
    void setDeleteButton();

private:
    void loadSettings();
    void saveSettings() const;
    void updateWidgets();
    void updateButtons();
    void fillTable();

    PickStampDialogPrivate *d;
};

#endif
