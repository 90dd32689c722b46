#ifndef PICKADJUSTDIALOG_H
#define PICKADJUSTDIALOG_H

#include "KvDialog.h"
#include "PickAdjustSettings.h"

class PickAdjustDialogPrivate;

//! The options of the calibration: the compact first-break files with the SEG-Y and output
//! names derived from them, and the custom string of the output names. The options come
//! from the project values and are stored only by OK, which stays disabled while the list
//! is empty or shows a red row. GUI thread only.
class PickAdjustDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit PickAdjustDialog(QWidget *parent = nullptr);
    ~PickAdjustDialog() override;

    const PickAdjustSettings &settings() const;

public slots:
    //! Stores the options, hands the job over and closes.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_clearButton_clicked();
    void on_customizedStr_textChanged();
    void setDeleteButton();
    void slot_fileHeader_sectionClicked(int section);

private:
    PickAdjustDialogPrivate *d;
};

#endif
