#ifndef KVCOLUMNMENU_H
#define KVCOLUMNMENU_H

#include "KvGuiGlobal.h"

#include <QStringList>

class QActionGroup;
class QMenu;
class QSignalMapper;
class QTableView;

//! The "Items to Display" menu of a table dialog: one checkable action a column, in column
//! order, whose check states choose the columns shown. Bit i of a mask stands for column i.
namespace KvColumnMenu {

//! Appends to \a menu one checkable action per name, checked where its bit of \a mask is set;
//! each goes to \a group and, when triggered, through \a mapper as its column index.
KVGUI_EXPORT void addColumns(QMenu *menu, QActionGroup *group, QSignalMapper *mapper,
                             const QStringList &names, quint32 mask);
//! The bits of the checked actions of \a group.
KVGUI_EXPORT quint32 mask(const QActionGroup *group);
//! Checks or unchecks every action of \a group; no action is triggered.
KVGUI_EXPORT void setAllChecked(QActionGroup *group, bool checked);
//! Shows column \a column of \a view when its action is checked and hides it when not, then
//! fits every column to its contents, as far as the first 50 rows from the top row shown.
KVGUI_EXPORT void showColumn(QTableView *view, const QActionGroup *group, int column);
//! The same for every action of \a group.
KVGUI_EXPORT void showColumns(QTableView *view, const QActionGroup *group);

} // namespace KvColumnMenu

#endif
