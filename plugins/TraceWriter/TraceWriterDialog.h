#ifndef TRACEWRITERDIALOG_H
#define TRACEWRITERDIALOG_H

#include "KvDialog.h"
#include "TraceWriterSettings.h"

#include <QModelIndexList>

class TraceWriterDialogPrivate;

//! The options of the SEG-Y subset writer: the input files, with the first output name
//! derived from them and the custom string, and how the subsets are cut (resampling,
//! trimming, offsets, shots). The options come from the project values; OK stores them,
//! then checks them, and hands a copy to a new TraceWriterJob. OK stays disabled while the
//! list is empty or shows a red row. GUI thread only.
class TraceWriterDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit TraceWriterDialog(QWidget *parent = nullptr);
    ~TraceWriterDialog() override;

    const TraceWriterSettings &settings() const;

protected:
    QString helpIndex() const override;

private slots:
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_clearButton_clicked();
    void slot_fileHeader_sectionClicked(int section);
    void on_customStr_textChanged();
    void on_outLength_valueChanged(int value);
    void on_minoff_valueChanged(int value);
    void on_maxoff_valueChanged(int value);
    void on_allShots_clicked();
    void on_partShots_clicked();
    void on_startShotNo_valueChanged(int value);
    void on_endShotNo_valueChanged(int value);
    void on_shotInc_valueChanged(int value);
    void on_defaultSetting_clicked();
    void setDeleteButton();
    void composeOutputFiles();
    //! The checks of OK, each with its box and the focus on the field to mend; false at
    //! the first that fails.
    bool checkSettings();
    //! Stores the options, checks them, hands the job over and closes.
    void accept() override;
    //! The indexes of distinct rows: one kept where its row differs from the last kept.
    QModelIndexList deleteRepeatList(QModelIndexList indexList);
    void on_trimTrace_clicked();
    void on_resample_stateChanged(int arg1);
    void on_outIntIndex_currentIndexChanged(int index);

private:
    friend class TraceWriterDialogPrivate;
    TraceWriterDialogPrivate *d;
};

#endif
