#ifndef HEADERAUDITDIALOG_H
#define HEADERAUDITDIALOG_H

#include "HeaderAuditSettings.h"
#include "KvDialog.h"

class HeaderAuditDialogPrivate;

//! The options of the header audit: the SEG-Y files and the limit on the number of
//! messages. The options come from the project values and are stored only by OK, which
//! stays disabled while the list is empty or shows a red (missing or empty) file. A click
//! on the table's header sorts the list ascending, then descending, alternately; the table
//! sorts itself the same way. GUI thread only.
class HeaderAuditDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit HeaderAuditDialog(QWidget *parent = nullptr);
    ~HeaderAuditDialog() override;

    const HeaderAuditSettings &settings() const;
    //! 0 before the first sort by the header, 1 after an ascending one, -1 after a
    //! descending one.
    int sortState() const;

    //! \a name with \a suffix appended, unless the lower-cased name already ends with the
    //! suffix as given (letter case counting: an upper-case suffix is always appended).
    static QString withSuffix(const QString &name, const QString &suffix);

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
    //! Delete is enabled exactly while the table has a selection.
    void setDeleteButton();
    void on_limitMsg_clicked();
    void on_limitMsgNum_valueChanged(int arg1);

private:
    friend class HeaderAuditDialogPrivate;
    HeaderAuditDialogPrivate *d;
};

#endif
