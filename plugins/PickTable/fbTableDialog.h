#ifndef FBTABLEDIALOG_H
#define FBTABLEDIALOG_H

#include "KvDialog.h"
#include "OryxRecords.h"

#include <QScopedPointer>
#include <QVector>

class fbTableDialogPrivate;
struct PickTableSettings;

//! "Pick Table": the records of one first-break file as a table, one shot at a time, with
//! the facts of the whole file above and the shot row below. Each change of shot reads its
//! records again, in one read at the shot's position; what cannot be read shows as zeros.
//! Shot-wide columns are red where they vary within the shot, and each first-break time is
//! coloured by its status. GUI thread only; the file is only read.
class fbTableDialog : public KvDialog
{
    Q_OBJECT

public:
    //! \a settings must outlive the dialog, which only reads it; \a shots holds one shot at
    //! least.
    fbTableDialog(const PickTableSettings *settings, QVector<ffidIndex> shots,
                  QWidget *parent = nullptr);
    ~fbTableDialog() override;

public slots:
    //! Enables the buttons that lead somewhere from shot \a ffidIndex.
    void setButton(int ffidIndex);

private slots:
    void on_ffidCombo_currentIndexChanged(int);
    void on_downButton_clicked();
    void on_upButton_clicked();
    void on_bulkUpButton_clicked();
    void on_bulkDownButton_clicked();
    void on_toStartButton_clicked();
    void on_toEndButton_clicked();

private:
    QScopedPointer<fbTableDialogPrivate> d;
};

#endif
