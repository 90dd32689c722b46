#ifndef SHOWHEADERTABLE_H
#define SHOWHEADERTABLE_H

#include "OryxRecords.h"

#include <QDialog>
#include <QScopedPointer>
#include <QVector>

class ShowHeaderTablePrivate;
struct TraceTableSettings;

//! "Browse SEGY Header": the trace headers of one shot of a SEG-Y file, a row a trace, the
//! 14 defined words that place source and receiver and the two custom words. A combo box
//! lists every shot and six buttons step between them; each change of shot reads its
//! headers again from one mapping of its traces. Source columns and the FFID are red where
//! they vary within the shot. GUI thread only; the file is only read.
class ShowHeaderTable : public QDialog
{
    Q_OBJECT

public:
    //! \a settings (file, custom words, fast step) must outlive the dialog, which only reads
    //! it; \a shots holds one shot at least.
    ShowHeaderTable(const TraceTableSettings *settings, QVector<ffidIndex> shots,
                    QWidget *parent = nullptr);
    ~ShowHeaderTable() override;

    //! Whether the table read the project's trace-header definition; without it the table
    //! reads no shot and must not be shown.
    bool hasHeaderDefine() const;

public slots:
    //! Enables the buttons that lead somewhere from shot \a ffidIndex.
    void setButton(int ffidIndex);

private slots:
    void on_ffidCombo_currentIndexChanged(int);
    void on_toStartButton_clicked();
    void on_bulkDownButton_clicked();
    void on_downButton_clicked();
    void on_upButton_clicked();
    void on_bulkUpButton_clicked();
    void on_toEndButton_clicked();

private:
    QScopedPointer<ShowHeaderTablePrivate> d;
};

#endif
