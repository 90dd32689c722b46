#ifndef KVCLASSIFYFBDLG_H
#define KVCLASSIFYFBDLG_H

#include "KvDialog.h"

#include <QScopedPointer>

class KvClassifyFBDlgPrivate;
class KvFBFileParser;
class QRectF;
class QVariant;

//! "Screen FB by time error": the histogram of the time errors of one first-break file (as
//! last saved), a threshold with the share of errors above it, and on OK the screening of
//! the parser's working copy by that threshold (KvScreenFirstBreak) under a progress dialog
//! of its own, which lives on after this dialog.
//!
//! The file is audited once, in the constructor: in the GUI thread, or for very large files
//! on the auditor's thread behind a progress dialog that can be cancelled. "Screened" counts
//! the errors above the threshold; the screening marks those at or above it.
class KvClassifyFBDlg : public KvDialog
{
    Q_OBJECT

public:
    //! \a parser must have its file open and outlive the dialog and its screening.
    KvClassifyFBDlg(KvFBFileParser *parser, QWidget *parent = nullptr);
    ~KvClassifyFBDlg() override;

    //! Files of at least this many records are audited on the auditor's thread;
    //! 100,000,000 unless set.
    static void setThreadedAuditRecords(int records);
    static int threadedAuditRecords();

protected:
    QString helpIndex() const override;

private slots:
    //! Starts the screening, then closes the dialog.
    void accept() override;
    void showItem(const QVariant &itemInfo, bool on);
    void slotPickerFinished(const QRectF &rect);
    void slotSbErrorRangeChanged();
    void slotScaleMaximumChanged(int maximum);
    void on_btnMax_clicked(bool checked);

private:
    friend class KvClassifyFBDlgPrivate;
    QScopedPointer<KvClassifyFBDlgPrivate> d;
};

#endif
