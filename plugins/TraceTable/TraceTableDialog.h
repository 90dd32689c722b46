#ifndef TRACETABLEDIALOG_H
#define TRACETABLEDIALOG_H

#include "KvDialog.h"

#include <QScopedPointer>

class OryxSegy;
class TraceTableDialogPrivate;
struct TraceTableSettings;

//! "Browse Segy Header": the options of the trace-header table. OK makes sure of the SEG-Y
//! index, derives the shot list (once per file name) and shows the table modally; the
//! dialog stays open for another file until Cancel. The options come from the project
//! values at construction and are stored each time a table has been closed. GUI thread.
class TraceTableDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit TraceTableDialog(QWidget *parent = nullptr);
    ~TraceTableDialog() override;

    const TraceTableSettings &settings() const;

    //! Writes "<segyName>.index" under a progress dialog; false after a failure that it
    //! has shown.
    bool buildSegyIndex(OryxSegy *segy, const QString &segyName);
    //! The shot list from the index of the current file; false after a failure that it has
    //! shown.
    bool extractShotIndex();

public slots:
    //! Does not close the dialog.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_segyName_textChanged(const QString &text);
    void on_openButton_clicked();
    void on_custH1Pos_valueChanged(int value);
    void on_custH1Len_valueChanged(int value);
    void on_custH2Pos_valueChanged(int value);
    void on_custH2Len_valueChanged(int value);
    void on_fastStep_valueChanged(int value);

private:
    QScopedPointer<TraceTableDialogPrivate> d;
};

#endif
