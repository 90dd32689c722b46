#ifndef KVSHOTTABLESCRIPT_H
#define KVSHOTTABLESCRIPT_H

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QWidget;

//! The shot table of the two table browsers (first breaks, trace headers) as their tests
//! script and read it: a combo box "ffidCombo" of the shots, six buttons that move through
//! them, and a table "tableView" of the shot shown.
namespace KvShotTableScript {

//! The states of toStart, bulkDown, down, up, bulkUp and toEnd as 1 or 0: "000111".
QString buttonStates(const QWidget *table);
//! The columns, as "1,6", whose every cell is painted solid red; none when there is no row.
QString redColumns(const QAbstractItemModel *model);

//! What \a table shows under the key \a key: rows, index (the combo's), count (its items),
//! item<i>, buttons, red, cell<row>,<column>, title<column>, width<column>, tipup and tipdown
//! (the tool tips of bulkUp and bulkDown). None for any other key, which the browser's own
//! test reads.
std::optional<QString> observe(const QWidget *table, const QString &key);

//! Runs \a script on \a table in order. Steps: start, bulkdown, down, up, bulkup, end (the
//! buttons' slots run as a click runs them, also on a disabled button) and select:<index>
//! (the combo box). Checks "?<key>=<value>": \a read(key) must be the value, each "@" in it
//! replaced by \a at. After each line the table's model passes QAbstractItemModelTester and
//! the table stays read-only, without row headers.
void run(QWidget *table, const QStringList &script,
         const std::function<QString(const QString &key)> &read, const QString &at);

//! The combo items, "|" between them, of the shot table of class \a tableClass that \a open
//! shows, which is then closed as the user closes it; "none" when no such table was shown.
QString itemsOfTableShownBy(const char *tableClass, const std::function<void()> &open);

} // namespace KvShotTableScript

#endif
