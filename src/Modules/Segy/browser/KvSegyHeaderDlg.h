#ifndef KVSEGYHEADERDLG_H
#define KVSEGYHEADERDLG_H

#include "KvDialog.h"

#include <QScopedPointer>

class KvSegyHeaderDlgPrivate;

//! "Browse SEGY Header": the facts of a SEG-Y file and one block of its trace headers, read
//! from the file's extracted header file ("<name>.hed", extracted when missing). The block is
//! moved by the start box and the slider, sized by the count box, moved to the first trace of
//! a chosen FFID, and its columns chosen in "Items to Display". The two "Customized Header"
//! pairs give the byte position and count of the two custom columns.
//!
//! The start, the count and the columns shown are project values, read at construction and
//! stored when the dialog is destroyed.
class KvSegyHeaderDlg : public KvDialog
{
    Q_OBJECT

public:
    KvSegyHeaderDlg();
    ~KvSegyHeaderDlg() override;

protected:
    QString helpIndex() const override;

private slots:
    void slotSegyFileChanged(const QString &file);
    void slotHeaderChanged(int column);
    void on_sbStart_valueChanged(int value);
    void on_sbCount_valueChanged(int value);
    void selectAll();
    void deselectAll();
    void scrollToFFID();

private:
    friend class KvSegyHeaderDlgPrivate;
    QScopedPointer<KvSegyHeaderDlgPrivate> d;
};

#endif
