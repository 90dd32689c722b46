#ifndef TOOLLISTEDITS_H
#define TOOLLISTEDITS_H

#include <QList>
#include <QModelIndexList>
#include <QStringList>

#include <functional>

class QLineEdit;
class ToolFileTable;

//! What the Add, Delete, Clear and header-click handlers of a tool dialog do to its record
//! once the input list has changed: the record's file count follows the list, the lists
//! derived from it (the output names) are rebuilt, and the record is shown again. The
//! dialog keeps its handlers, which change the list their own way and then call these.
//! GUI thread only.
class ToolListEdits
{
public:
    struct Hooks
    {
        //! The record's file count; null for a record without one.
        int *count = nullptr;
        //! The lists derived from the inputs, emptied with them.
        QList<QStringList *> derived;
        //! Rebuilds the derived lists from the inputs.
        std::function<void()> compose;
        //! Shows the record in the dialog.
        std::function<void()> show;
    };

    //! \a table shows \a inputs, the record's input list; both outlive this object.
    ToolListEdits(ToolFileTable *table, QStringList *inputs, const Hooks &hooks);

    //! After paths were added: the count becomes the list's length, then compose and show.
    void added();
    //! Delete: for each of \a rows the first entry equal to its text goes, then rowsRemoved.
    void removeRows(const QModelIndexList &rows, QLineEdit *countField);
    //! After \a rows rows were removed: the count drops by their number and \a countField
    //! shows it; then compose and show.
    void rowsRemoved(int rows, QLineEdit *countField);
    //! After entries were removed otherwise: compose and show.
    void removed();
    //! Clear: the inputs and the derived lists are emptied and the count is 0; then show.
    void clear();
    //! The header click (ToolFileTable::sortClicked), then compose and show; nothing more on
    //! an empty list.
    void sort();

    //! \a indexes less each index whose row is the row of the index kept before it, so that
    //! each row of a selection counts once.
    static QModelIndexList withoutRepeatedRows(const QModelIndexList &indexes);

private:
    void composeAndShow();

    ToolFileTable *m_table;
    QStringList *m_inputs;
    Hooks m_hooks;
};

#endif
