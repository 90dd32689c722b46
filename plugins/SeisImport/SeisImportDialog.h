#ifndef SEISIMPORTDIALOG_H
#define SEISIMPORTDIALOG_H

#include "KvDialog.h"
#include "SeisImportSettings.h"

class SeisImportDialogPrivate;

//! The options of the conversion: the SEG-Y files, the offset range, the output interval
//! and precision, the custom string of the output names and three flags. The options come
//! from the project values and are stored only by OK, which refuses a too narrow offset
//! range and stays disabled while the list is empty or shows a red row. GUI thread only.
class SeisImportDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit SeisImportDialog(QWidget *parent = nullptr);
    ~SeisImportDialog() override;

    const SeisImportSettings &settings() const;

    //! ydfNames again from the inputs and the options.
    void composeOutputFiles();
    static QString cleanCustomString(const QString &text);
    //! Whether the offset range is open (both 0) or wider than 50 m; else the error box,
    //! the focus on the minimum offset, and false.
    bool checkSettings();
    //! The name without ".sgy" (in any letter case), else without its last five characters.
    static QString removeSegySuffix(const QString &name);

public slots:
    //! Checks the offsets, stores the options, hands the job over and closes.
    void accept() override;
    //! Clear follows the list (the focus goes to Add when it is empty); OK also needs every
    //! row usable.
    void setButtons();

protected:
    QString helpIndex() const override;

private slots:
    // The option slots take the signal's value as it comes, so that each meets one signal,
    // and read the widget itself.
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_clearButton_clicked();
    void on_minOffset_valueChanged(int);
    void on_maxOffset_valueChanged(int);
    void on_samRate_currentIndexChanged(int);
    void on_ydCode_currentIndexChanged(int);
    void on_customizedStr_textChanged(const QString &);
    void on_setEncryption_stateChanged(int arg1);
    void on_outFullLength_stateChanged(int arg1);
    void on_checkHeaderFully_stateChanged(int arg1);
    void on_defaultSetting_clicked();
    void setDeleteButton();
    void slot_fileHeader_sectionClicked(int section);

private:
    void showSettings();

    SeisImportDialogPrivate *d;
};

#endif
