#ifndef KVTABLEBLOCK_H
#define KVTABLEBLOCK_H

#include "KvGuiGlobal.h"

#include <QAction>
#include <QScopedPointer>
#include <QSignalMapper>
#include <QStringList>

class QActionGroup;
class QTableView;
class QToolButton;
class QWidget;
class KvTableBlockPrivate;

//! The block of a table dialog that reads a file a block of rows at a time: the first row
//! (from 1) and the number of rows of the block last loaded, and the columns shown, chosen
//! in the dialog's "Items to Display" menu (KvColumnMenu). The three are project values
//! under the dialog's own keys, read when the menu is built and stored by save().
//!
//! The dialog keeps its slots; they call the block. GUI thread only.
class KVGUI_EXPORT KvTableBlock
{
public:
    KvTableBlock(const QString &startKey, const QString &countKey, const QString &listKey);
    ~KvTableBlock();
    KvTableBlock(const KvTableBlock &) = delete;
    KvTableBlock &operator=(const KvTableBlock &) = delete;

    int start() const;
    int count() const;
    //! Takes the block as asked for, unbounded.
    void setBlock(int start, int count);
    //! Bounds the block to a file of \a rows rows: the start to 1 .. \a rows (1 when there
    //! are none), the count to the rows from the start on.
    void bound(int rows);

    //! Reads the start, the count and the column mask when the project holds \a presentKey
    //! (one of the three keys; the others read 0 when missing), else takes \a start,
    //! \a count and \a mask; returns the mask.
    quint32 restore(const QString &presentKey, int start, int count, quint32 mask);

    //! Gives \a button the menu of the columns \a names of \a view, checked by \a mask and
    //! shown or hidden by it, then a separator, \a selectAllText and \a deselectAllText.
    //! The actions' group is a child of \a dialog. Connect the entries with connectMenu().
    void buildMenu(QWidget *dialog, QToolButton *button, QTableView *view,
                   const QStringList &names, quint32 mask, const QString &selectAllText,
                   const QString &deselectAllText);
    //! Sends a toggled column's index to \a columnChanged and the last two entries to
    //! \a selectAll and \a deselectAll of \a dialog.
    template <class Dialog>
    void connectMenu(Dialog *dialog, void (Dialog::*columnChanged)(int),
                     void (Dialog::*selectAll)(), void (Dialog::*deselectAll)())
    {
        QObject::connect(selectAllAction(), &QAction::triggered, dialog, selectAll);
        QObject::connect(deselectAllAction(), &QAction::triggered, dialog, deselectAll);
        QObject::connect(mapper(), &QSignalMapper::mappedInt, dialog, columnChanged);
    }

    //! The column actions; null until the menu is built.
    QActionGroup *itemGroup() const;
    //! Shows or hides column \a column by its action, then fits the columns.
    void showColumn(int column);
    //! Shows or hides every column by its action, then fits the columns.
    void showColumns();
    //! Checks or unchecks every column action (triggering none), then shows the columns.
    void setAllShown(bool shown);

    //! Stores the column mask, then the start, then the count, ignoring the results;
    //! nothing before the menu is built.
    void save() const;

private:
    QSignalMapper *mapper() const;
    QAction *selectAllAction() const;
    QAction *deselectAllAction() const;

    QScopedPointer<KvTableBlockPrivate> d;
};

#endif
