#ifndef PICKTABLEDIALOG_H
#define PICKTABLEDIALOG_H

#include "KvDialog.h"

#include <QScopedPointer>

class PickTableDialogPrivate;
struct PickTableSettings;

//! "Pick Table": the first-break file (".cal", ".fb", ".fit") and the fast step of the
//! table. OK reads the file's header and shot index (only for a name other than the one
//! last read) and shows the table modally; the dialog stays open for another file until
//! Cancel. The file name and the fast step come from the project values and are stored
//! each time a table returns. GUI thread only; nothing is written to the file.
class PickTableDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit PickTableDialog(QWidget *parent = nullptr);
    ~PickTableDialog() override;

    const PickTableSettings &settings() const;

    //! Reads the header and the shot index of fbName; false after a failure it has shown.
    bool extractShotIndex();

public slots:
    //! Does not close the dialog.
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_fbName_textChanged(const QString &);
    void on_openButton_clicked();
    void on_fastStep_valueChanged(int);

private:
    QScopedPointer<PickTableDialogPrivate> d;
};

#endif
