#ifndef KVMENUENTRIES_H
#define KVMENUENTRIES_H

#include <QStringList>

class QWidget;

//! The entries of a menu or a menu bar as its tests compare them, one a line, "-" for a
//! separator.
namespace KvMenuEntries {

//! Object names of the actions, a submenu by its menu's.
QStringList names(const QWidget *menu);

//! The actions' texts.
QStringList texts(const QWidget *menu);

} // namespace KvMenuEntries

#endif
