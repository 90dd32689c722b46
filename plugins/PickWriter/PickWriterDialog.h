#ifndef PICKWRITERDIALOG_H
#define PICKWRITERDIALOG_H

#include "KvDialog.h"
#include "PickWriterSettings.h"

#include <QStringList>

class PickWriterDialogPrivate;

//! The options of the first-break text export: the columns moved between two lists, four
//! output options, the first-break files and the custom string of the output names. The
//! options come from the project values and are stored only by OK, which stays disabled
//! while no column is chosen, no file is listed or a listed file is missing or empty.
//! GUI thread only.
class PickWriterDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit PickWriterDialog(QWidget *parent = nullptr);
    ~PickWriterDialog() override;

    const PickWriterSettings &settings() const;
    //! The keys of the chosen columns ("01" to "15"), in the order they were chosen.
    const QStringList &selKeys() const;
    const QStringList &selNames() const;

public slots:
    //! Stores the options, starts the job on copies of them and closes.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_allSelButton_clicked();
    void on_noneSelButton_clicked();
    void on_resetButton_clicked();
    void on_toRightButton_clicked();
    void on_toLeftButton_clicked();
    void on_originalStationCheck_stateChanged(int state);
    void on_setFBZeroCheck_stateChanged(int state);
    void on_unixTextCheck_stateChanged(int state);
    void on_invalidFB_valueChanged(int value);
    void on_addButton_clicked();
    void on_deleteButton_clicked();
    void on_clearButton_clicked();
    void on_customizedStr_textChanged(const QString &text);
    void setButtons();
    void onHeaderClicked(int section);

private:
    PickWriterDialogPrivate *d;
};

#endif
