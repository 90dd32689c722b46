#ifndef KVEDITFITFBDLG_H
#define KVEDITFITFBDLG_H

#include "KvDialog.h"

#include <QScopedPointer>

class KvEditFitFBDlgPrivate;

//! "Edit FirstBreak": names a first-break file and its SEG-Y file and sets four display
//! options of the edit view. The names and options are stored (project values "FitFBFile"
//! and "FitSegyFile", the fit-display define) whenever OK is pressed. OK is accepted only
//! when both files exist and the first-break file could be claimed in the lock table; the
//! claim then belongs to the caller, whose edit view gives it back. Options shown from a
//! define that could not be read are never stored: OK then refuses with a warning.
class KVBASE_EXPORT KvEditFitFBDlg : public KvDialog
{
    Q_OBJECT

public:
    explicit KvEditFitFBDlg(QWidget *parent = nullptr);
    ~KvEditFitFBDlg() override;

    //! The names as typed, untrimmed.
    QString firstBreakFile() const;
    QString segyFile() const;

protected:
    QString helpIndex() const override;

private slots:
    void accept() override;
    //! The options apply only to a calibrated file whose records carry their references.
    void populate();
    void on_btnFBSelect_clicked(bool checked);
    void on_btnSegySelect_clicked(bool checked);
    void on_txtFBFile_textChanged(const QString &text);

private:
    QScopedPointer<KvEditFitFBDlgPrivate> d;
};

#endif
