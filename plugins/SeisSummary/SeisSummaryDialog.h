#ifndef SEISSUMMARYDIALOG_H
#define SEISSUMMARYDIALOG_H

#include "KvDialog.h"

class SeisSummaryDialogPrivate;

//! A snapshot of one SEG-Y file: name, size, sample format and interval, trace length and
//! number of traces, read once when the dialog is made. Damaged files show what their
//! headers say; nothing is written. GUI thread only.
class SeisSummaryDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit SeisSummaryDialog(const QString &fileName, QWidget *parent = nullptr);
    ~SeisSummaryDialog() override;

protected:
    //! "o_cover.html".
    QString helpIndex() const override;

private:
    SeisSummaryDialogPrivate *d;
};

#endif
