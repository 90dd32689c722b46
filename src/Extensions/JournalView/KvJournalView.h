#ifndef KVJOURNALVIEW_H
#define KVJOURNALVIEW_H

#include "KvDialog.h"

class QModelIndex;

//! The job logs of a project as a tree, one branch per job (the first of the three "_"
//! parts of a log's base name), newest first, and the text of the log the user clicks or
//! drops. Lists the log folder once, when made; reads files only. GUI thread.
class KvJournalView : public KvDialog
{
    Q_OBJECT

public:
    //! Over the main window; \a path is the project's data folder, whose "log" it lists.
    explicit KvJournalView(const QString &path);
    ~KvJournalView() override;

protected:
    QString helpIndex() const override;

private slots:
    //! Shows the text of the file named \a text; a file that cannot be read changes nothing.
    void on_filename_textChanged(const QString &text);
    //! A click on a log's row, in any column, names its file; a click on a job does nothing.
    void slotItemSelected(const QModelIndex &index);

private:
    class KvJournalViewPrivate;
    KvJournalViewPrivate *d;
};

#endif
