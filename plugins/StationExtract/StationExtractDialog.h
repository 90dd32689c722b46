#ifndef STATIONEXTRACTDIALOG_H
#define STATIONEXTRACTDIALOG_H

#include "KvDialog.h"
#include "StationExtractSettings.h"

#include <QModelIndexList>

class StationExtractDialogPrivate;

//! The options of the station extraction: the SEG-Y files, each with its geometry file
//! "<path>.geo", and whether the geometry files are also exported as text. The options come
//! from the project values and are stored only by OK, which stays disabled while the list
//! is empty or shows a red row. GUI thread only.
class StationExtractDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit StationExtractDialog(QWidget *parent = nullptr);
    ~StationExtractDialog() override;

    const StationExtractSettings &settings() const;

    //! \a name when its lower-cased form ends with \a suffix (compared with regard to case),
    //! else \a name followed by \a suffix.
    static QString ensureSuffix(const QString &name, const QString &suffix);

public slots:
    //! Stores the options, hands the job over and closes.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_clearButton_clicked();
    void slot_fileHeader_sectionClicked(int section);
    void setDeleteButton();
    void on_geoToText_stateChanged();
    void composeOutputFiles();
    //! \a indexList without each index whose row equals the row of the index kept before
    //! it: of a list ordered by row, one index a row.
    QModelIndexList deleteRepeatList(QModelIndexList indexList);

private:
    StationExtractDialogPrivate *d;
};

#endif
