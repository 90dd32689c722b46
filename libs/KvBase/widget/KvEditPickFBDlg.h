#ifndef KVEDITPICKFBDLG_H
#define KVEDITPICKFBDLG_H

#include "KvBaseGlobal.h"

#include <QDialog>
#include <QScopedPointer>

class KvEditPickFBDlgPrivate;

//! Asks for a calibrated first-break file and its SEG-Y file, and remembers the last
//! accepted pair in the application's settings ("PickFirstBreakFile", "PickSegyFile").
class KVBASE_EXPORT KvEditPickFBDlg : public QDialog
{
    Q_OBJECT

public:
    explicit KvEditPickFBDlg(QWidget *parent = nullptr);
    ~KvEditPickFBDlg() override;

    //! The names as typed, untrimmed.
    QString firstBreakFile() const;
    QString segyFile() const;

private slots:
    //! Accepts and stores the pair only when both files exist.
    void accept() override;
    void on_btnFBSelect_clicked(bool checked);
    void on_btnSegySelect_clicked(bool checked);

private:
    QScopedPointer<KvEditPickFBDlgPrivate> d;
};

#endif
