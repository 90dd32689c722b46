#ifndef KVFILESINPUTDLG_H
#define KVFILESINPUTDLG_H

#include "KvBaseGlobal.h"

#include <QDialog>
#include <QScopedPointer>
#include <QStringList>

class KvFilesInputDlgPrivate;

//! Asks for up to 12 file names at once, one labelled row each with its own browse button
//! and file filter. Rows beyond the labels given are hidden.
class KVBASE_EXPORT KvFilesInputDlg : public QDialog
{
    Q_OBJECT

public:
    //! Row n shows labels[n - 1] and browses with filters[n - 1] (no filter when there are
    //! fewer filters than labels). Labels beyond the twelfth have no row.
    KvFilesInputDlg(const QStringList &labels, const QStringList &filters,
                    QWidget *parent = nullptr);
    ~KvFilesInputDlg() override;

    //! The trimmed name of each used row, in row order; empty rows give empty entries.
    QStringList targetFiles() const;

private slots:
    void getOpenFilename();

private:
    QScopedPointer<KvFilesInputDlgPrivate> d;
};

#endif
