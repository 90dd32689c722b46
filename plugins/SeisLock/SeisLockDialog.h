#ifndef SEISLOCKDIALOG_H
#define SEISLOCKDIALOG_H

#include "KvDialog.h"
#include "SeisLockSettings.h"

#include <QModelIndexList>

class SeisLockDialogPrivate;

//! The options of the coordinate transform writer: the input files, and how the copies are
//! named (a custom string and a suffix), with the first output name derived from them. The
//! options come from the project values; OK checks them, stores them and hands a copy to a
//! new SeisLockJob. OK stays disabled while the list is empty or shows a red row. GUI
//! thread only.
class SeisLockDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit SeisLockDialog(QWidget *parent = nullptr);
    ~SeisLockDialog() override;

    const SeisLockSettings &settings() const;

protected:
    //! "3.6.html".
    QString helpIndex() const override;

private slots:
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_clearButton_clicked();
    void slot_fileHeader_sectionClicked(int section);
    void on_customStr_textChanged(const QString &text);
    void on_suffix_currentIndexChanged(int index);
    void setDeleteButton();
    void composeOutputFiles();
    //! False, after its Critical box, when the custom string leaves no custom part.
    bool checkSettings();
    //! Checks the options, stores them, hands the job over and closes.
    void accept() override;
    //! The indexes of distinct rows: one kept where its row differs from the last kept.
    QModelIndexList deleteRepeatList(QModelIndexList indexList);

private:
    friend class SeisLockDialogPrivate;
    SeisLockDialogPrivate *d;
};

#endif
