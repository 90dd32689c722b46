#ifndef KVFBFILEBROWSER_H
#define KVFBFILEBROWSER_H

#include "KvDialog.h"

#include <QScopedPointer>

class KvFBFileBrowserPrivate;

//! "FB File Browser": one block of the records of a first-break file as a table. The user
//! picks the file, the first record and the number of records, and the columns shown in
//! "Items to Display". The dialog only reads the file.
//!
//! The first record, the number and the columns shown are project values, read at
//! construction and stored when the dialog is destroyed (not when it closes).
class KvFBFileBrowser : public KvDialog
{
    Q_OBJECT

public:
    explicit KvFBFileBrowser(QWidget *parent = nullptr);
    ~KvFBFileBrowser() override;

protected:
    QString helpIndex() const override;

private slots:
    void slotHeaderChanged(int column);
    void on_sbStart_editingFinished();
    void on_sbCount_editingFinished();
    void on_btnFileSelect_clicked(bool checked);
    void on_txtFileName_textChanged(const QString &text);
    void selectAll();
    void deselectAll();

private:
    friend class KvFBFileBrowserPrivate;
    QScopedPointer<KvFBFileBrowserPrivate> d;
};

#endif
