#ifndef KVDIALOGTABLE_H
#define KVDIALOGTABLE_H

#include <QList>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class QTableView;

//! The file table of a tool's dialog, and the buttons beside it, as the dialog's tests read
//! and drive them: the rows of column 0, the rows painted red, selections and header clicks.
namespace KvDialogTable {

//! \a parent's child widget named \a name.
template <typename T>
T *child(const QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

//! The texts of column 0, row by row.
QStringList rowTexts(const QTableView *view);
//! The rows whose column 0 is painted solid red (255, 0, 0).
QList<int> redRows(const QTableView *view);
//! The texts of those rows.
QStringList redTexts(const QTableView *view);

//! Adds the rows \a rows (numbers as text) to the selection, in that order.
void selectRows(QTableView *view, const QStringList &rows);
//! A click on the header of column 0, as the user sorts the list.
void clickHeader(QTableView *view);

//! Whether each of the buttons \a names of \a dialog is enabled, as its first letter and 1
//! or 0: {"deleteButton", "clearButton", "okButton"} gives "d0c1o1".
QString buttons(const QWidget *dialog, std::initializer_list<const char *> names);
//! Whether \a widget is marked pink, as the dialogs mark a field they refuse.
bool isPink(const QWidget *widget);

} // namespace KvDialogTable

#endif
